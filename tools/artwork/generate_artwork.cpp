// Draws the program's artwork: the window skins, the tab faces, the line
// bitmap and the icon. Its output is committed under resources/; run it again
// only to change the artwork:
//   varnel_artwork <resources directory>

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {

// Draws the program's skin bitmaps, five tab faces in a grey and a blue ink, and the icon at
// several sizes with QPainter, then writes them as files under the resources directory named on
// the command line. Each drawing function returns a finished QImage, and main passes them in turn
// to Save. The Save calls are chained with && so that after the first failed write no later file
// is written and the exit status is 1. Every tab face uses the same layout: TabFace fills a 100 by
// 65 field, lets an icon function draw in the upper part and fits the label along the bottom. The
// colour constants are shared by all drawings, and kCharcoal is both the field of every opaque
// image and the base of the padding shades that Indexed adds.
const QColor kCharcoal(46, 49, 54);
const QColor kTitleTop(39, 44, 48);
const QColor kTitleBottom(49, 54, 58);
const QColor kBand(0, 140, 212);
const QColor kLogoBlue(0, 125, 199);
const QColor kColumn(39, 43, 46);
const QColor kColumnEdge(27, 30, 35);
const QColor kGear(58, 62, 68);
const QColor kCaptionGrey(110, 114, 120);
const QColor kPanelWords(93, 93, 93);
const QColor kTabGrey(71, 76, 82);
const QColor kTabBlue(1, 139, 212);

QImage NewImage(int width, int height, const QColor& field)
{
    // Format_RGB32 has no alpha, so the fill is opaque and every pixel that is not drawn keeps the
    // field colour in the saved file.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(field);
    return image;
}

QFont Font(const QString& family, qreal pixels, int weight = QFont::Normal, bool italic = false)
{
    QFont font(family);
    // The size is rounded to whole pixels and kept at 1 or more, since 0 is not a usable pixel
    // size; for example, 0.4 rounds to 0 and becomes 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Draws `text` centred in `box`, squeezed horizontally if it is wider.
void FitText(QPainter& painter, const QRectF& box, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    const qreal width = metrics.horizontalAdvance(text);
    // The squeeze stays at 1 unless the text is wider than the box; for a 104-pixel label in a
    // 76-pixel box it is 76 / 104 ≈ 0.73.
    const qreal squeeze = width > box.width() ? box.width() / width : 1.0;
    painter.save();
    // Moving the origin to the box centre before scaling makes the squeeze pull the text in
    // towards the centre rather than towards the left edge.
    painter.translate(box.center().x(), box.center().y());
    painter.scale(squeeze, 1.0);
    // The text is laid out at its full measured width, centred on the origin, so after scaling it
    // spans exactly the box width.
    painter.drawText(QRectF(-width / 2, -box.height() / 2, width, box.height()), Qt::AlignCenter, text);
    painter.restore();
}

// A gear outline: `teeth` teeth around a ring, with a hole in the middle.
void Gear(QPainter& painter, QPointF centre, qreal radius, int teeth, qreal turn)
{
    QPainterPath outline;
    // Each tooth takes four points. Points 1 and 2 sit on the full radius and form the tip, and
    // points 0 and 3 sit on the 0.84 root circle; with 12 teeth the 48 steps are 7.5° apart.
    const int steps = teeth * 4;
    // The loop runs to `steps` inclusive, so the last point lands on the first angle and closes
    // the outline.
    for (int i = 0; i <= steps; ++i) {
        const qreal angle = turn + 2 * M_PI * i / steps;
        const qreal r = (i % 4 == 1 || i % 4 == 2) ? radius : radius * 0.84;
        const QPointF point(centre.x() + r * qCos(angle), centre.y() + r * qSin(angle));
        if (i == 0) {
            outline.moveTo(point);
        } else {
            outline.lineTo(point);
        }
    }
    painter.drawPath(outline);
    // The hole uses the caller's brush; MainSkin sets no brush, so only its outline is drawn.
    painter.drawEllipse(centre, radius * 0.32, radius * 0.32);
}

// Our mark: a "V" of two strokes under a broadcast arc.
void Logo(QPainter& painter, QRectF box, const QColor& color)
{
    painter.save();
    // The stroke widths are fractions of the box width, so the mark keeps its shape at any size.
    // In the 70-pixel box of the main skin, the V is 7.7 pixels wide and the arc 4.9.
    QPen pen(color, box.width() * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal left = box.left() + box.width() * 0.2;
    const qreal right = box.right() - box.width() * 0.2;
    const qreal top = box.top() + box.height() * 0.38;
    const qreal bottom = box.bottom() - box.height() * 0.12;
    QPainterPath v;
    v.moveTo(left, top);
    v.lineTo(box.center().x(), bottom);
    v.lineTo(right, top);
    painter.drawPath(v);
    pen.setWidthF(box.width() * 0.07);
    painter.setPen(pen);
    const QRectF arc(box.left() + box.width() * 0.22, box.top() + box.height() * 0.05, box.width() * 0.56,
                     box.height() * 0.5);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
    // arc runs from 35° to 145°, centred on the top of its ellipse above the V.
    painter.drawArc(arc, 35 * 16, 110 * 16);
    // Restoring brings back the caller's pen and brush, which Icon relies on for the shapes it
    // draws after the mark.
    painter.restore();
}

QImage MainSkin()
{
    QImage image = NewImage(800, 611, kCharcoal);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The gradient runs down the 39-row title bar, above the 21-row band at rows 39 to 59.
    QLinearGradient title(0, 0, 0, 38);
    title.setColorAt(0, kTitleTop);
    title.setColorAt(1, kTitleBottom);
    painter.fillRect(QRect(0, 0, 800, 39), title);
    painter.setPen(kBand);
    painter.setFont(Font("DejaVu Sans", 17, QFont::Bold, true));
    painter.drawText(QRect(14, 0, 300, 39), Qt::AlignVCenter | Qt::AlignLeft, "CONTROL PANEL");
    painter.setPen(QPen(kBand, 2));
    painter.drawLine(QPointF(733, 13), QPointF(747, 13));
    painter.drawLine(QPointF(774, 7), QPointF(786, 19));
    painter.drawLine(QPointF(786, 7), QPointF(774, 19));

    painter.fillRect(QRect(0, 39, 800, 21), kBand);

    painter.fillRect(QRect(0, 60, 194, 551), kColumn);
    // The column covers x 0 to 193 and its darker edge x 194 to 196; the caption rectangle below
    // starts at 197 and reaches the right border (197 + 603 = 800).
    painter.fillRect(QRect(194, 60, 3, 551), kColumnEdge);
    Logo(painter, QRectF(62, 470, 70, 70), kLogoBlue);
    painter.setPen(kLogoBlue);
    painter.setFont(Font("DejaVu Sans", 14, QFont::Bold));
    painter.drawText(QRect(0, 542, 194, 22), Qt::AlignCenter, "VARNEL");

    painter.setPen(QPen(kGear, 3));
    painter.setBrush(Qt::NoBrush);
    // Clear of the words between them.
    Gear(painter, QPointF(690, 490), 100, 12, 0.1);
    Gear(painter, QPointF(460, 215), 70, 9, 0.3);
    Gear(painter, QPointF(330, 470), 52, 8, 0.0);
    painter.setPen(kCaptionGrey);
    painter.setFont(Font("DejaVu Sans", 22, QFont::Bold));
    painter.drawText(QRect(197, 320, 603, 40), Qt::AlignCenter, "NO DEVICE CONNECTED...");

    // The last 11 rows darken from fully transparent to alpha 170, blended onto the charcoal,
    // since the image has no alpha of its own.
    QLinearGradient bottom(0, 600, 0, 611);
    bottom.setColorAt(0, QColor(0, 0, 0, 0));
    bottom.setColorAt(1, QColor(10, 11, 12, 170));
    painter.fillRect(QRect(0, 600, 800, 11), bottom);
    return image;
}

QImage PanelSkin()
{
    QImage image = NewImage(590, 500, kCharcoal);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kPanelWords);
    painter.setFont(Font("DejaVu Sans", 13, QFont::Bold));
    // FitText keeps the caption within 208 pixels, squeezing it if the bold font is wider.
    FitText(painter, QRectF(221, 305, 208, 15), "NO FUNTION CHOSED");
    return image;
}

// A one-pixel line on row `row` from `first` to `last`, white at its centre and
// fading into the field towards both ends.
QImage FadingLine(int width, int height, int row, int first, int last)
{
    QImage image = NewImage(width, height, kCharcoal);
    // The light is 1 at the centre and falls to 0 at both ends. For 7 to 586 the centre is 296.5
    // and half is 289.5, so x = 7 gets pure charcoal, and x = 151.75 gets half way to white.
    const qreal centre = (first + last) / 2.0;
    const qreal half = (last - first) / 2.0;
    for (int x = first; x <= last; ++x) {
        const qreal light = 1.0 - qAbs(x - centre) / half;
        // Each channel moves from the charcoal value towards 255 in proportion to the light.
        const auto mix = [&](int field) { return qRound(field + (255 - field) * light); };
        image.setPixel(x, row, qRgb(mix(kCharcoal.red()), mix(kCharcoal.green()), mix(kCharcoal.blue())));
    }
    return image;
}

using Drawing = std::function<void(QPainter&, const QColor&)>;

// A tab face: the icon in the upper part, the label in the bottom rows.
QImage TabFace(const QColor& ink, const QString& label, const Drawing& icon)
{
    QImage image = NewImage(100, 65, kCharcoal);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The icon is drawn first, so the label is painted over it if they overlap.
    icon(painter, ink);
    painter.setPen(ink);
    painter.setFont(Font("DejaVu Sans", 9, QFont::Bold));
    // The button shows the image 3 pixels in, so its last 3 columns fall
    // outside: the words keep a margin from what is seen on both sides.
    FitText(painter, QRectF(12, 47, 76, 13), label);
    return image;
}

void SpeechBubble(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 2.2));
    painter.setBrush(Qt::NoBrush);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(33, 8, 34, 24), 7, 7);
    QPainterPath tail;
    tail.moveTo(40, 30);
    tail.lineTo(37, 40);
    tail.lineTo(48, 31);
    // Joining the bubble and tail into one path strokes a single outline, with no line where the
    // tail meets the bubble.
    painter.drawPath(bubble.united(tail));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (const qreal x : {42.0, 50.0, 58.0}) {
        painter.drawEllipse(QPointF(x, 20), 2.4, 2.4);
    }
}

