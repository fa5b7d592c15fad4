#include "Tools.h"
#include "WindowFixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

// The clipboard's pixels are QRgb; ours are Colour values.
Colour FromRgb(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

class Clipboard : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        PaintDistinct();
        QGuiApplication::clipboard()->clear();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    static QImage Offered(const char* type)
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasFormat(QString::fromLatin1(type)))
            return {};
        QImage image;
        image.loadFromData(data->data(QString::fromLatin1(type)));
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(Clipboard, CopyAndCutOfferTheFramedPixelsAsPngAndBmp)
{
    const QImage before = Image().Image();
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        bool cut;
        bool key;
    } cases[] = {
        {"the copy button, 1 x 1", 5, 5, 5, 5, false, false},
        {"Ctrl+C, 7 x 3", 2, 4, 8, 6, false, true},
        {"the cut button, the whole image", 0, 0, 31, 31, true, false},
        {"Ctrl+X, 3 x 9", 20, 10, 22, 18, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image().SetPixels(before);
        form->RefreshGrid();
        QGuiApplication::clipboard()->clear();
        Capture(c.x1, c.y1, c.x2, c.y2);
        Surface original(32, 32, Surface::Scale::Pixels, RGB(255, 255, 255));
        original.SetPixels(before);
        if (c.key)
            QTest::keyClick(form->grid, c.cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        else if (c.cut)
            form->cmdCut->click();
        else
            form->cmdCopy->click();
        const int w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
        QImage png = Offered("image/png");
        ASSERT_FALSE(png.isNull()) << "no PNG offered";
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(FromRgb(png.pixel(x, y)), original.Point(c.x1 + x, c.y1 + y)) << x << "," << y;
        EXPECT_EQ(png.size(), QSize(w, h));
        EXPECT_EQ(Offered("image/bmp"), png);
        // A cut still whitens its region of the image.
        EXPECT_EQ(Image().Point(c.x1, c.y1), c.cut ? RGB(255, 255, 255) : original.Point(c.x1, c.y1));
    }
}

TEST_F(Clipboard, KeysOfCopyAndCutActOnlyWhenTheirButtonsAreEnabled)
{
    const QImage before = Image().Image();
    // Nothing framed: both buttons are disabled.
    ASSERT_FALSE(form->cmdCopy->isEnabled());
    QTest::keyClick(form->grid, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(form->grid, Qt::Key_X, Qt::ControlModifier);
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(offered == nullptr || offered->formats().isEmpty());
    EXPECT_EQ(Image().Image(), before);
}

TEST_F(Clipboard, AnImageComesInAsTheClipAndTheNextReleaseStampsIt)
{
    const QImage start = Image().Image();
    struct Case {
        const char* name;
        QSize size;
        QSize clip;
    } cases[] = {
        {"1 x 1", {1, 1}, {1, 1}},
        {"6 x 4", {6, 4}, {6, 4}},
        {"40 x 35, cut to its top-left 32 x 32", {40, 35}, {32, 32}},
    };
    for (const Case& c : cases)
        for (const bool asPng : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(asPng ? "offered as PNG bytes, as another program does" : "offered as an image object");
            QImage offered(c.size, QImage::Format_ARGB32);
            for (int y = 0; y < c.size.height(); ++y)
                for (int x = 0; x < c.size.width(); ++x)
                    offered.setPixel(x, y, qRgba(255 - x * 5, y * 7, 40, x == 0 && y == 0 ? 0 : 255));
            if (asPng) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                ASSERT_TRUE(offered.save(&buffer, "PNG"));
                auto* data = new QMimeData;
                data->setData(QStringLiteral("text/plain"), "no");
                data->setData(QStringLiteral("image/png"), png);
                QGuiApplication::clipboard()->setMimeData(data);
            } else {
                QGuiApplication::clipboard()->setImage(offered);
            }
            Image().SetPixels(start);
            form->RefreshGrid();
            const QImage before = Image().Image();
            QTest::keyClick(form->Color[5], Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(form->Tool, ToolPaste);
            EXPECT_TRUE(form->cmdPaste->isEnabled());
            EXPECT_FALSE(form->cmdCopy->isEnabled());
            EXPECT_FALSE(form->cmdCut->isEnabled());
            EXPECT_EQ(form->Clip.Width(), c.clip.width());
            EXPECT_EQ(form->Clip.Height(), c.clip.height());
            EXPECT_EQ(Image().Image(), before) << "Ctrl+V alone changes the image";

            form->grid_MouseDown(1, 0, Centre(3), Centre(2));
            form->grid_MouseUp(1, 0, Centre(3), Centre(2));
            const Paint back = form->picCap->Drawing().BackColor();
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const int sx = x - 3, sy = y - 2;
                    Colour want;
                    if (sx >= 0 && sy >= 0 && sx < c.clip.width() && sy < c.clip.height())
                        want = sx == 0 && sy == 0 ? ResolveColour(back) : FromRgb(offered.pixel(sx, sy));
                    else
                        want = FromRgb(before.pixel(x, y));
                    ASSERT_EQ(Image().Point(x, y), want) << x << "," << y;
                }
            ExpectGridShowsImage();
        }
}

TEST_F(Clipboard, TextOrNothingOnTheClipboardChangesNothing)
{
    const QImage before = Image().Image();
    const QImage clipBox = form->picCap->Drawing().Image();
    for (const char* offered : {"text", "nothing", "a damaged PNG"}) {
        SCOPED_TRACE(offered);
        if (offered[0] == 't') {
            QGuiApplication::clipboard()->setText(QStringLiteral("no es una imagen"));
        } else if (offered[0] == 'n') {
            QGuiApplication::clipboard()->clear();
        } else {
            auto* data = new QMimeData;
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x10", 20));
            QGuiApplication::clipboard()->setMimeData(data);
        }
        QTest::keyClick(form->grid, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->Tool, ToolDraw);
        EXPECT_FALSE(form->cmdPaste->isEnabled());
        EXPECT_EQ(form->picCap->Drawing().Image(), clipBox);
        EXPECT_EQ(Image().Image(), before);
    }
}

TEST_F(Clipboard, TheTextBoxKeepsItsOwnCopyCutAndPaste)
{
    form->txtAlpha->setFocus();
    form->txtAlpha->setText(QStringLiteral("hola"));
    form->txtAlpha->selectAll();
    QTest::keyClick(form->txtAlpha, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hola"));
    form->txtAlpha->setCursorPosition(4);
    QTest::keyClick(form->txtAlpha, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->txtAlpha->text(), QStringLiteral("holahola"));
    form->txtAlpha->selectAll();
    QTest::keyClick(form->txtAlpha, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->txtAlpha->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("holahola"));

    // An image on the clipboard does not start paste mode from the text box.
    QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    QTest::keyClick(form->txtAlpha, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Tool, ToolText);
    EXPECT_FALSE(form->cmdPaste->isEnabled());
}
