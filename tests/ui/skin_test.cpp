/*
 * Checks the skin's bitmap resources and the helpers that draw with them. ReadHeader parses the
 * BMP header by hand, so each image's size, depth, compression and palette count are compared with
 * a table. Other tests compare LoadSkinImage with Qt's own decoder, sample known pixels of the tab
 * faces and the page, line and panel skins, and check two behaviours of PaintSkinBackground: its
 * stretching and its unknown-id case. The last tests check ApplyCtlColor's page and panel rules.
 */
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QSlider>
#include <QPushButton>
#include <QtEndian>

#include <gtest/gtest.h>

#include "controls/skin_background.h"
#include "controls/skin_colors.h"
#include "controls/skin_palette.h"
#include "resources/resource_ids.h"

namespace varnel {
namespace {

// Holds only the header fields the tests compare, widened to int.
struct BitmapHeader {
    int width;
    int height;  // positive: rows stored bottom-up
    int bitsPerPixel;
    int compression;
    int coloursUsed;
};

// The first 54 bytes hold the 14-byte file header and the 40-byte info header. Width is at offset
// 18, height at 22, bit count at 28, compression at 30 and colours used at 46, all little-endian.
// Open and signature failures are recorded with EXPECT rather than ending the test.
BitmapHeader ReadHeader(int id)
{
    QFile file(SkinImagePath(id));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << id;
    const QByteArray bytes = file.read(54);
    EXPECT_EQ(bytes.left(2), "BM");
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    return {qFromLittleEndian<qint32>(data + 18), qFromLittleEndian<qint32>(data + 22),
            qFromLittleEndian<quint16>(data + 28), static_cast<int>(qFromLittleEndian<quint32>(data + 30)),
            static_cast<int>(qFromLittleEndian<quint32>(data + 46))};
}

// Every listed image must have its width, height and bit depth, and compression 0. The two 8-bit
// images are paletted, using 143 and 256 colours.
TEST(SkinImages, HaveTheirSizesAndDepths)
{
    const struct {
        int id;
        int width;
        int height;
        int bits;
    } images[] = {
        {129, 800, 611, 24}, {144, 100, 65, 24},  {145, 100, 65, 24},  {146, 100, 65, 24}, {147, 100, 65, 24},
        {148, 100, 65, 24},  {149, 100, 65, 24},  {150, 100, 65, 24},  {151, 100, 65, 24}, {152, 100, 65, 8},
        {153, 100, 65, 8},   {160, 590, 500, 24}, {163, 590, 500, 24}, {164, 513, 15, 24},
    };
    for (const auto& image : images) {
        const BitmapHeader header = ReadHeader(image.id);
        EXPECT_EQ(header.width, image.width) << image.id;
        EXPECT_EQ(header.height, image.height) << image.id;
        EXPECT_EQ(header.bitsPerPixel, image.bits) << image.id;
        EXPECT_EQ(header.compression, 0) << image.id;
    }
    EXPECT_EQ(ReadHeader(152).coloursUsed, 143);
    EXPECT_EQ(ReadHeader(153).coloursUsed, 256);
    const QImage icon(":/icon_128.png");
    EXPECT_EQ(icon.size(), QSize(128, 128));
    EXPECT_TRUE(icon.hasAlphaChannel());
}

TEST(SkinImages, TabFacesAreOpaqueCharcoalWithGreyOrBlueDrawing)
{
    // Ids run from kTabStatus through the selected face of kTabFunction. Each face is 100 by 65
    // with a charcoal corner and no pure black, and must contain grey ink on even ids and blue ink
    // on odd ids.
    for (int id = resource::kTabStatus; id <= resource::SelectedTab(resource::kTabFunction); ++id) {
        const QImage face = LoadSkinImage(id).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(face.size(), QSize(100, 65)) << id;
        EXPECT_EQ(QColor(face.pixel(0, 0)), QColor(SkinCharcoal)) << id;
        bool drawn = false;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                const QRgb pixel = face.pixel(x, y);
                // The mask drops the alpha byte, so only the RGB part is compared with black.
                ASSERT_NE(pixel & 0xFFFFFF, 0u) << "pure black in " << id << " at " << x << "," << y;
                const QRgb ink = id % 2 == 0 ? qRgb(71, 76, 82) : qRgb(1, 139, 212);
                drawn = drawn || pixel == ink;
            }
        }
        EXPECT_TRUE(drawn) << id;
    }
}