void Cable(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(37, 22);
    cable.cubicTo(45, 8, 55, 36, 63, 22);
    painter.drawPath(cable);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(24, 16, 13, 12), 2, 2);
    painter.drawRoundedRect(QRectF(63, 16, 13, 12), 2, 2);
    // Each plug gets two 2-pixel bars on its outer side, at x 18 to 24 and x 76 to 82.
    painter.fillRect(QRectF(18, 18.5, 6, 2), ink);
    painter.fillRect(QRectF(18, 23.5, 6, 2), ink);
    painter.fillRect(QRectF(76, 18.5, 6, 2), ink);
    painter.fillRect(QRectF(76, 23.5, 6, 2), ink);
}

void AudioBars(QPainter& painter, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(40, 14, 7, 24), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(53, 6, 7, 32), 1.5, 1.5);
    painter.fillRect(QRectF(32, 39, 36, 2.5), ink);
}

void OsdLetters(QPainter& painter, const QColor& ink)
{
    painter.setPen(ink);
    painter.setFont(Font("DejaVu Serif", 24, QFont::Bold));
    FitText(painter, QRectF(20, 6, 60, 34), "OSD");
}

void Sliders(QPainter& painter, const QColor& ink)
{
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    // These are the vertical centres of the knobs on the three tracks at x 38, 50 and 62.
    const qreal knobs[] = {16, 28, 20};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 38 + 12 * i;
        painter.drawLine(QPointF(x, 7), QPointF(x, 40));
        painter.fillRect(QRectF(x - 4, knobs[i] - 3, 8, 6), ink);
    }
}

