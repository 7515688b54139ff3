/*
 * Runs one parsed command on one open box, and surveys boxes for the listing. RunOnBox and
 * SurveyBox open the box, let WithFamily pick the family type from the scanned table, and build a
 * BoxSession whose state_ is that family's state reached through the link. Status, set and the
 * settings-file commands query the box before reading or changing state_, so they act on its
 * current values. Results print on the given stream, prefixed with family and index. Failures
 * leave as CliFailure: status 2 for usage mistakes, 1 for device or file trouble, and 3 for a box
 * that ignores the computer.
 */
#include "cli/box_session.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/cli_failure.h"
#include "cli/setting_value.h"
#include "link/device_discovery.h"
#include "link/text_codec.h"
#include "pagelogic/kv4410/kv4410_texts.h"
#include "pagelogic/kv5820/kv5820_texts.h"
#include "pagelogic/shared/configuration_actions.h"
#include "pagelogic/shared/page_texts.h"
#include "pagelogic/shared/pc_control_check.h"
#include "pagelogic/with_family.h"
#include "settings/profile_file.h"

namespace varnel {

namespace {

// Counted in UTF-16 units by RefusedName, so a 16-character Latin-1 name fits exactly.
constexpr std::size_t kNameLimit = 16;  // as the status pages' name field

std::string Join(const std::vector<std::string>& items)
{
    // Quotes each item and separates them with ", ", so items a and b become "a", "b"; no items
    // give an empty text.
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "\"" : ", \"") + item + "\"";
    }
    return text;
}

// The fixed texts end in blanks where the page's boxes show them; JSON
// values do without.
std::string WithoutTrailingBlanks(const std::string& text)
{
    // Only blanks are cut: "1080i   " gives "1080i", and a text of blanks only gives an empty one.
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Why a typed name cannot be a box's name, if it cannot.
std::optional<std::string> RefusedName(const std::u16string& name)
{
    // Checks run in order and the first reason wins: the length first, then each character from
    // the start.
    if (name.size() > kNameLimit) {
        return "is longer than 16 characters";
    }
    for (const char16_t c : name) {
        if (c == u'#') {
            return "holds '#', which ends a name in the box's answer; leave it out";
        }
        // C0 controls, DEL and the C1 range 0x80..0x9F are refused.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            return "holds a control character; use letters, digits, blanks and punctuation";
        }
        // Anything above Latin-1 is refused, such as an en dash (U+2013).
        if (c > 0xFF) {
            return "has characters the box cannot keep; use Latin-1 letters";
        }
    }
    return std::nullopt;
}

// The label heads a text row, the key names the value in the JSON texts object, and the text is
// the value for both.
struct StatusField {
    const char* label;
    const char* key;
    std::string text;
};

// The order of this list is the order of the status rows.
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

// The raw status numbers, shown in JSON next to the display texts.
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

    // state_ refers to the family's state for this link, so what Query reads in is what the
    // commands see, and what SendName and Apply send.
    BoxSession(DeviceLink& link, int device, std::ostream& out)
        : link_(link), state_(Family::StateOf(link)), device_(device), out_(out)
    {
    }

    void Run(const BoxRequest& request)
    {
        const std::string& command = request.command;
        if (command == "status") {
            Status(request);
        } else if (command == "set") {
            Set(request.setting, request.value);
        } else if (command == "rename") {
            Rename(request.name);
        } else if (command == "check") {
            Check();
        } else if (command == "save-slot") {
            // The slot is cast to a byte for the request; an Answered reply shows only that the
            // box replied.
            RequireAnswer(SaveToCustomSlot<Family>(link_, static_cast<std::uint8_t>(request.slot)),
                          "save to custom slot");
            Say("asked the box to store its settings in custom slot " + std::to_string(request.slot) +
                " (its answer cannot show whether it did)");
        } else if (command == "defaults") {
            RequireAnswer(LoadDefaults<Family>(link_), "load defaults");
            Say("default settings sent, and the box shows them");
        } else if (command == "save-settings") {
            SaveFile(SettingsPath(request.file));
        } else if (command == "load-settings") {
            LoadFile(SettingsPath(request.file));
        }
    }

    // Throws through Query when the box does not answer, so a returned summary always holds a
    // fresh name and firmware text.
    BoxSummary Survey()
    {
        Query();
        return {state_.customName, FirmwareText(state_.status.versionHigh, state_.status.versionLow)};
    }

