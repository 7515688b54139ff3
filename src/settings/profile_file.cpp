#include "settings/profile_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define VARNEL_POSIX_FILES 1
#endif

namespace varnel {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error)
{
    return std::strerror(error);
}

// Where writing `path` lands: a symbolic link is followed (link by link, as
// the system does) so that the link stays a link.
Result<fs::path> FollowLinks(const fs::path& path)
{
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error)) {
            if (!target.parent_path().empty() && !fs::is_directory(target.parent_path(), error)) {
                if (target == path) {
                    return Failure{"cannot save " + path.string() + ": its folder does not exist"};
                }
                return Failure{"cannot save " + path.string() + ": it links to " + target.string() +
                               ", in a folder that does not exist"};
            }
            return target;
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            return Failure{"cannot follow the link " + target.string() + ": " + error.message()};
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Failure{"cannot save " + path.string() + ": its links go round in a circle"};
}

bool IsUtf16(const std::string& text)
{
    const bool byteOrderMark =
        text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
    return byteOrderMark || text.find('\0') != std::string::npos;
}

#if VARNEL_POSIX_FILES
// A short name beside the target, so that a target with a name of the
// longest length still has room for it.
std::string TemporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 generator(std::random_device{}());
    std::string name = ".vs";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[generator() % (sizeof kLetters - 1)];
    }
    return name + ".tmp";
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The advisory lock on a settings file, held while it lives.
class FileLock {
public:
    FileLock() = default;
    FileLock(int fd, bool created, fs::path path) : fd_(fd), created_(created), path_(std::move(path)) {}
    FileLock(FileLock&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), created_(other.created_), path_(other.path_)
    {
    }
    FileLock& operator=(FileLock&&) = delete;
    ~FileLock()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // The lock made the file; a save that then fails takes it away again.
    void RemoveIfMade()
    {
        if (created_) {
            ::unlink(path_.c_str());
        }
    }

private:
    int fd_ = -1;
    bool created_ = false;
    fs::path path_;
};

// Locks `target`, making it (empty) when it does not exist. Another program
// may replace the file while this one waits for the lock: then the lock is
// on a file that is no longer there, and it is taken again.
Result<FileLock> LockFile(const fs::path& target)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool created = false;
        int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(target.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            created = fd >= 0;
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0) {
            return Failure{"cannot open " + target.string() + ": " + Reason(errno)};
        }
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            return Failure{"cannot lock " + target.string() + ": " + Reason(error)};
        }
        struct stat locked {};
        struct stat current {};
        if (::fstat(fd, &locked) == 0 && ::stat(target.c_str(), &current) == 0 && locked.st_dev == current.st_dev &&
            locked.st_ino == current.st_ino) {
            return FileLock(fd, created, target);
        }
        ::close(fd);
    }
    return Failure{"cannot lock " + target.string() + ": it keeps being replaced"};
}
#endif

}  // namespace

std::uint8_t ProfileByte(const std::optional<std::string>& value)
{
    if (!value) {
        return 0;
    }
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
    if (status.type() == fs::file_type::not_found) {
        return ProfileText();
    }
    if (error) {
        return Failure{"cannot read " + name + ": " + error.message()};
    }
    if (status.type() != fs::file_type::regular) {
        return Failure{"cannot read " + name + ": it is not a file"};
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kProfileFileLimit) {
        return Failure{"cannot read " + name + ": it holds " + std::to_string(size) +
                       " bytes, more than a settings file (at most 1 MiB); it was not read"};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure{"cannot read " + name + ": " + Reason(errno)};
    }
    // Read no more than the bound, whatever the file grew to meanwhile.
    std::string text(static_cast<std::size_t>(kProfileFileLimit) + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        return Failure{"cannot read " + name + ": " + Reason(errno)};
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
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
    const Result<fs::path> followed = FollowLinks(path);
    if (!followed) {
        return Failure{followed.Reason()};
    }
    const fs::path& target = *followed;
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    const bool exists = existing.type() != fs::file_type::not_found;
    constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
#if VARNEL_POSIX_FILES
    if (exists && ((existing.permissions() & kWritable) == fs::perms::none || ::access(target.c_str(), W_OK) != 0)) {
        return Failure{"cannot save " + target.string() + ": the file is read-only, so it is left as it is"};
    }
    // The temporary file has the file's permissions from the start.
    const auto mode = static_cast<mode_t>(exists ? static_cast<unsigned>(existing.permissions()) & 07777 : 0666);
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = target.parent_path() / TemporaryName();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    }
    if (fd < 0) {
        return Failure{"cannot create a file beside " + target.string() + ": " + Reason(errno)};
    }
    bool written = !exists || ::fchmod(fd, mode) == 0;
    std::size_t done = 0;
    while (written && done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    written = written && ::fsync(fd) == 0;
    const int writeError = errno;
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(temporary.c_str());
        return Failure{"cannot write " + target.string() + ": " + Reason(writeError != 0 ? writeError : EIO)};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return Failure{"cannot replace " + target.string() + ": " + Reason(renameError)};
    }
    SyncFolder(target.parent_path());
    return {};
#else
    if (exists && (existing.permissions() & kWritable) == fs::perms::none) {
        return Failure{"cannot save " + target.string() + ": the file is read-only, so it is left as it is"};
    }
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file.flush()) {
            fs::remove(temporary, error);
            return Failure{"cannot write " + target.string()};
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        const std::string reason = error.message();
        fs::remove(temporary, error);
        return Failure{"cannot replace " + target.string() + ": " + reason};
    }
    return {};
#endif
}

Result<> UpdateProfileFile(const fs::path& path, const std::function<void(ProfileText&)>& change)
{
#if VARNEL_POSIX_FILES
    const Result<fs::path> followed = FollowLinks(path);
    if (!followed) {
        return Failure{followed.Reason()};
    }
    Result<FileLock> lock = LockFile(*followed);
    if (!lock) {
        return Failure{lock.Reason()};
    }
#endif
    Result<ProfileText> profile = ReadProfileFile(path);
    if (!profile) {
        return Failure{profile.Reason() + ", so it is left as it is"};
    }
    change(*profile);
    Result<> written = WriteProfileFile(path, profile->Text());
#if VARNEL_POSIX_FILES
    if (!written) {
        lock->RemoveIfMade();
    }
#endif
    return written;
}

}  // namespace varnel
