#pragma once

// Resource ids of the KV4410 panel and its pages: each window's template and
// the controls in it, as the controls' object names carry them. One number
// may stand for controls of different pages.
namespace varnel::kv4410_id {

// Panel
inline constexpr int kPanel = 139;
inline constexpr int kStatusTab = 1016;
inline constexpr int kOutputTab = 1017;
inline constexpr int kAudioTab = 1018;
inline constexpr int kOverlayTab = 1019;
inline constexpr int kConfigurationTab = 1020;
inline constexpr int kPageFrame = 1021;
inline constexpr int kPanelPicture = 1066;

// Status page
inline constexpr int kStatusPage = 154;
inline constexpr int kCustomNameEdit = 1022;
inline constexpr int kSaveNameButton = 1116;
inline constexpr int kFirmwareVersionField = 1034;
inline constexpr int kSdiInputField = 1035;
inline constexpr int kHdmiOutputField = 1036;
inline constexpr int kAvOutputField = 1057;
inline constexpr int kAudioDeEmbeddingField = 1037;
inline constexpr int kAudioEmbeddingField = 1038;
inline constexpr int kColorSpaceField = 1056;

// Output page
inline constexpr int kOutputPage = 155;
inline constexpr int kOutputFormatLabel = 1025;
inline constexpr int kOutputFormatList = 1024;
inline constexpr int kColorSpaceLabel = 1026;
inline constexpr int kColorSpaceList = 1027;
inline constexpr int kAvOutputLabel = 1028;
inline constexpr int kAvOutputList = 1029;
inline constexpr int kNoSignalColourList = 1033;  // hidden

// Audio page
inline constexpr int kAudioPage = 156;
inline constexpr int kAudioDeEmbeddingList = 1031;
inline constexpr int kFirstEmbeddingRadio = 1062;   // four, 1062..1065, by audioEmbedding
inline constexpr int kHdmiAudioSourceList = 1032;   // hidden
inline constexpr int kAnalogOutList = 1033;         // hidden
inline constexpr int kAesTargetList = 1040;         // hidden
inline constexpr int kAnalogTargetList = 1041;      // hidden
inline constexpr int kFirstUnlabelledRadio = 1058;  // hidden, four, 1058..1061
inline constexpr int kDeEmbeddingGroup = 1068;      // hidden
inline constexpr int kEmbeddingGroup = 1069;        // hidden

// Overlay page
inline constexpr int kOverlayPage = 157;
inline constexpr int kOverlaysList = 1033;
inline constexpr int kVerticalMarginBox = 1050;
inline constexpr int kVerticalMarginSlider = 1054;
inline constexpr int kHorizontalMarginBox = 1051;
inline constexpr int kHorizontalMarginSlider = 1055;
inline constexpr int kFirstOverlayFlagCheck = 1042;         // hidden, six, 1042..1047, in record order
inline constexpr int kTextColourList = 1034;                // hidden
inline constexpr int kBackgroundColourList = 1035;          // hidden
inline constexpr int kTextTransparencyBox = 1048;           // hidden
inline constexpr int kBackgroundTransparencyBox = 1049;     // hidden
inline constexpr int kTextTransparencySlider = 1052;        // hidden
inline constexpr int kBackgroundTransparencySlider = 1053;  // hidden

// Configuration page
inline constexpr int kConfigurationPage = 158;
inline constexpr int kSettingList = 1053;
inline constexpr int kApplyButton = 1023;
inline constexpr int kSaveSettingsButton = 1055;
inline constexpr int kSaveCustom1Button = 1056;
inline constexpr int kLoadSettingsButton = 1057;
inline constexpr int kSaveCustom2Button = 1058;
inline constexpr int kLoadDefaultsButton = 1059;
inline constexpr int kApplyToAllButton = 1054;      // hidden
inline constexpr int kFirmwareUpdateButton = 1060;  // hidden
inline constexpr int kStatusDisplayList = 1033;     // hidden
inline constexpr int kModeGroup = 1070;             // hidden
inline constexpr int kSettingsFileGroup = 1071;     // hidden

}  // namespace varnel::kv4410_id
