#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

// Names travel to the boxes one byte per character in Latin-1, so a name byte
// and its character have the same value both ways. The text ends at its first
// zero character; a character outside Latin-1 (a surrogate pair counts as one)
// goes out as '?'. No terminating zero is added.
std::vector<std::uint8_t> ToLatin1(std::u16string_view text);

std::u16string FromLatin1(std::string_view bytes);

// UTF-8 text (command lines, files) to UTF-16 and back; malformed UTF-8
// sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
// A system's wide-character text (UTF-32 or UTF-16, by the size of wchar_t).
std::string WideToUtf8(std::wstring_view text);

}  // namespace varnel
