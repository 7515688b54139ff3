/*
 * Converts text between UTF-16 and the byte forms the tool meets: Latin-1 for box names, UTF-8 for
 * command lines and files, and the platform's wide strings. Each decoder reads one code point at a
 * time and passes it to AppendUtf16 or AppendUtf8, which emit a surrogate pair or a multi-byte
 * sequence. Bad input never stops a conversion. In the UTF-8 and UTF-16 paths each malformed
 * sequence or lone surrogate becomes U+FFFD, while ToLatin1 writes '?' for any character it cannot
 * carry.
 */
#include "link/text_codec.h"

namespace varnel {

namespace {

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendUtf16(char32_t codePoint, std::u16string& out)
{
    if (codePoint < 0x10000) {
        out.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    // For example, U+1F600 minus 0x10000 is 0xF600, giving a high unit of 0xD800+0x3D = 0xD83D and
    // a low unit of 0xDC00+0x200 = 0xDE00.
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

void AppendUtf8(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // For example, U+00E9 becomes 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

std::vector<std::uint8_t> ToLatin1(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    // A zero character ends the text even if more follows in the view.
    for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        const char16_t c = text[i];
        if (c <= 0xFF) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        // A valid pair is skipped as a unit so that it yields a single '?'; a lone high surrogate
        // yields one '?', and the character after it is handled on its own.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        }
        bytes.push_back('?');
    }
    return bytes;
}

std::u16string FromLatin1(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        // Going through unsigned char keeps bytes 0x80..0xFF from sign-extending, so 0xE9 becomes
        // U+00E9, not 0xFFE9.
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
    }
    return text;
}

std::u16string FromUtf8(std::string_view text)
{
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            codePoint = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            codePoint = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte sits at i+extra, so a sequence cut off by the end of the text
        // is replaced here.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The lead ranges cannot catch these overlong forms: for example, E0 80 80 decodes to 0,
        // which is below 0x800.
        const bool overlong = (extra == 2 && codePoint < 0x800) || (extra == 3 && codePoint < 0x10000);
        // Surrogates written as UTF-8, such as ED A0 80, and F4 90 80 80 (above U+10FFFF) are both
        // rejected.
        const bool outOfRange = codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (!valid || overlong || outOfRange) {
            out.push_back(kReplacement);
            // Only the lead byte is consumed, so decoding resumes at the next byte and a following
            // valid character still decodes.
            ++i;
            continue;
        }
        AppendUtf16(codePoint, out);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            codePoint = 0xFFFD;
        }
        AppendUtf8(codePoint, out);
    }
    return out;
}

std::string WideToUtf8(std::wstring_view text)
{
    // A 16-bit wchar_t holds UTF-16 units, so ToUtf8 joins their pairs; otherwise each wchar_t is
    // taken as one code point.
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        return ToUtf8(std::u16string(text.begin(), text.end()));
    } else {
        std::string out;
        for (const wchar_t c : text) {
            const auto codePoint = static_cast<char32_t>(c);
            AppendUtf8(codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ? 0xFFFD : codePoint, out);
        }
        return out;
    }
}

}  // namespace varnel