private:
    std::string Prefix() const { return std::string(Family::kInfo.name) + ' ' + std::to_string(device_) + ": "; }

    void Say(const std::string& what) { out_ << Prefix() << OneLine(what) << '\n'; }

    // A relative path, the default file name included, resolves against the working directory.
    std::filesystem::path SettingsPath(const std::filesystem::path& file) const
    {
        return file.empty() ? std::filesystem::path(Family::kInfo.settingsFile) : file;
    }

    void Query() { RequireAnswer(Family::Query(link_), "status query"); }

    void Status(const BoxRequest& request)
    {
        Query();
        const std::vector<StatusField> fields = StatusFields(state_);
        if (request.json) {
            nlohmann::json texts = nlohmann::json::object();
            for (const StatusField& field : fields) {
                texts[field.key] = WithoutTrailingBlanks(field.text);
            }
            const nlohmann::json document{{"device", device_},
                                          {"family", Family::kInfo.name},
                                          {"name", ToUtf8(state_.customName)},
                                          {"texts", texts},
                                          {"status", Record(state_.status)}};
            // With several boxes each document is one line, so the output stays one JSON value per
            // line; a lone box is indented by 2.
            out_ << document.dump(request.manyBoxes ? -1 : 2, ' ', false, nlohmann::json::error_handler_t::replace)
                 << '\n';
            return;
        }
        // Pads labels to the longest one plus two blanks. On a KV4410, "HDMI Audio Embedding
        // Status" has 27 characters, so "Custom Name" (11) gets 18 blanks.
        std::size_t width = 0;
        for (const StatusField& field : fields) {
            width = std::max(width, std::string(field.label).size());
        }
        for (const StatusField& field : fields) {
            out_ << (request.manyBoxes ? Prefix() : std::string()) << field.label
                 << std::string(width + 2 - std::string(field.label).size(), ' ') << OneLine(field.text) << '\n';
        }
    }

    void Set(const std::string& name, const std::string& text)
    {
        const auto settings = Family::SettingDescriptors();
        // Names must match exactly, letter case included; an unknown one is a usage error that
        // lists every name of this family.
        const auto found = std::find_if(settings.begin(), settings.end(),
                                        [&](const SettingDescriptor<State>* setting) { return name == setting->name; });
        if (found == settings.end()) {
            std::vector<std::string> names;
            for (const SettingDescriptor<State>* setting : settings) {
                names.push_back(setting->name);
            }
            throw CliFailure(kExitUsage, "unknown " + std::string(Family::kInfo.name) + " setting \"" + name +
                                             "\"; use one of " + Join(names));
        }
        const SettingDescriptor<State>& setting = **found;
        // The lists follow the box's firmware, so the status comes first.
        Query();
        // Without a list the setting takes a number, and the error message offers 0..100.
        std::optional<std::vector<std::string>> items;
        if (setting.items != nullptr) {
            items = setting.items(state_);
        }
        const std::optional<std::uint8_t> position = ParseSettingValue(text, items ? &*items : nullptr);
        if (!position) {
            throw CliFailure(kExitUsage,
                             "\"" + text + "\" is not a value of " + setting.name + "; use " +
                                 (items ? Join(*items) + " or a position 0.." + std::to_string(items->size() - 1)
                                        : std::string("a number 0..100")));
        }
        // What the message shows: the list's text for a position, or the bare number for a numeric
        // setting.
        const std::string shown = items ? (*items)[*position] : std::to_string(*position);
        const std::optional<ExchangeResult> result = ChangeSetting(link_, state_, setting, *position);
        // No result means the value has no code the box takes, which is reported as a usage error.
        if (!result) {
            throw CliFailure(kExitUsage, std::string(setting.name) + " " + shown + " has no code the box takes");
        }
        RequireAnswer(*result, setting.name);
        Say(std::string(setting.name) + " set to " + shown);
    }

    void Rename(const std::string& utf8Name)
    {
        const std::u16string name = FromUtf8(utf8Name);
        if (const std::optional<std::string> why = RefusedName(name)) {
            throw CliFailure(kExitUsage, "\"" + utf8Name + "\" " + *why);
        }
        // SendName sends the name held in state_, so the name is stored there first. The query
        // after it shows whether the box kept the name, and a box that keeps its old one ends with
        // status 3.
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
        // Only TakesCommands returns; every other result throws, and NoAnswer does so through the
        // last query's own failure.
        const PcControlCheck check = CheckPcControl<Family>(link_);
        switch (check.result) {
        case PcControlResult::TakesCommands: Say("takes commands from the computer"); return;
        case PcControlResult::IgnoresWrites:
            throw CliFailure(kExitNoPcControl, std::string("the box ignores commands: ") + kDipSwitches);
        case PcControlResult::NameNotRestorable:
            throw CliFailure(kExitDeviceFailed,
                             "not checked: the box's name is too long to be written back whole, so the check "
                             "would lose it; give the box a name of at most 16 characters (rename) to check it");
        case PcControlResult::NoAnswer: break;
        }
        // Throws the failure of the last exchange when it was not Answered; if it was, the generic
        // failure below still ends the command.
        RequireAnswer(check.lastQuery, "PC-control check");
        throw CliFailure(kExitDeviceFailed, "PC-control check: the box did not answer");
    }

    void SaveFile(const std::filesystem::path& path)
    {
        // Refreshes the box's state before SaveSettings writes the file.
        Query();
        // The tool has no apply mode of its own: the file keeps the one it has.
        if (const Result<> saved = SaveSettings<Family>(link_, path, FileApplyMode::KeepFiles); !saved) {
            throw CliFailure(kExitDeviceFailed, "settings not saved: " + saved.Reason());
        }
        Say("settings saved to " + path.string());
    }

    void LoadFile(const std::filesystem::path& path)
    {
        // The file first, so that a file with nothing to load costs the box nothing.
        State loaded;
        const SettingsLoad load = LoadSettingsFile(path, loaded);
        if (load.status != LoadStatus::Loaded) {
            // Any status other than Loaded ends with status 1 and LoadRefusal's message, and the
            // box has not been queried yet.
            throw CliFailure(kExitDeviceFailed, LoadRefusal<Family>(load, path));
        }
        // The output format is sent as the code of the box's firmware list.
        Query();
        // The query has just refreshed state_, so the file's manual-apply flag and active block
        // overwrite it, while the rest keeps the box's answer.
        state_.manualApply = loaded.manualApply;
        CopySettings(ActiveBlock(loaded), ActiveBlock(state_));
        RequireAnswer(Family::Apply(link_), "load settings");
        Say("settings loaded from " + path.string() + " and sent, and the box shows them");
    }

    DeviceLink& link_;
    State& state_;
    int device_;
    std::ostream& out_;
};

