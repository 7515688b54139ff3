#pragma once

// Resource ids of the KV5820 panel and its pages: each window's template and
// the controls in it, as the controls' object names carry them. One number
// may stand for controls of different pages.
namespace varnel::kv5820_id {

// Panel
inline constexpr int kPanel = 165;
inline constexpr int kStatusTab = 1023;
inline constexpr int kOutputTab = 1072;
inline constexpr int kOverlayTab = 1073;
inline constexpr int kConfigurationTab = 1074;
inline constexpr int kPageFrame = 1076;
inline constexpr int kPanelPicture = 1075;

// Status page
inline constexpr int kStatusPage = 166;
inline constexpr int kCustomNameEdit = 1077;
inline constexpr int kSaveNameButton = 1023;
inline constexpr int kFirmwareVersionField = 1078;
inline constexpr int kInputField = 1079;
inline constexpr int kOutputField = 1080;
inline constexpr int kOutputSourceField = 1081;
inline constexpr int kAudioSourceField = 1082;
inline constexpr int kAudioSourceFieldLabel = 1039;
inline constexpr int kColorSpaceField = 1083;  // hidden, never filled
inline constexpr int kCvbsOutputField = 1084;  // hidden, never filled

// Output page
inline constexpr int kOutputPage = 167;
inline constexpr int kOutputFormatLabel = 1025;
inline constexpr int kOutputFormatList = 1085;
inline constexpr int kOutputSourceLabel = 1026;
inline constexpr int kOutputSourceList = 1086;
inline constexpr int kAudioSourceLabel = 1028;
inline constexpr int kAudioSourceList = 1087;
inline constexpr int kNoSignalColourList = 1088;  // hidden

// Overlay page
inline constexpr int kOverlayPage = 168;
inline constexpr int kOverlaysList = 1089;
inline constexpr int kVerticalMarginBox = 1092;
inline constexpr int kVerticalMarginSlider = 1090;
inline constexpr int kHorizontalMarginBox = 1093;
inline constexpr int kHorizontalMarginSlider = 1091;
inline constexpr int kImageFlipList = 1033;
inline constexpr int kFreezeList = 1115;  // hidden

// Configuration page
inline constexpr int kConfigurationPage = 169;
inline constexpr int kSettingList = 1094;
inline constexpr int kApplyButton = 1095;
inline constexpr int kSaveSettingsButton = 1096;
inline constexpr int kSaveCustom1Button = 1097;
inline constexpr int kLoadSettingsButton = 1098;
inline constexpr int kSaveCustom2Button = 1099;
inline constexpr int kLoadDefaultsButton = 1100;
inline constexpr int kFirmwareUpdateButton = 1101;  // hidden
inline constexpr int kApplyToAllButton = 1054;      // hidden, a plain button
inline constexpr int kModeGroup = 1070;             // hidden
inline constexpr int kSettingsFileGroup = 1071;     // hidden

}  // namespace varnel::kv5820_id
