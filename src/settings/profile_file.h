#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "link/result.h"
#include "settings/profile_text.h"

namespace varnel {

// What a read sees of a value: at most this many characters.
inline constexpr std::size_t kProfileValueLimit = 7;

// A value read as a settings byte: at most 7 characters, optional leading
// blanks, an optional sign, then digits up to the first other character (no
// digits: 0); the low 8 bits of the number. An absent value reads as 0.
std::uint8_t ProfileByte(const std::optional<std::string>& value);

// A settings file is under a kilobyte; a file above this is no settings file
// and is refused before it is read.
inline constexpr std::uintmax_t kProfileFileLimit = std::uintmax_t{1024} * 1024;

// Reads a whole profile file. A missing file reads as empty text. A file that
// cannot be read, is larger than kProfileFileLimit, or is UTF-16 text (or
// holds zero bytes, as UTF-16 does) is a failure naming the file and why.
Result<ProfileText> ReadProfileFile(const std::filesystem::path& path);

// Replaces `path` with `text` atomically: the text goes to a temporary file
// beside it, made with the file's permissions, synced, then renamed into its
// place and the folder synced, so a crash or a full disk never leaves a
// cut-off file. A symbolic link stays a link and its target is written (and
// made, when it is missing); a read-only file is refused. On failure the old
// file stays as it was.
Result<> WriteProfileFile(const std::filesystem::path& path, const std::string& text);

// Reads `path`, lets `change` update the text and writes it back, holding an
// advisory lock on the file across the three, so that programs saving into
// one file at once each keep their keys.
Result<> UpdateProfileFile(const std::filesystem::path& path, const std::function<void(ProfileText&)>& change);

}  // namespace varnel
