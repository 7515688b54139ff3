/*
 * Reads skin bitmaps from Qt resources and paints them over widgets. LoadSkinImage first hands an
 * uncompressed resource's raw bytes to ViewBitmap, which checks the bitmap headers and wraps the
 * pixels as a QImage. When that yields nothing, it falls back to QImage's own loader.
 * PaintSkinBackground loads the image afresh on each call and stretches it over the widget.
 */
#include "controls/skin_background.h"

#include <QResource>
#include <QtEndian>

namespace varnel {

namespace {

std::uint32_t Read32(const uchar* data)
{
    // Bitmap header fields are little-endian whatever the host's byte order.
    return qFromLittleEndian<quint32>(data);
}

}  // namespace

// The bitmaps are uncompressed device-independent bitmaps: a 24-bit or an
// 8-bit one can be seen in place, without decoding, as an image whose rows run
// bottom-up. The view is turned the right way up when drawn.
QImage ViewBitmap(const uchar* data, std::size_t size)
{
    constexpr std::size_t kFileHeader = 14;
    // 14 bytes of file header plus a 40-byte info header keep every header read below, up to info
    // + 36, within size.
    if (size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') {
        return {};
    }
    const std::uint32_t pixelsAt = Read32(data + 10);
    const uchar* info = data + kFileHeader;
    const std::uint32_t infoSize = Read32(info);
    const auto width = static_cast<qint32>(Read32(info + 4));
    const auto height = static_cast<qint32>(Read32(info + 8));
    const quint16 bits = qFromLittleEndian<quint16>(info + 14);
    const std::uint32_t compression = Read32(info + 16);
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || compression != 0 ||
        (bits != 24 && bits != 8)) {
        return {};
    }
    // Rows are padded to whole 4-byte words: a 3-pixel 24-bit row is 72 bits, and (72 + 31) / 32 *
    // 4 = 12 bytes.
    const qsizetype stride = ((static_cast<qsizetype>(width) * bits + 31) / 32) * 4;
    // pixelsAt is compared with size first, so size - pixelsAt cannot wrap.
    if (pixelsAt > size || static_cast<qsizetype>(size - pixelsAt) < stride * height) {
        return {};
    }
    // This QImage constructor wraps data without copying, so the view is only valid while data is.
    QImage view(data + pixelsAt, width, height, stride, bits == 24 ? QImage::Format_BGR888 : QImage::Format_Indexed8);
    if (bits == 8) {
        std::size_t colours = Read32(info + 32);
        // A colour count of 0 means the full 256 entries.
        colours = colours == 0 ? 256 : colours;
        // The table follows the info header, whose size comes from the file itself, and must end
        // before the pixels.
        const uchar* table = info + infoSize;
        if (colours > 256 || table + 4 * colours > data + pixelsAt) {
            return {};
        }
        QList<QRgb> colourTable;
        for (std::size_t i = 0; i < colours; ++i) {
            // Table entries are stored blue, green, red, then a reserved byte.
            colourTable.append(qRgb(table[4 * i + 2], table[4 * i + 1], table[4 * i]));
        }
        view.setColorTable(colourTable);
    }
    // mirrored() builds a new image, so the result no longer points into data.
    return view.mirrored(false, true);
}

QString SkinImagePath(int imageId)
{
    return QStringLiteral(":/skin/%1.bmp").arg(imageId);
}

QImage LoadSkinImage(int imageId)
{
    const QResource resource(SkinImagePath(imageId));
    // data() is the raw file only when the resource is stored uncompressed.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        QImage view = ViewBitmap(resource.data(), static_cast<std::size_t>(resource.size()));
        if (!view.isNull()) {
            return view;
        }
    }
    return QImage(SkinImagePath(imageId));
}

bool PaintSkinBackground(QPainter& painter, const QWidget& widget, int imageId)
{
    const QImage image = LoadSkinImage(imageId);
    if (!image.isNull()) {
        painter.save();
        // Smoothing is off so stretched pixels keep hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(widget.rect(), image);
        painter.restore();
    }
    return true;
}

}  // namespace varnel
