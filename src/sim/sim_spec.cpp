/*
 * Turns a --simulate text into box configurations: ParseSimSpec splits it at commas into boxes
 * numbered from 1, ParseBox reads each box's family and starts from that family's defaults, and
 * ApplyOption applies each colon-separated option in turn, so a later option overrides an earlier
 * one. The first piece that cannot be read ends the whole parse with a SimSpecError naming the box
 * number and the piece. Because commas and colons are only ever separators, no option value, a
 * name included, can hold either character.
 */
#include "sim/sim_spec.h"

#include <string>

#include "link/family.h"
#include "link/plain_text.h"
#include "link/text_codec.h"

namespace varnel::sim {

namespace {

// Upper bounds passed to ParseNumber: a delay of at most a minute, plug times of at most an hour,
// and an unplug count that still fits in the int of SimBoxConfig::unplugAfter.
constexpr unsigned kMaxDelayMs = 60000;
constexpr unsigned kMaxPlugMs = 3600000;
constexpr unsigned kMaxUnplugReports = 1000000000;

// Builds one-line messages such as: simulated box 2: "fw=12" is not fw=H.L with two numbers
// 0..255.
[[noreturn]] void Refuse(int boxNumber, std::string_view part, std::string_view why)
{
    throw SimSpecError("simulated box " + std::to_string(boxNumber) + ": \"" + std::string(part) + "\" " +
                       std::string(why));
}

void ApplyOption(int boxNumber, std::string_view option, SimBoxConfig& box)
{
    // Only the key is trimmed; the value is kept as written after '=', so a name keeps its spaces
    // and each branch trims its number itself where it needs to.
    const auto equals = option.find('=');
    const std::string_view key = Trim(option.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? option.substr(equals + 1) : std::string_view{};

    // Flags take no value: "silent=1" has a value, fails both flag tests and ends in the refusal
    // at the bottom.
    if (key == "silent" && !hasValue) {
        box.silent = true;
    } else if (key == "denied" && !hasValue) {
        box.denied = true;
    } else if (key == "fw" && hasValue) {
        const auto dot = value.find('.');
        const std::optional<unsigned> high = ParseNumber(value.substr(0, dot), 255);
        // Without a dot there is no low byte, so "fw=12" is refused rather than read as 12.0.
        const std::optional<unsigned> low =
            dot == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(dot + 1), 255);
        if (!high || !low) {
            Refuse(boxNumber, option, "is not fw=H.L with two numbers 0..255");
        }
        box.versionHigh = static_cast<std::uint8_t>(*high);
        box.versionLow = static_cast<std::uint8_t>(*low);
    } else if (key == "input" && hasValue) {
        const std::optional<unsigned> input = ParseNumber(Trim(value), 255);
        if (!input) {
            Refuse(boxNumber, option, "is not input=N with N in 0..255");
        }
        box.inputFormat = static_cast<std::uint8_t>(*input);
    } else if (key == "name" && hasValue) {
        const std::vector<std::uint8_t> bytes = ToLatin1(FromUtf8(value));
        // The limit counts Latin-1 bytes after conversion from UTF-8, not the bytes of the UTF-8
        // text, and a zero character anywhere in the value is refused.
        if (bytes.size() > kSimNameLimit || value.find('\0') != std::string_view::npos) {
            Refuse(boxNumber, option, "is not a name of at most 224 characters without a zero character");
        }
        box.name.assign(bytes.begin(), bytes.end());
    } else if (key == "pc" && (value == "on" || value == "off")) {
        box.pcControl = value == "on";
    } else if (key == "delay" && hasValue) {
        const std::optional<unsigned> delay = ParseNumber(Trim(value), kMaxDelayMs);
        if (!delay) {
            Refuse(boxNumber, option, "is not delay=MS with MS in 0..60000");
        }
        box.delay = std::chrono::milliseconds(*delay);
    } else if ((key == "arrive" || key == "leave") && hasValue) {
        const std::optional<unsigned> after = ParseNumber(Trim(value), kMaxPlugMs);
        if (!after) {
            Refuse(boxNumber, option, "is not " + std::string(key) + "=MS with MS in 0..3600000");
        }
        (key == "arrive" ? box.arrive : box.leave) = std::chrono::milliseconds(*after);
    } else if (key == "unplug" && hasValue) {
        const std::optional<unsigned> reports = ParseNumber(Trim(value), kMaxUnplugReports);
        if (!reports) {
            Refuse(boxNumber, option, "is not unplug=N with N a count of reports");
        }
        // The cast cannot overflow because kMaxUnplugReports is below the int limit.
        box.unplugAfter = static_cast<int>(*reports);
    } else if (key == "settings" && hasValue) {
        std::array<std::uint8_t, kSettingsSetSize> settings{};
        std::string_view rest = value;
        // Each number but the last must be followed by a dot and the last must not be: with eight
        // settings, "1.2.3.4.5.6.7" fails at i = 6 (no dot, not last), and "1.2.3.4.5.6.7.8.9"
        // fails at i = 7 (a dot, yet last).
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const auto dot = rest.find('.');
            const bool last = i + 1 == settings.size();
            const std::optional<unsigned> setting = ParseNumber(rest.substr(0, dot), 255);
            if (!setting || (dot == std::string_view::npos) != last) {
                Refuse(boxNumber, option, "is not settings=A.B.C.D.E.F.G.H with eight numbers 0..255");
            }
            settings[i] = static_cast<std::uint8_t>(*setting);
            rest = last ? std::string_view{} : rest.substr(dot + 1);
        }
        // The settings replace the whole array at once, only after every number has been read.
        box.settings = settings;
    } else {
        Refuse(boxNumber, option,
               "is not an option; use fw=H.L, input=N, name=TEXT, pc=on|off, silent, denied, delay=MS, "
               "unplug=N, arrive=MS, leave=MS or settings=A.B.C.D.E.F.G.H");
    }
}

SimBoxConfig ParseBox(int boxNumber, std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    // Text before the first colon, trimmed, is the family; with no colon the box keeps its
    // family's defaults.
    const auto colon = trimmed.find(':');
    const std::string_view family = Trim(trimmed.substr(0, colon));
    const FamilyInfo* info = FindFamilyByCliName(family);
    if (info == nullptr) {
        Refuse(boxNumber, trimmed, "does not start with a family: kv4410 or kv5820");
    }
    SimBoxConfig box = DefaultBoxConfig(info->family);
    std::string_view rest = colon == std::string_view::npos ? std::string_view{} : trimmed.substr(colon + 1);
    // The colon test only decides whether to enter the loop; the loop ends at the break once no
    // colon is left. An empty option, as in "kv4410:" or "kv4410::silent", reaches ApplyOption as
    // an empty key and is refused.
    while (colon != std::string_view::npos) {
        const auto next = rest.find(':');
        ApplyOption(boxNumber, rest.substr(0, next), box);
        if (next == std::string_view::npos) {
            break;
        }
        rest = rest.substr(next + 1);
    }
    return box;
}

}  // namespace

std::vector<SimBoxConfig> ParseSimSpec(std::string_view spec)
{
    std::vector<SimBoxConfig> boxes;
    // Only a blank spec means no boxes; a trailing comma still yields one more, empty piece, which
    // ParseBox must read as a box.
    if (Trim(spec).empty()) {
        return boxes;
    }
    std::string_view rest = spec;
    for (int boxNumber = 1;; ++boxNumber) {
        const auto comma = rest.find(',');
        boxes.push_back(ParseBox(boxNumber, rest.substr(0, comma)));
        if (comma == std::string_view::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    return boxes;
}

}  // namespace varnel::sim
