/*
 * Ties the KV4410 family's settings to the shared settings-file templates. One table of fourteen
 * rows names, for each setting, its section, its key and the Kv4410Settings member holding it.
 * Saving, loading, clearing and copying all pass that table to the templates, so all four walk the
 * same keys in the same order.
 */
#include "settings/kv4410_settings_file.h"

#include <array>

namespace varnel {

namespace {

using Row = SettingsFileRow<Kv4410Settings>;

// In the order Save writes them. The key texts are what existing files hold,
// spellings included; the four overlay flags carry audio-flavoured names.
constexpr std::array<Row, 14> kRows{{
    {"Page_Scale/Output", "Output Format", &Kv4410Settings::outputFormat},
    {"Page_Scale/Output", "HDMI Output Type", &Kv4410Settings::hdmiOutputType},
    {"Page_Scale/Output", "CVBS Output Type", &Kv4410Settings::cvbsOutputType},
    {"Page_Audio", "Audio De-Embedding", &Kv4410Settings::audioDeEmbedding},
    {"Page_Audio", "Audio Embedding", &Kv4410Settings::audioEmbedding},
    {"Page_Overlays", "Input Format", &Kv4410Settings::overlayInputFormat},
    {"Page_Overlays", "Output Format", &Kv4410Settings::overlayOutputFormat},
    {"Page_Overlays", "AES/EBU Embedding", &Kv4410Settings::overlayCvbsOutputType},
    {"Page_Overlays", "AES/EBU De-Embedding", &Kv4410Settings::overlayHdmiColorSpace},
    {"Page_Overlays", "Analog Embedding", &Kv4410Settings::overlayAudioEmbedding},
    {"Page_Overlays", "Analog De-Embedding", &Kv4410Settings::overlayAudioDeEmbedding},
    {"Page_Overlays", "Overlays Enable", &Kv4410Settings::overlaysEnable},
    {"Page_Overlays", "Virtical Margin", &Kv4410Settings::verticalMargin},
    {"Page_Overlays", "Horiznoal Margin", &Kv4410Settings::horizontalMargin},
}};

}  // namespace

// mode passes through unchanged to the shared template, which writes the rows in table order.
Result<> SaveSettingsFile(const std::filesystem::path& path, const Kv4410State& state, FileApplyMode mode)
{
    return SaveSettingsFile<Kv4410State, Kv4410Settings>(path, kRows, state, mode);
}

// Settings are looked up by the table's section and key texts, so changing a key's spelling there
// would stop existing files from loading that setting.
SettingsLoad LoadSettingsFile(const std::filesystem::path& path, Kv4410State& state)
{
    return LoadSettingsFile<Kv4410State, Kv4410Settings>(path, kRows, state);
}

// Only the fourteen members named in the table are zeroed; any other member of the block keeps its
// value.
void ClearSettings(Kv4410Settings& block)
{
    ClearSettings<Kv4410Settings>(kRows, block);
}

// Likewise only those fourteen members are copied.
void CopySettings(const Kv4410Settings& from, Kv4410Settings& to)
{
    CopySettings<Kv4410Settings>(kRows, from, to);
}

}  // namespace varnel
