#include "settings/kv5820_settings_file.h"

#include <array>

namespace varnel {

namespace {

using Row = SettingsFileRow<Kv5820Settings>;

// In the order Save writes them; the key texts are what existing files hold,
// spellings included. The output format is the list index, not the device
// code, and the file does not say which firmware list it belongs to.
constexpr std::array<Row, 8> kRows{{
    {"Page_Scale/Output", "Output Format", &Kv5820Settings::outputFormat},
    {"Page_Scale/Output", "Output Source From", &Kv5820Settings::outputSource},
    {"Page_Scale/Output", "Audio Source From", &Kv5820Settings::audioSource},
    {"Page_Overlays", "Overlays Enable", &Kv5820Settings::overlaysEnable},
    {"Page_Overlays", "Virtical Margin", &Kv5820Settings::verticalMargin},
    {"Page_Overlays", "Horiznoal Margin", &Kv5820Settings::horizontalMargin},
    {"Page_Overlays", "Mirror Image", &Kv5820Settings::mirrorImage},
    {"Page_Overlays", "Screen Freeze", &Kv5820Settings::screenFreeze},
}};

}  // namespace

Result<> SaveSettingsFile(const std::filesystem::path& path, const Kv5820State& state, FileApplyMode mode)
{
    return SaveSettingsFile<Kv5820State, Kv5820Settings>(path, kRows, state, mode);
}

SettingsLoad LoadSettingsFile(const std::filesystem::path& path, Kv5820State& state)
{
    return LoadSettingsFile<Kv5820State, Kv5820Settings>(path, kRows, state);
}

void ClearSettings(Kv5820Settings& block)
{
    ClearSettings<Kv5820Settings>(kRows, block);
}

void CopySettings(const Kv5820Settings& from, Kv5820Settings& to)
{
    CopySettings<Kv5820Settings>(kRows, from, to);
}

}  // namespace varnel
