#include "settings/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "link/plain_text.h"

namespace varnel {

namespace {

// One line of the text: where it starts, its content without the line
// break, and where the next line starts.
struct Line {
    std::size_t start;
    std::string_view content;
    std::size_t next;
};

std::vector<Line> SplitLines(const std::string& text)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) {
            end = text.size();
        }
        std::size_t contentEnd = end;
        if (contentEnd > start && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back({start, std::string_view(text).substr(start, contentEnd - start), next});
        start = next;
    }
    return lines;
}

// The section a header line names, if it is one.
std::optional<std::string_view> SectionName(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[') {
        return std::nullopt;
    }
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(trimmed.substr(1, close - 1));
}

bool IsComment(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The key of a key=value line, if it is one.
std::optional<std::string_view> KeyName(std::string_view line)
{
    if (IsComment(line) || SectionName(line)) {
        return std::nullopt;
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(0, equals));
}

std::string ValueOf(std::string_view line)
{
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The lines of the first section called `section`: its header's index and
// the index one past its last line.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string_view> name = SectionName(lines[i].content);
        if (name && EqualsIgnoringCase(*name, Trim(section))) {
            std::size_t end = i + 1;
            while (end < lines.size() && !SectionName(lines[end].content)) {
                ++end;
            }
            return SectionSpan{i, end};
        }
    }
    return std::nullopt;
}

std::string LineBreakOf(const std::string& text)
{
    const auto newline = text.find('\n');
    return newline != std::string::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string> ProfileText::Read(std::string_view section, std::string_view key) const
{
    const std::vector<Line> lines = SplitLines(text_);
    const std::optional<SectionSpan> span = FindSection(lines, section);
    if (!span) {
        return std::nullopt;
    }
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const std::optional<std::string_view> name = KeyName(lines[i].content);
        if (name && EqualsIgnoringCase(*name, Trim(key))) {
            return ValueOf(lines[i].content);
        }
    }
    return std::nullopt;
}

void ProfileText::Update(std::string_view section, std::string_view key, std::string_view value)
{
    const std::vector<Line> lines = SplitLines(text_);
    const std::string lineBreak = LineBreakOf(text_);
    const std::string keyLine = std::string(Trim(key)) + "=" + std::string(value);
    const std::optional<SectionSpan> span = FindSection(lines, section);
    if (!span) {
        if (!text_.empty() && text_.back() != '\n') {
            text_ += lineBreak;
        }
        text_ += "[" + std::string(Trim(section)) + "]" + lineBreak + keyLine + lineBreak;
        return;
    }
    std::size_t lastKey = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const std::optional<std::string_view> name = KeyName(lines[i].content);
        if (!name) {
            continue;
        }
        if (EqualsIgnoringCase(*name, Trim(key))) {
            // Keep the line up to its '=' and its line break; only the value changes.
            const std::size_t valueStart = lines[i].start + lines[i].content.find('=') + 1;
            const std::size_t valueEnd = lines[i].start + lines[i].content.size();
            text_.replace(valueStart, valueEnd - valueStart, value);
            return;
        }
        lastKey = i;
    }
    const Line& after = lines[lastKey];
    std::string insertion = keyLine + lineBreak;
    if (after.next == text_.size() && text_.back() != '\n') {
        insertion = lineBreak + insertion;
    }
    text_.insert(after.next, insertion);
}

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

Result<ProfileText> ReadProfileFile(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return ProfileText();
    }
    if (error) {
        return Failure{"cannot read " + path.string() + ": " + error.message()};
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return Failure{"cannot read " + path.string() + ": it is not a file"};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure{"cannot read " + path.string() + ": " + std::strerror(errno)};
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return Failure{"cannot read " + path.string() + ": " + std::strerror(errno)};
    }
    return ProfileText(std::move(text));
}

Result<> WriteProfileFile(const std::filesystem::path& path, const std::string& text)
{
    std::error_code error;
    // A link keeps pointing at the file it named.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, error)) {
        target = std::filesystem::weakly_canonical(path, error);
        if (error) {
            return Failure{"cannot follow the link " + path.string() + ": " + error.message()};
        }
    }
    std::mt19937 generator(std::random_device{}());
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(generator() % 1000000);
        file = std::fopen(temporary.string().c_str(), "wbx");
    }
    if (file == nullptr) {
        return Failure{"cannot create a file beside " + target.string() + ": " + std::strerror(errno)};
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
#if defined(__unix__) || defined(__APPLE__)
    written = written && fsync(fileno(file)) == 0;
#endif
    const int writeErrno = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::filesystem::remove(temporary, error);
        return Failure{"cannot write " + target.string() + ": " + std::strerror(writeErrno != 0 ? writeErrno : EIO)};
    }
    const std::filesystem::perms perms = std::filesystem::status(target, error).permissions();
    if (!error && perms != std::filesystem::perms::unknown) {
        std::filesystem::permissions(temporary, perms, error);
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        return Failure{"cannot replace " + target.string() + ": " + reason};
    }
    return {};
}

}  // namespace varnel
