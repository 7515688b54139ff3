/*
 * Carries out the command-line box commands: listing the connected boxes, and running one request
 * on a numbered box. Every path scans first and turns an unlistable or empty scan into a
 * CliFailure with a hint. RunBoxCommand opens the chosen box and, through WithFamily, hands the
 * request to a BoxSession of that box's family. BoxSession dispatches on the command word, queries
 * status before anything that reads it, and maps each exchange outcome to a CliFailure carrying an
 * exit status and message.
 */
#include "cli/box_commands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/setting_value.h"
#include "link/device_discovery.h"
#include "link/text_codec.h"
#include "pagelogic/shared/configuration_actions.h"
#include "pagelogic/shared/pc_control_check.h"
#include "pagelogic/kv4410/kv4410_texts.h"
#include "pagelogic/kv5820/kv5820_texts.h"
#include "pagelogic/with_family.h"
#include "settings/profile_file.h"

namespace varnel {

namespace {

constexpr std::size_t kNameLimit = 16;  // as the status pages' name field
const char* const kUdevHint = "install the udev rule packaging/70-varnel-boxes.rules (see the README)";
const char* const kDipSwitches = "Please set DIP switches to \"Controls-PC\".";

// Formats the ids as four-digit lowercase hex each, e.g. vendor 0x1234 and product 0xabcd give
// "1234:abcd".
std::string Ids(const DeviceEntry& entry)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", entry.vendorId, entry.productId);
    return text;
}

// Quotes and comma-separates the items, e.g. {a, b} gives "a", "b"; an empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "\"" : ", \"") + item + "\"";
    }
    return text;
}

// Why boxes that the system lists could not be opened, for the "no box" message.
std::string RefusedBoxes(DeviceLink& link)
{
    // Enumerates again, apart from the scan; a failed enumeration counts as no interfaces and
    // unknown ids are skipped. Each known box that does open is closed at once, so only refusals
    // are collected, joined by "; ".
    std::string reasons;
    const std::optional<std::vector<HidInterface>> interfaces = link.backend.Enumerate();
    for (const HidInterface& hid : interfaces.value_or(std::vector<HidInterface>{})) {
        if (!IsKnownDevice(hid.vendorId, hid.productId)) {
            continue;
        }
        const Result<DeviceHandle> handle = link.backend.Open(hid.path);
        if (handle) {
            link.backend.Close(*handle);
            continue;
        }
        reasons += (reasons.empty() ? "" : "; ") + hid.path + " cannot be opened (" + handle.Reason() + ")";
    }
    return reasons;
}

// Returns the number of boxes found, at least one; a failed listing and an empty scan both throw
// kExitDeviceFailed, the latter adding the udev hint when some known box refused to open.
int ScanOrFail(DeviceLink& link)
{
    const std::optional<int> count = ScanDevices(link);
    if (!count) {
        throw CliFailure(kExitDeviceFailed, "the HID devices cannot be listed");
    }
    if (*count == 0) {
        const std::string refused = RefusedBoxes(link);
        if (!refused.empty()) {
            throw CliFailure(kExitDeviceFailed, "no box found: " + refused + "; " + kUdevHint);
        }
        throw CliFailure(kExitDeviceFailed, "no box found: connect a KV4410 or KV5820 box by USB");
    }
    return *count;
}

// Opens box `device` as its device button would.
void SelectBox(DeviceLink& link, int device)
{
    const int count = ScanOrFail(link);
    // Device numbers count from 1, so with 2 boxes found, device 3 fails here.
    if (device > count) {
        throw CliFailure(kExitDeviceFailed, "no box " + std::to_string(device) + ": the scan found " +
                                                std::to_string(count) + (count == 1 ? " box" : " boxes"));
    }
    // Opening must both report kOpenEnumerated and leave a real handle in the table entry; either
    // failing is reported as the box having been unplugged since the scan.
    if (OpenSelectedDevice(link, device) != kOpenEnumerated || link.table.Entry(device).handle == DeviceHandle::None) {
        throw CliFailure(kExitDeviceFailed,
                         "box " + std::to_string(device) + " could not be opened; it may have been unplugged");
    }
}

