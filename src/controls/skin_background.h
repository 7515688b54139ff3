#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>

namespace varnel {

// The resource path of a bitmap by its id.
QString SkinImagePath(int imageId);

// Loads the bitmap `imageId` (nothing is kept between calls).
QImage LoadSkinImage(int imageId);

// An uncompressed 24-bit or 8-bit bitmap file's pixels as an image; a null
// image for any other file.
QImage ViewBitmap(const uchar* data, std::size_t size);

// Paints bitmap `imageId` stretched over the whole of `widget`, without
// smoothing. Returns true: the background counts as painted even when the
// image cannot be loaded (then nothing is drawn).
bool PaintSkinBackground(QPainter& painter, const QWidget& widget, int imageId);

}  // namespace varnel