// An 8-bit copy of `image` whose colour table has exactly `colours` entries:
// the image's own colours first, then field shades.
QImage Indexed(const QImage& image, int colours)
{
    QVector<QRgb> table;
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque so that each table entry is a whole colour and equal
            // colours are counted once.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            if (!seen.contains(pixel)) {
                seen.insert(pixel);
                table.append(pixel);
            }
        }
    }
    // Exceeding the table size ends the program with status 1, which leaves no colour to be
    // dropped silently.
    if (table.size() > colours) {
        std::fprintf(stderr, "a tab face has %lld colours, more than %d\n", static_cast<long long>(table.size()),
                     colours);
        std::exit(1);
    }
    for (int shade = 0; table.size() < colours; ++shade) {
        // The padding adds `shade % 64` to each charcoal channel: shade 0 is charcoal itself and
        // shade 5 is (51, 54, 59). The loop stops once the table holds exactly `colours` entries.
        table.append(qRgb(46 + shade % 64, 49 + shade % 64, 54 + shade % 64));
    }
    // Every colour in the image is in the table and dithering is avoided, so each pixel keeps its
    // exact colour in the 8-bit copy.
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

// The icon, drawn at 128 pixels and scaled to `size`.
QImage Icon(int size = 128)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // All coordinates below use a 128-unit square; for size 16, the factor 0.125 shrinks them to
    // fit.
    painter.scale(size / 128.0, size / 128.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLogoBlue);
    painter.drawRoundedRect(QRectF(4, 4, 120, 120), 24, 24);
    Logo(painter, QRectF(22, 26, 84, 84), Qt::white);
    painter.setBrush(QColor(36, 38, 42));
    // A dark tag with the word USB overlaps the top right corner of the blue square.
    painter.drawRoundedRect(QRectF(80, 10, 38, 18), 4, 4);
    painter.setPen(Qt::white);
    painter.setFont(Font("DejaVu Sans", 11, QFont::Bold));
    painter.drawText(QRectF(80, 10, 38, 18), Qt::AlignCenter, "USB");
    return image;
}