// Returns only on Answered; every other outcome throws kExitDeviceFailed with `what` as the
// message prefix, and NoHandle falls out of the switch into the "no box is open" message.
void RequireAnswer(ExchangeResult result, const std::string& what)
{
    switch (result) {
    case ExchangeResult::Answered: return;
    case ExchangeResult::NoReply:
        throw CliFailure(kExitDeviceFailed, what + ": the box did not answer within 500 ms; check its cable and power");
    case ExchangeResult::SendFailed:
        throw CliFailure(kExitDeviceFailed, what + ": the box did not take the request within 500 ms");
    case ExchangeResult::DeviceGone:
        throw CliFailure(kExitDeviceFailed, what + ": the box has gone; check that it is still plugged in");
    case ExchangeResult::OtherReply:
        throw CliFailure(kExitDeviceFailed, what + ": the box answered with something other than its status");
    case ExchangeResult::NoHandle: break;
    }
    throw CliFailure(kExitDeviceFailed, what + ": no box is open");
}

// One status line: its label for text output, its key for JSON output and its text.
struct StatusField {
    const char* label;
    const char* key;
    std::string text;
};

// The KV4410 status texts in display order; only the name needs converting with ToUtf8.
std::vector<StatusField> StatusFields(const Kv4410State& state)
{
    const Kv4410StatusTexts texts = MakeKv4410StatusTexts(state);
    return {
        {"Custom Name", "customName", ToUtf8(texts.name)},
        {"Firmware Version", "firmwareVersion", texts.firmware},
        {"SDI Input Status", "sdiInputStatus", texts.sdiInput},
        {"HDMI Output Status", "hdmiOutputStatus", texts.hdmiOutput},
        {"AV Output Status", "avOutputStatus", texts.avOutput},
        {"Audio De-Embedding Status", "audioDeEmbeddingStatus", texts.audioDeEmbedding},
        {"HDMI Audio Embedding Status", "hdmiAudioEmbeddingStatus", texts.audioEmbedding},
        {"HDMI Color Space", "hdmiColorSpace", texts.colorSpace},
    };
}

std::vector<StatusField> StatusFields(const Kv5820State& state)
{
    const Kv5820StatusTexts texts = MakeKv5820StatusTexts(state);
    return {
        {"Custom Name", "customName", ToUtf8(texts.name)},
        {"Firmware Version", "firmwareVersion", texts.firmware},
        {"Input Source Format", "inputSourceFormat", texts.input},
        {"Output Source Format", "outputSourceFormat", texts.output},
        {"SDI Output Source from", "sdiOutputSourceFrom", texts.outputSource},
        {"SDI Audio Source from", "sdiAudioSourceFrom", texts.audioSource},
    };
}

// The raw status values as JSON, for the "status" member of status --json.
nlohmann::json Record(const Kv4410Settings& s)
{
    return {{"versionHigh", s.versionHigh},           {"versionLow", s.versionLow},
            {"inputFormat", s.inputFormat},           {"outputFormat", s.outputFormat},
            {"audioDeEmbedding", s.audioDeEmbedding}, {"audioEmbedding", s.audioEmbedding},
            {"hdmiOutputType", s.hdmiOutputType},     {"cvbsOutputType", s.cvbsOutputType},
            {"overlaysEnable", s.overlaysEnable},     {"verticalMargin", s.verticalMargin},
            {"horizontalMargin", s.horizontalMargin}};
}

nlohmann::json Record(const Kv5820Settings& s)
{
    return {{"versionHigh", s.versionHigh},           {"versionLow", s.versionLow},
            {"inputFormat", s.inputFormat},           {"outputFormat", s.outputFormat},
            {"outputSource", s.outputSource},         {"audioSource", s.audioSource},
            {"overlaysEnable", s.overlaysEnable},     {"verticalMargin", s.verticalMargin},
            {"horizontalMargin", s.horizontalMargin}, {"mirrorImage", s.mirrorImage},
            {"screenFreeze", s.screenFreeze}};
}

// Runs one request on the open box of `Family`.
template <typename Family>
class BoxSession {
public:
    using State = typename Family::State;

    // state_ refers to the family's state reached through the link, not a copy, so queries and
    // sends through link_ work on the same object that this session reads and writes.
    BoxSession(DeviceLink& link, int device, std::ostream& out)
        : link_(link), state_(Family::StateOf(link)), device_(device), out_(out)
    {
    }

