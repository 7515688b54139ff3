#include "controls/skin_background.h"

namespace varnel {

QString SkinImagePath(int imageId)
{
    return QStringLiteral(":/skin/%1.bmp").arg(imageId);
}

QImage LoadSkinImage(int imageId)
{
    return QImage(SkinImagePath(imageId));
}

bool PaintSkinBackground(QPainter& painter, const QWidget& widget, int imageId)
{
    const QImage image = LoadSkinImage(imageId);
    if (!image.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(widget.rect(), image);
        painter.restore();
    }
    return true;
}

}  // namespace varnel
