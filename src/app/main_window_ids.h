#pragma once

// Resource ids of the main window and the About box, as the controls'
// object names carry them.
namespace varnel::main_window_id {

inline constexpr int kMainWindow = 102;
inline constexpr int kMinimiseButton = 1001;
inline constexpr int kCloseButton = 1002;
inline constexpr int kScanButton = 1003;
inline constexpr int kHiddenButton = 1004;  // never shown, does nothing
inline constexpr int kVersionLabel = 1005;
inline constexpr int kStatusLabel = 1006;
inline constexpr int kPanelArea = 1015;
inline constexpr int kFirstDeviceButton = 1201;  // ten, 1201..1210

inline constexpr int kAboutDialog = 100;
inline constexpr int kAboutOkButton = 1;

}  // namespace varnel::main_window_id
