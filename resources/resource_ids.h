#pragma once

namespace varnel::resource {

// Bitmaps and the icon, by the numeric ids the windows load them with.
inline constexpr int kIcon = 128;
inline constexpr int kMainSkin = 129;
inline constexpr int kTabStatus = 144;    // 145 selected
inline constexpr int kTabOutput = 146;    // 147 selected
inline constexpr int kTabAudio = 148;     // 149 selected
inline constexpr int kTabOverlay = 150;   // 151 selected
inline constexpr int kTabFunction = 152;  // 153 selected
inline constexpr int kPanelSkin = 160;
inline constexpr int kPageSkin = 163;
inline constexpr int kLine = 164;

// Each tab's selected image follows its normal one.
inline constexpr int SelectedTab(int normalImage)
{
    return normalImage + 1;
}

}  // namespace varnel::resource
