/*
 * Keeps a profile's text as it was read and records changes as edits against its offsets instead
 * of rebuilding it. Parse indexes sections and keys once, Update adds edits or rewrites ones
 * already pending, and Text splices them into the original. As a result, comments, spacing, line
 * breaks and keys nobody touched come out unchanged. Names match regardless of ASCII case, and of
 * duplicate sections or keys the first one wins. A UTF-8 byte order mark is set aside when the
 * text is built and put back on output.
 */
#include "settings/profile_text.h"

#include <algorithm>
#include <numeric>

#include "link/plain_text.h"

namespace varnel {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Only ASCII A to Z are folded, so the bytes of UTF-8 names are left as they are.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The section a header line names, if it is one.
std::optional<std::string_view> SectionName(std::string_view line)
{
    // A header needs '[' as its first non-blank character; anything after ']' is ignored, so
    // "[Page_Audio] ; note" names Page_Audio.
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[') {
        return std::nullopt;
    }
    const auto close = trimmed.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // Example: "[ Page_Audio ]" names "Page_Audio".
    return Trim(trimmed.substr(1, close - 1));
}

bool IsComment(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    // Only whole-line comments count; a ';' after a value stays part of that value.
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// A value as a read sees it: trimmed, without one pair of matching quotes.
std::string ValueOf(std::string_view raw)
{
    std::string_view value = Trim(raw);
    // Example: "\"abc\"" reads as abc, while "\"abc'" is kept whole because its quotes do not
    // match.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool IsBreak(char c)
{
    return c == '\n' || c == '\r';
}

}  // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text))
{
    // A text shorter than the mark just fails to match.
    if (text_.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) {
        bom_ = kUtf8Bom;
        text_.erase(0, kUtf8Bom.size());
    }
    Parse();
}

void ProfileText::Parse()
{
    bool newLineSeen = false;
    std::size_t start = 0;
    while (start < text_.size()) {
        // The line's content ends at LF, CR LF or CR; `next` is where the next line starts.
        std::size_t end = start;
        while (end < text_.size() && !IsBreak(text_[end])) {
            ++end;
        }
        std::size_t next = end;
        if (next < text_.size()) {
            // Example: CR LF takes two characters, while a lone CR, or a CR that is the text's
            // last character, takes one.
            next += text_[next] == '\r' && next + 1 < text_.size() && text_[next + 1] == '\n' ? 2 : 1;
            if (!newLineSeen) {
                // The first break seen is used for every added line, so a file written with CR LF
                // keeps CR LF.
                newLine_ = text_.substr(end, next - end);
                newLineSeen = true;
            }
        }
        const std::string_view line = std::string_view(text_).substr(start, end - start);
        if (const std::optional<std::string_view> name = SectionName(line)) {
            // A section's insert point starts right after its header, so a key added to an empty
            // section goes directly under it.
            sections_.push_back(Section{{}, next});
            sectionIndex_.try_emplace(Lower(*name), sections_.size() - 1);
        } else if (!sections_.empty() && !IsComment(line) && line.find('=') != std::string_view::npos) {
            Section& section = sections_.back();
            const std::size_t equals = line.find('=');
            std::string key = Lower(Trim(line.substr(0, equals)));
            if (FindKey(section, key) == nullptr) {
                // The span runs from just past '=' to the line break, so spaces and quotes stay in
                // it and are dropped only when read.
                section.keys.push_back(Key{std::move(key), start + equals + 1, end, std::nullopt, 0, {}});
            }
            // Follows each key line, so added keys land after the section's last key rather than
            // after trailing comments or blank lines.
            section.insertAt = next;
        }
        start = next;
    }
}

ProfileText::Key* ProfileText::FindKey(Section& section, std::string_view key)
{
    const auto found = std::find_if(section.keys.begin(), section.keys.end(),
                                    [&](const Key& candidate) { return EqualsIgnoringCase(candidate.name, key); });
    return found == section.keys.end() ? nullptr : &*found;
}

const ProfileText::Key* ProfileText::FindKey(const Section& section, std::string_view key) const
{
    const auto found = std::find_if(section.keys.begin(), section.keys.end(),
                                    [&](const Key& candidate) { return EqualsIgnoringCase(candidate.name, key); });
    return found == section.keys.end() ? nullptr : &*found;
}

std::string ProfileText::Text() const
{
    // Edits are applied by offset. At one offset a value replacement comes first, then inserted
    // lines by section rank, with ties kept in the order they were made. Example: when the last
    // section ends the text, its new keys come before a newly added section at the same offset.
    std::vector<std::size_t> order(edits_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Edit& x = edits_[a];
        const Edit& y = edits_[b];
        if (x.offset != y.offset) {
            return x.offset < y.offset;
        }
        if (x.replacesValue != y.replacesValue) {
            return x.replacesValue;
        }
        return x.rank < y.rank;
    });
    std::string text = bom_;
    text.reserve(bom_.size() + text_.size() + 64 * edits_.size());
    // A line added after a last line without its break gives it one.
    bool breakMissing = !text_.empty() && !IsBreak(text_.back());
    std::size_t copied = 0;
    for (const std::size_t index : order) {
        const Edit& edit = edits_[index];
        text.append(text_, copied, edit.offset - copied);
        // A replaced value at the end stays on its own line, so only the first inserted line there
        // adds the break.
        if (breakMissing && !edit.replacesValue && edit.offset == text_.size()) {
            text += newLine_;
            breakMissing = false;
        }
        text += edit.insert;
        // Skipping `erase` characters drops the old value that the edit replaces.
        copied = edit.offset + edit.erase;
    }
    text.append(text_, copied, std::string::npos);
    return text;
}

std::optional<std::string> ProfileText::Read(std::string_view section, std::string_view key) const
{
    const auto found = sectionIndex_.find(Lower(Trim(section)));
    if (found == sectionIndex_.end()) {
        return std::nullopt;
    }
    const Key* entry = FindKey(sections_[found->second], Trim(key));
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->newValue) {
        return ValueOf(*entry->newValue);
    }
    // With no pending value, the original span from the file is read.
    return ValueOf(std::string_view(text_).substr(entry->valueStart, entry->valueEnd - entry->valueStart));
}

