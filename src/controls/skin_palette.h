#pragma once

#include <QRgb>

namespace varnel {

// The skin's colours.
inline constexpr QRgb SkinCharcoal = qRgb(46, 49, 54);      // field of every background and tab face
inline constexpr QRgb SkinBlue = qRgb(0, 125, 199);         // accent: labels of the main window, open device
inline constexpr QRgb SkinGrey = qRgb(128, 128, 128);       // label text on pages, captions
inline constexpr QRgb SkinDarkGrey = qRgb(64, 64, 64);      // command button face, status value boxes
inline constexpr QRgb SkinLightGrey = qRgb(192, 192, 192);  // text of status value boxes
inline constexpr QRgb SkinInk = qRgb(16, 16, 16);           // text of edit boxes and lists on pages
inline constexpr QRgb SkinWhite = qRgb(255, 255, 255);      // background of edit boxes and lists on pages
inline constexpr QRgb SkinFrameGrey = qRgb(168, 168, 168);  // group frame line

}  // namespace varnel
