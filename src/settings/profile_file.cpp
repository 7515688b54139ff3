/*
 * Reads, writes and updates settings profile files. ReadProfileFile loads a bounded UTF-8 file
 * into a ProfileText, and WriteProfileFile hands text to ReplaceFile. UpdateProfileFile chains the
 * two under a FileLock, so that the read, the change and the write happen as one step for programs
 * that take the same lock. ProfileByte turns a value read from the text into one settings byte.
 */
#include "settings/profile_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "settings/atomic_file.h"

namespace varnel {

namespace {

namespace fs = std::filesystem;

// A UTF-16 byte order mark in either byte order, or a zero byte anywhere, counts as UTF-16.
bool IsUtf16(const std::string& text)
{
    const bool byteOrderMark =
        text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
    return byteOrderMark || text.find('\0') != std::string::npos;
}

}  // namespace

std::uint8_t ProfileByte(const std::optional<std::string>& value)
{
    if (!value) {
        return 0;
    }
    // Examples: "  -3" gives -3, whose low 8 bits are 253; "300" gives 44; "12345678" is cut to
    // "1234567", whose low byte is 135.
    const std::string_view text = std::string_view(*value).substr(0, kProfileValueLimit);
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int32_t number = 0;  // at most seven digits: no overflow
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
    }
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(negative ? -number : number) & 0xFF);
}

Result<ProfileText> ReadProfileFile(const fs::path& path)
{
    const std::string name = path.string();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing file is empty text, so a first save starts from nothing.
    if (status.type() == fs::file_type::not_found) {
        return ProfileText();
    }
    if (error) {
        return Failure{"cannot read " + name + ": " + error.message()};
    }
    if (status.type() != fs::file_type::regular) {
        return Failure{"cannot read " + name + ": it is not a file"};
    }
    // When the size cannot be read this check is skipped; the bounded read below still applies.
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kProfileFileLimit) {
        return Failure{"cannot read " + name + ": it holds " + std::to_string(size) +
                       " bytes, more than a settings file (at most 1 MiB); it was not read"};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure{"cannot read " + name + ": " + std::strerror(errno)};
    }
    // Read no more than the bound, whatever the file grew to meanwhile.
    std::string text(static_cast<std::size_t>(kProfileFileLimit) + 1, '\0');
    // Asking for one byte more than the limit tells a file at the limit from one beyond it.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        return Failure{"cannot read " + name + ": " + std::strerror(errno)};
    }
    // gcount is how many bytes were actually read; a short read only sets eof and fail, not bad.
    text.resize(static_cast<std::size_t>(file.gcount()));
    // Example: a file that grew past 1 MiB after the size check fills all 1048577 bytes and is
    // refused here.
    if (text.size() > kProfileFileLimit) {
        return Failure{"cannot read " + name + ": it holds more than a settings file (at most 1 MiB); it was not read"};
    }
    if (IsUtf16(text)) {
        return Failure{"cannot read " + name + ": it is UTF-16 text (or holds zero bytes); save it as UTF-8"};
    }
    return ProfileText(std::move(text));
}

Result<> WriteProfileFile(const fs::path& path, const std::string& text)
{
    return ReplaceFile(path, text);
}

Result<> UpdateProfileFile(const fs::path& path, const std::function<void(ProfileText&)>& change)
{
    // The lock goes on the link's target, the same file ReplaceFile renames over, so programs
    // saving through different links to one file still wait for each other.
    const Result<fs::path> target = FollowLinks(path);
    if (!target) {
        return Failure{target.Reason()};
    }
    Result<FileLock> lock = FileLock::Lock(*target);
    if (!lock) {
        return Failure{lock.Reason()};
    }
    // Read only once the lock is held, so the text includes the last locked writer's keys.
    Result<ProfileText> profile = ReadProfileFile(path);
    if (!profile) {
        // A file that cannot be read is not overwritten, because its keys would be lost.
        return Failure{profile.Reason() + ", so it is left as it is"};
    }
    change(*profile);
    Result<> written = WriteProfileFile(path, profile->Text());
    if (!written) {
        // A file the lock created empty is removed again, so a failed first save leaves no empty
        // file behind.
        lock->RemoveIfMade();
    }
    // The lock is released when `lock` is destroyed on return, after the write.
    return written;
}

}  // namespace varnel