// Opens box `index` as its device button would.
void OpenBox(DeviceLink& link, int index)
{
    // Both are required: the open must report kOpenEnumerated, and the table entry must then hold
    // a handle; otherwise the command ends with status 1.
    if (OpenSelectedDevice(link, index) != kOpenEnumerated || link.table.Entry(index).handle == DeviceHandle::None) {
        throw CliFailure(kExitDeviceFailed,
                         "box " + std::to_string(index) + " could not be opened; it may have been unplugged");
    }
}

// Appends each family's settings and their values to `help`.
template <typename Family>
void AppendSettingsHelp(std::string& help, const std::vector<std::pair<std::string, typename Family::State>>& variants)
{
    // Prints one header per family, then each setting. Numeric ones show 0..100; listed ones show
    // the first variant's items, followed by every other variant whose items differ, under that
    // variant's label.
    help += std::string(Family::kInfo.name) + " (" + std::string(Family::kInfo.cliName) + "):\n";
    for (const SettingDescriptor<typename Family::State>* setting : Family::SettingDescriptors()) {
        help += "  " + std::string(setting->name) + ": ";
        if (setting->items == nullptr) {
            help += "0..100\n";
            continue;
        }
        // The first variant's label is never printed; its list is the one shown plainly.
        const std::vector<std::string> usual = setting->items(variants.front().second);
        help += Join(usual);
        for (std::size_t i = 1; i < variants.size(); ++i) {
            const std::vector<std::string> other = setting->items(variants[i].second);
            if (other != usual) {
                help += "; " + variants[i].first + ": " + Join(other);
            }
        }
        help += "\n";
    }
}

}  // namespace

void RunOnBox(DeviceLink& link, int index, const BoxRequest& request, std::ostream& out)
{
    // Failures are not caught here; RunSideBySide turns them into the box's outcome.
    OpenBox(link, index);
    WithFamily(link.table.Entry(index).family,
               [&]<typename Family>(Family) { BoxSession<Family>(link, index, out).Run(request); });
}

BoxSummary SurveyBox(DeviceLink& link, int index)
{
    OpenBox(link, index);
    // Survey writes nothing, so the session gets a stream nobody reads.
    std::ostringstream unused;
    return WithFamily(link.table.Entry(index).family,
                      [&]<typename Family>(Family) { return BoxSession<Family>(link, index, unused).Survey(); });
}

std::string SettingsHelp()
{
    std::string help =
        "Settings and their values: a text as the box's page shows it (any letter case) or its position in the "
        "list; the output format lists follow the box's firmware.\n";
    // A versionLow one above kExtendedListAbove gives the lists of newer firmware; a default-built
    // state is shown under "older firmware".
    Kv4410State kv4410Newer;
    kv4410Newer.status.versionLow = kv4410::kExtendedListAbove + 1;
    Kv4410State kv4410Older;
    AppendSettingsHelp<Kv4410Family>(help, {{"", kv4410Newer}, {"older firmware", kv4410Older}});
    Kv5820State kv5820Newer;
    kv5820Newer.status.versionLow = kv5820::kExtendedListAbove + 1;
    Kv5820State kv5820Older;
    // A copy of the newer state with outputSource 1, for the lists that change with the AV source.
    Kv5820State kv5820FromAv = kv5820Newer;
    kv5820FromAv.status.outputSource = 1;
    AppendSettingsHelp<Kv5820Family>(
        help, {{"", kv5820Newer}, {"older firmware", kv5820Older}, {"with the AV source", kv5820FromAv}});
    return help;
}

}  // namespace varnel