    // A command word matching none of these does nothing and prints nothing.
    void Run(const BoxRequest& request)
    {
        const std::string& command = request.command;
        if (command == "status") {
            Status(request.json);
        } else if (command == "set") {
            Set(request.setting, request.value);
        } else if (command == "rename") {
            Rename(request.name);
        } else if (command == "check") {
            Check();
        } else if (command == "save-slot") {
            RequireAnswer(SaveToCustomSlot<Family>(link_, static_cast<std::uint8_t>(request.slot)),
                          "save to custom slot");
            Say("settings stored in custom slot " + std::to_string(request.slot));
        } else if (command == "defaults") {
            RequireAnswer(LoadDefaults<Family>(link_), "load defaults");
            Say("default settings sent");
        } else if (command == "save-settings") {
            SaveFile(SettingsPath(request.file));
        } else if (command == "load-settings") {
            LoadFile(SettingsPath(request.file));
        }
    }

private:
    void Say(const std::string& what) { out_ << Family::kInfo.name << ' ' << device_ << ": " << what << '\n'; }

    // An empty file argument falls back to the family's own settings file name.
    std::filesystem::path SettingsPath(const std::filesystem::path& file) const
    {
        return file.empty() ? std::filesystem::path(Family::kInfo.settingsFile) : file;
    }

    void Query() { RequireAnswer(Family::Query(link_), "status query"); }

    void Status(bool json)
    {
        Query();
        const std::vector<StatusField> fields = StatusFields(state_);
        if (json) {
            nlohmann::json texts = nlohmann::json::object();
            for (const StatusField& field : fields) {
                texts[field.key] = field.text;
            }
            const nlohmann::json document{{"device", device_},
                                          {"family", Family::kInfo.name},
                                          {"name", ToUtf8(state_.customName)},
                                          {"texts", texts},
                                          {"status", Record(state_.status)}};
            // Indents by two spaces; invalid UTF-8 in any text is replaced instead of making dump
            // throw.
            out_ << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            return;
        }
        // Labels are padded to the longest plus two spaces; for a KV5820 the longest is "SDI
        // Output Source from" (22), so "Custom Name" (11) is followed by 13 spaces.
        std::size_t width = 0;
        for (const StatusField& field : fields) {
            width = std::max(width, std::string(field.label).size());
        }
        for (const StatusField& field : fields) {
            out_ << field.label << std::string(width + 2 - std::string(field.label).size(), ' ') << field.text << '\n';
        }
    }

    void Set(const std::string& name, const std::string& text)
    {
        // Looks the setting up by exact name; a miss is a usage error listing every setting name
        // of this family.
        const auto controls = Family::SettingDescriptors();
        const auto found = std::find_if(controls.begin(), controls.end(),
                                        [&](const SettingDescriptor<State>* control) { return name == control->name; });
        if (found == controls.end()) {
            std::vector<std::string> names;
            for (const SettingDescriptor<State>* control : controls) {
                names.push_back(control->name);
            }
            throw CliFailure(kExitUsage, "unknown " + std::string(Family::kInfo.name) + " setting \"" + name +
                                             "\"; use one of " + Join(names));
        }
        const SettingDescriptor<State>& control = **found;
        // The lists follow the box's firmware, so the status comes first.
        Query();
        std::optional<std::vector<std::string>> items;
        if (control.items != nullptr) {
            items = control.items(state_);
        }
        // The value is parsed against the item list when the setting has one, otherwise as a
        // number, and the error message follows the same split, e.g. three items allow positions
        // 0..2.
        const std::optional<std::uint8_t> position = ParseSettingValue(text, items ? &*items : nullptr);
        if (!position) {
            throw CliFailure(kExitUsage,
                             "\"" + text + "\" is not a value of " + control.name + "; use " +
                                 (items ? Join(*items) + " or a position 0.." + std::to_string(items->size() - 1)
                                        : std::string("a number 0..100")));
        }
        // When ChangeSetting returns no result, there is no answer to check and the confirmation
        // still prints.
        if (const std::optional<ExchangeResult> result = ChangeSetting(link_, state_, control, *position)) {
            RequireAnswer(*result, control.name);
        }
        // The confirmation shows the item's text for list settings and the bare number otherwise.
        Say(std::string(control.name) + " set to " + (items ? (*items)[*position] : std::to_string(*position)));
    }

