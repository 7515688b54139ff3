#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/result.h"

namespace varnel {

// A sectioned key=value text file of the classic profile kind, read and
// updated line by line so that everything an update does not touch stays
// byte for byte. Section and key names match without regard to ASCII case
// and after trimming blanks; the first matching section, and within it the
// first matching key, wins. Values are trimmed and lose one pair of matching
// quotes. A line whose first non-blank character is ';' or '#' is a comment.
// There are no inline comments.
class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }

    // The value of `key` in `section`, or nothing when either is missing.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Sets `key` in `section` to `value`: an existing key gets the new value
    // text in place, a missing key is added after the last key of its
    // section, a missing section is added at the end.
    void Update(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string text_;
};

// What a read sees of a value: at most this many characters.
inline constexpr std::size_t kProfileValueLimit = 7;

// A value read as a settings byte: at most 7 characters, optional leading
// blanks, an optional sign, then digits up to the first other character (no
// digits: 0); the low 8 bits of the number. An absent value reads as 0.
std::uint8_t ProfileByte(const std::optional<std::string>& value);

// Reads a whole profile file. A missing file reads as empty text; a file
// that exists but cannot be read is a failure.
Result<ProfileText> ReadProfileFile(const std::filesystem::path& path);

// Replaces `path` with `text` atomically: the text goes to a temporary file
// beside it, which then takes the file's place, so a crash or a full disk
// never leaves a cut-off file. On failure the old file stays as it was.
Result<> WriteProfileFile(const std::filesystem::path& path, const std::string& text);

}  // namespace varnel
