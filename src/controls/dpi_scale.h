#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace varnel {

// Geometry is given at 96 dots per inch and scaled to the screen: v x dpi / 96,
// computed in floating point and truncated toward zero.
struct DpiScale {
    double dpiX = 96;
    double dpiY = 96;

    int X(int v) const { return static_cast<int>(v * dpiX / 96.0); }
    int Y(int v) const { return static_cast<int>(v * dpiY / 96.0); }
    QPoint Point(int x, int y) const { return {X(x), Y(y)}; }
    QSize Size(int width, int height) const { return {X(width), Y(height)}; }
    QRect Rect(int x, int y, int width, int height) const { return {Point(x, y), Size(width, height)}; }
};

}  // namespace varnel
