#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varnel {

// A sectioned key=value text of the classic profile kind, read and updated
// so that everything an update does not touch stays byte for byte. Section
// and key names match without regard to ASCII case and after trimming
// blanks; the first matching section, and within it the first matching key,
// wins. Values are trimmed and lose one pair of matching quotes. A line whose
// first non-blank character is ';' or '#' is a comment; there are no inline
// comments. Lines end with LF, CR LF or CR alone. A UTF-8 byte-order mark is
// read past and kept.
//
// The text is parsed once: reads and updates find sections and keys in an
// index, and updates are kept as edits applied when the text is asked for,
// so loading or saving takes time and memory in proportion to the text.
class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string text);

    // The text with every update applied.
    std::string Text() const;

    // The value of `key` in `section`, or nothing when either is missing.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Sets `key` in `section` to `value`: an existing key gets the new value
    // text in place, a missing key is added after the last key of its
    // section, a missing section is added at the end.
    void Update(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Key {
        std::string name;  // lower case
        std::size_t valueStart = 0;
        std::size_t valueEnd = 0;
        std::optional<std::string> newValue;  // set by an update
        std::size_t edit = 0;                 // with newValue: the edit that writes it
        std::string addedLineHead;            // for a key added by an update: its line up to the value
    };
    struct Section {
        std::vector<Key> keys;
        std::size_t insertAt = 0;  // where a new key goes: after the last key line, or the header
        std::size_t rank = 0;      // 0 for the text's own sections, 1, 2, ... for added ones
    };
    // A change to the text as read: at `offset`, `erase` bytes give way to
    // `insert`. Edits at one offset apply in order: a value replaced first,
    // then lines added to the text's own sections, then added sections in
    // the order they were added, each in the order of its updates.
    struct Edit {
        std::size_t offset;
        std::size_t erase;
        std::string insert;
        bool replacesValue;
        std::size_t rank;
    };

    void Parse();
    Key* FindKey(Section& section, std::string_view key);
    const Key* FindKey(const Section& section, std::string_view key) const;
    void AddKeyLine(Section& section, std::string_view key, std::string_view value, std::string head);

    std::string bom_;
    std::string text_;  // as read, without the byte-order mark
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // lower-case name: its first section
    std::vector<Edit> edits_;                                    // in the order they were made
    std::string newLine_ = "\n";                                 // the text's own line break
};

}  // namespace varnel
