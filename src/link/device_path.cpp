/*
 * Splits a device path into the ids, instance number and suffix that identify where a box sits.
 * Windows paths go through a small scanner that imitates a scanf format step by step, with the
 * same field widths. Fields read before a mismatch are kept, and the rest stay at their defaults.
 * Port paths carry no such fields; they become an FNV-1a hash as the instance and the leading port
 * text as the suffix.
 */
#include "link/device_path.h"

#include <cctype>
#include <cstddef>

namespace varnel {

namespace {

// Only the first 511 characters of a path are scanned. The other two limits are field widths: at
// most 15 characters of text and 63 of suffix.
constexpr std::size_t kPathBufferLimit = 511;
constexpr std::size_t kTextLimit = 15;
constexpr std::size_t kSuffixLimit = 63;

// A scanf-like reader over a bounded text: each step consumes input and
// reports whether it matched; a failed step ends the parse.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // %*[^stop]: one or more characters other than `stop`.
    bool SkipUntil(char stop)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != stop) {
            ++pos_;
        }
        // An empty run fails, so a path that starts with '#' fails at the first step.
        return pos_ > start;
    }

    bool Literal(std::string_view literal)
    {
        if (text_.substr(pos_, literal.size()) != literal) {
            return false;
        }
        pos_ += literal.size();
        return true;
    }

    // %N[^stop]: one to `limit` characters other than `stop`.
    bool TextUntil(char stop, std::size_t limit, std::string& out)
    {
        const std::size_t start = pos_;
        // Stops at `stop`, at the end of the text or after `limit` characters. A 20-character run
        // with limit 15 keeps 15 and leaves the position on the sixteenth.
        while (pos_ < text_.size() && pos_ - start < limit && text_[pos_] != stop) {
            ++pos_;
        }
        if (pos_ == start) {
            return false;
        }
        out.assign(text_.substr(start, pos_ - start));
        return true;
    }

    // %Ns: skips white space, then one to `limit` non-blank characters.
    bool Word(std::size_t limit, std::string& out)
    {
        SkipBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && pos_ - start < limit && !IsBlank(text_[pos_])) {
            ++pos_;
        }
        if (pos_ == start) {
            return false;
        }
        out.assign(text_.substr(start, pos_ - start));
        return true;
    }

    // %x: blanks, an optional sign, an optional 0x, hexadecimal digits. The
    // value wraps at 32 bits.
    bool Hex(std::uint32_t& out)
    {
        SkipBlanks();
        const std::size_t start = pos_;
        const bool negative = Sign();
        // The 0x prefix is consumed only when a hex digit follows it, so "0x" alone reads as 0 and
        // leaves the x unread.
        if (pos_ + 1 < text_.size() && text_[pos_] == '0' && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X') &&
            pos_ + 2 < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_ + 2]))) {
            pos_ += 2;
        }
        std::uint32_t value = 0;
        const std::size_t digitsStart = pos_;
        while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
            // Wraps silently: "1ffffffff" keeps only its low 32 bits, 0xffffffff.
            value = value * 16 + HexDigit(text_[pos_]);
            ++pos_;
        }
        if (pos_ == digitsStart) {
            // With no digits, the position goes back to before the blanks and sign, and out is
            // left unchanged.
            pos_ = start;
            return false;
        }
        // A minus sign negates in unsigned arithmetic, so "-1" gives 0xffffffff.
        out = negative ? 0u - value : value;
        return true;
    }

    // %d: blanks, an optional sign, decimal digits. The value wraps at 32 bits.
    bool Decimal(std::int32_t& out)
    {
        SkipBlanks();
        const std::size_t start = pos_;
        const bool negative = Sign();
        std::uint32_t value = 0;
        const std::size_t digitsStart = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + static_cast<std::uint32_t>(text_[pos_] - '0');
            ++pos_;
        }
        if (pos_ == digitsStart) {
            pos_ = start;
            return false;
        }
        // Converted through the unsigned value, so "-5" gives -5 and "4294967295" gives -1.
        out = static_cast<std::int32_t>(negative ? 0u - value : value);
        return true;
    }

private:
    static bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

    static std::uint32_t HexDigit(char c)
    {
        if (c >= '0' && c <= '9') {
            return static_cast<std::uint32_t>(c - '0');
        }
        // Reached only for characters isxdigit accepted, so the letters a to f in either case map
        // to 10 to 15.
        return static_cast<std::uint32_t>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            ++pos_;
        }
    }

    bool Sign()
    {
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            return text_[pos_++] == '-';
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

// For "x#vid_1234&pid_5678#ab&1f&0&2#sfx", this gives ids 0x1234 and 0x5678, text "ab", instance
// 0x1f, numbers 0 and 2, and suffix "sfx".
DevicePathParts ParseWindowsDevicePath(std::string_view path)
{
    DevicePathParts parts;
    Scanner scan(path.substr(0, kPathBufferLimit));
    // Each step stops the parse when it fails; what was read so far stays.
    (void)(scan.SkipUntil('#') && scan.Literal("#vid_") && scan.Hex(parts.vendorId) && scan.Literal("&pid_") &&
           scan.Hex(parts.productId) && scan.Literal("#") && scan.TextUntil('&', kTextLimit, parts.text) &&
           scan.Literal("&") && scan.Hex(parts.instance) && scan.Literal("&") && scan.Decimal(parts.number1) &&
           scan.Literal("&") && scan.Decimal(parts.number2) && scan.Literal("#") &&
           scan.Word(kSuffixLimit, parts.suffix));
    return parts;
}

DevicePathParts PartsFromPortPath(std::string_view portPath)
{
    // FNV-1a over the port path's bytes: it starts from the offset basis and multiplies by the
    // prime after each XOR. Equal port paths always give the same instance.
    std::uint32_t hash = 2166136261u;
    for (const char c : portPath) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    DevicePathParts parts;
    parts.instance = hash;
    // Cut to 63 characters, the same width a parsed suffix is limited to.
    parts.suffix.assign(portPath.substr(0, kSuffixLimit));
    return parts;
}

}  // namespace varnel