    void Rename(const std::string& utf8Name)
    {
        const std::u16string name = FromUtf8(utf8Name);
        // The limit counts UTF-16 code units after conversion, so 16 Latin-1 letters pass and a
        // 17th fails.
        if (name.size() > kNameLimit) {
            throw CliFailure(kExitUsage, "\"" + utf8Name + "\" is longer than 16 characters");
        }
        // NUL and anything above U+00FF are refused, leaving only characters that fit in one
        // Latin-1 byte.
        if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c == 0 || c > 0xFF; })) {
            throw CliFailure(kExitUsage,
                             "\"" + utf8Name + "\" has characters the box cannot keep; use Latin-1 letters");
        }
        // The new name goes into the shared state before SendName; re-querying and comparing shows
        // whether the box kept it, and a mismatch exits with kExitNoPcControl.
        state_.customName = name;
        RequireAnswer(Family::SendName(link_), "rename");
        Query();
        if (state_.customName != name) {
            throw CliFailure(kExitNoPcControl, std::string("the box kept its name: ") + kDipSwitches);
        }
        Say("renamed to \"" + utf8Name + "\"");
    }

    void Check()
    {
        // NoAnswer leaves the switch and reaches RequireAnswer as NoReply, giving the same
        // no-answer message as other exchanges.
        switch (CheckPcControl<Family>(link_)) {
        case PcControlResult::TakesCommands: Say("takes commands from the computer"); return;
        case PcControlResult::IgnoresWrites:
            throw CliFailure(kExitNoPcControl, std::string("the box ignores commands: ") + kDipSwitches);
        case PcControlResult::NoAnswer: break;
        }
        RequireAnswer(ExchangeResult::NoReply, "PC-control check");
    }

    void SaveFile(const std::filesystem::path& path)
    {
        Query();
        if (const Result<> saved = SaveSettings<Family>(link_, path); !saved) {
            throw CliFailure(kExitDeviceFailed, "settings not saved: " + saved.Reason());
        }
        Say("settings saved to " + path.string());
    }

    void LoadFile(const std::filesystem::path& path)
    {
        std::error_code error;
        // A missing file is a usage error; when exists itself fails, it returns false, so that
        // case reads as missing too.
        if (!std::filesystem::exists(path, error)) {
            throw CliFailure(kExitUsage, "no settings file " + path.string() + "; save one first with save-settings");
        }
        // The file is read here only to report an unreadable one before the box is queried;
        // LoadSettings is given the path, not these contents.
        if (const Result<ProfileText> file = ReadProfileFile(path); !file) {
            throw CliFailure(kExitDeviceFailed, file.Reason());
        }
        // The output format is sent as the code of the box's firmware list.
        Query();
        // Only the result of the exchange that applied the settings is checked.
        RequireAnswer(LoadSettings<Family>(link_, path).applied, "load settings");
        Say("settings loaded from " + path.string() + " and sent");
    }

    DeviceLink& link_;
    State& state_;
    int device_;
    std::ostream& out_;
};

}  // namespace

// Prints one line per box in scan order, numbered from 1 as the device argument expects; a box
// whose path can no longer be found shows "(gone)".
void ListBoxes(DeviceLink& link, std::ostream& out)
{
    const int count = ScanOrFail(link);
    for (int index = 1; index <= count; ++index) {
        const DeviceEntry& entry = link.table.Entry(index);
        out << index << ' ' << InfoOf(entry.family).name << ' ' << Ids(entry) << ' '
            << FindDevicePath(link, entry).value_or("(gone)") << '\n';
    }
}

// SelectBox throws before WithFamily runs if the box cannot be opened; the lambda is then called
// with a tag of the entry's family, which picks the BoxSession type.
void RunBoxCommand(DeviceLink& link, int device, const BoxRequest& request, std::ostream& out)
{
    SelectBox(link, device);
    WithFamily(link.table.Entry(device).family,
               [&]<typename Family>(Family) { BoxSession<Family>(link, device, out).Run(request); });
}

}  // namespace varnel