TEST(SkinImages, PageAndPanelSkins)
{
    const QImage page = LoadSkinImage(resource::kPageSkin);
    // The line's white centre sits on row 9, with charcoal one row above it and at the left edge.
    EXPECT_EQ(QColor(page.pixel(296, 9)), QColor(255, 255, 255));  // the line's centre
    EXPECT_EQ(QColor(page.pixel(6, 9)), QColor(SkinCharcoal));
    EXPECT_EQ(QColor(page.pixel(296, 8)), QColor(SkinCharcoal));
    const QImage line = LoadSkinImage(resource::kLine);
    EXPECT_GT(QColor(line.pixel(258, 7)).red(), 200);
    const QImage panel = LoadSkinImage(resource::kPanelSkin);
    bool words = false;
    // The block of rows 305 to 320 and columns 221 to 429 must hold at least one non-charcoal
    // pixel.
    for (int y = 305; y <= 320; ++y) {
        for (int x = 221; x <= 429; ++x) {
            words = words || panel.pixel(x, y) != SkinCharcoal;
        }
    }
    EXPECT_TRUE(words);
    EXPECT_EQ(QColor(panel.pixel(100, 100)), QColor(SkinCharcoal));
}

TEST(SkinImages, LoadedInPlaceAsTheImageReaderDecodesThem)
{
    // For each id, the in-place view converted to RGB32 must be non-null and equal to what QImage
    // decodes from the same file. A buffer that starts with "BM" but is too short must give a null
    // image.
    for (int id : {129, 144, 152, 153, 160, 163, 164}) {
        const QImage viewed = LoadSkinImage(id).convertToFormat(QImage::Format_RGB32);
        const QImage decoded = QImage(SkinImagePath(id)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(viewed.isNull()) << id;
        EXPECT_EQ(viewed, decoded) << id;
    }
    const QByteArray notABitmap("BM but not a bitmap at all, too short to hold one");
    EXPECT_TRUE(ViewBitmap(reinterpret_cast<const uchar*>(notABitmap.constData()), notABitmap.size()).isNull());
}

// The 500 by 360 red target matches the widget, so a stretched skin leaves charcoal at both
// corners. An unknown id must draw nothing, leaving the target red.
TEST(PaintSkinBackground, StretchesTheImageOverTheWidget)
{
    QWidget page;
    page.resize(500, 360);
    QImage target(page.size(), QImage::Format_RGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    EXPECT_TRUE(PaintSkinBackground(painter, page, resource::kPageSkin));
    painter.end();
    EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(SkinCharcoal));
    EXPECT_EQ(QColor(target.pixel(499, 359)), QColor(SkinCharcoal));
    // Row 9 of 500 shrinks to row 6 of 360; the centre of the line stays light.
    EXPECT_GT(QColor(target.pixel(250, 6)).red(), 200);

    QImage untouched(10, 10, QImage::Format_RGB32);
    untouched.fill(Qt::red);
    QPainter other(&untouched);
    EXPECT_TRUE(PaintSkinBackground(other, page, 9999));  // no such image: nothing drawn, still true
    other.end();
    EXPECT_EQ(QColor(untouched.pixel(5, 5)), QColor(Qt::red));
}

// The page rule colours by kind as well as class. Editable edits and lists get ink on white, while
// a read-only edit gets grey on charcoal; labels get grey text and the slider a charcoal window.
TEST(CtlColor, PageRuleColoursByKind)
{
    QWidget page;
    auto* edit = new QLineEdit(&page);
    auto* readOnly = new QLineEdit(&page);
    readOnly->setReadOnly(true);
    auto* label = new QLabel("Output Format", &page);
    auto* list = new QComboBox(&page);
    auto* slider = new QSlider(Qt::Horizontal, &page);
    ApplyCtlColor(page, SkinPageCtlColor);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(SkinInk));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(SkinWhite));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(SkinInk));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(SkinWhite));
    EXPECT_EQ(readOnly->palette().color(QPalette::Text), QColor(SkinGrey));
    EXPECT_EQ(readOnly->palette().color(QPalette::Base), QColor(SkinCharcoal));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(SkinGrey));
    EXPECT_EQ(slider->palette().color(QPalette::Window), QColor(SkinCharcoal));
}

// The panel rule gives buttons a charcoal button colour and leaves a label's window colour exactly
// as it was before.
TEST(CtlColor, PanelRuleGivesButtonsTheField)
{
    QWidget panel;
    auto* button = new QPushButton("A1", &panel);
    auto* label = new QLabel("x", &panel);
    const QColor labelBefore = label->palette().color(QPalette::Window);
    ApplyCtlColor(panel, SkinPanelCtlColor);
    EXPECT_EQ(button->palette().color(QPalette::Button), QColor(SkinCharcoal));
    EXPECT_EQ(label->palette().color(QPalette::Window), labelBefore);
}

}  // namespace
}  // namespace varnel