bool Save(const QImage& image, const QDir& dir, const QString& name)
{
    // On failure the full path is printed, and false stops the && chains in main.
    if (!image.save(dir.filePath(name))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The application object comes first because font and text drawing need it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnel_artwork <resources directory>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    QDir skin(resources.filePath("skin"));
    // The skin folder is created inside the resources directory only when it is missing, and
    // failing to create it ends with status 1.
    if (!skin.exists() && !resources.mkpath("skin")) {
        return 1;
    }
    struct Tab {
        int normalId;
        QString label;
        Drawing icon;
    };
    const Tab tabs[] = {
        {144, "STATUS", SpeechBubble},       {146, "SCALING / OUTPUT", Cable}, {148, "AUDIO SETTINGS", AudioBars},
        {150, "STATUS DISPLAY", OsdLetters}, {152, "FUNC", Sliders},
    };
    bool ok = Save(MainSkin(), skin, "129.bmp") && Save(PanelSkin(), skin, "160.bmp") &&
              Save(FadingLine(590, 500, 9, 7, 586), skin, "163.bmp") &&
              Save(FadingLine(513, 15, 7, 5, 512), skin, "164.bmp");
    for (const Tab& tab : tabs) {
        QImage normal = TabFace(kTabGrey, tab.label, tab.icon);
        QImage selected = TabFace(kTabBlue, tab.label, tab.icon);
        // Only the FUNC tab (id 152) is stored as 8-bit: the normal face with 143 colours and the
        // selected face with 256.
        if (tab.normalId == 152) {
            normal = Indexed(normal, 143);
            selected = Indexed(selected, 256);
        }
        // The selected face takes the next id, so 144 pairs with 145 and 152 with 153.
        ok = ok && Save(normal, skin, QString("%1.bmp").arg(tab.normalId)) &&
             Save(selected, skin, QString("%1.bmp").arg(tab.normalId + 1));
    }
    ok = ok && Save(Icon(), resources, "icon_128.png");
    // The other sizes a desktop looks for.
    QDir icons(resources.filePath("icons"));
    if (!icons.exists() && !resources.mkpath("icons")) {
        return 1;
    }
    // These PNGs are drawn again at each size rather than scaled from the 128-pixel image.
    for (const int size : {16, 24, 32, 48, 64, 256}) {
        ok = ok && Save(Icon(size), icons, QString("varnel_%1.png").arg(size));
    }
    // Any failed write gives status 1, even though the later files were skipped.
    return ok ? 0 : 1;
}