void ProfileText::AddKeyLine(Section& section, std::string_view key, std::string_view value, std::string head)
{
    // head is empty for an existing section, or the new header line for a new one, so the header
    // and its first key go in as one edit.
    head += std::string(Trim(key)) + "=";
    edits_.push_back({section.insertAt, 0, head + std::string(value) + newLine_, false, section.rank});
    // The key keeps its edit's index and its head, so a later Update of it rewrites that inserted
    // line instead of adding another.
    section.keys.push_back(Key{Lower(Trim(key)), 0, 0, std::string(value), edits_.size() - 1, std::move(head)});
}

void ProfileText::Update(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string sectionName = Lower(Trim(section));
    const auto found = sectionIndex_.find(sectionName);
    if (found == sectionIndex_.end()) {
        // Each new section ranks above the last, so sections added at the end come out in the
        // order they were added.
        const std::size_t rank = sections_.empty() ? 1 : sections_.back().rank + 1;
        sections_.push_back(Section{{}, text_.size(), rank});
        sectionIndex_.emplace(sectionName, sections_.size() - 1);
        Section& added = sections_.back();
        AddKeyLine(added, key, value, "[" + std::string(Trim(section)) + "]" + newLine_);
        return;
    }
    Section& target = sections_[found->second];
    Key* existing = FindKey(target, Trim(key));
    if (existing == nullptr) {
        AddKeyLine(target, key, value, {});
        return;
    }
    // Example: Update("A","x","1") then Update("A","x","2") with no section A leaves one edit,
    // "[A]" plus "x=2", each followed by the break.
    if (existing->newValue && !existing->addedLineHead.empty()) {
        edits_[existing->edit].insert = existing->addedLineHead + std::string(value) + newLine_;
    } else if (existing->newValue) {
        edits_[existing->edit].insert = std::string(value);
    } else {
        // Keep the line up to its '=' and its line break; only the value changes.
        edits_.push_back(
            {existing->valueStart, existing->valueEnd - existing->valueStart, std::string(value), true, 0});
        // Recorded so a second Update of this key reuses the edit rather than stacking another.
        existing->edit = edits_.size() - 1;
    }
    existing->newValue = std::string(value);
}

}  // namespace varnel
