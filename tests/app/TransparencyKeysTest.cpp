// Transparency in the window: T and Shift+T give a button the transparent
// paint, the eyedropper takes it, X swaps it, "&Limpiar" clears to it, and
// Ctrl+T shows what is not opaque over a checker and back.
#include "ShownWindowFixture.h"
#include "Transparency.h"

#include <QCursor>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

class TransparencyKeys : public ShownWindowFixture {
protected:
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(form->grid, key, modifiers); }
    void PointAtCell(int x, int y) const
    {
        const int b = form->grid->BorderWidth();
        QCursor::setPos(form->grid->mapToGlobal(QPoint(b + x * 10 + 5, b + y * 10 + 5)));
    }
    // Every pixel of a button's box is a square of the checker.
    static bool ShowsChecker(const PictureBox* box)
    {
        const QImage& pixels = box->Drawing().Pixels();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.pixel(x, y) != CheckerAt(x, y, Surface::CheckerSide))
                    return false;
        return true;
    }
    // The icon as painted on the screen, inside its border.
    QImage IconOnScreen() const
    {
        const int b = form->Ikon->BorderWidth();
        return form->Ikon->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(b, b, 32, 32);
    }
    // A red pixel at half opacity at (5, 5), as a file or the clipboard brings it.
    void PutHalfRed()
    {
        QImage picture(6, 6, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(5, 5, qRgba(255, 0, 0, 128));
        Image().SetPicture(picture);
        form->RefreshGrid();
    }
};

} // namespace

TEST_F(TransparencyKeys, TAndShiftTGiveTheButtonsTheTransparentPaintWhichShowsAsACheckerAndIsNamed)
{
    const QString left = form->LeftColor->accessibleName(), right = form->RightColor->accessibleName();
    Press(Qt::Key_T);
    EXPECT_EQ(form->LeftColor->BackColor(), Paint::Transparent());
    EXPECT_TRUE(ShowsChecker(form->LeftColor));
    EXPECT_EQ(form->LeftColor->accessibleName(), left + QStringLiteral(": Transparente"));
    EXPECT_EQ(form->RightColor->BackColor(), TitleBarTextColour);
    Press(Qt::Key_T, Qt::ShiftModifier);
    EXPECT_EQ(form->RightColor->BackColor(), Paint::Transparent());
    EXPECT_EQ(form->RightColor->accessibleName(), right + QStringLiteral(": Transparente"));

    // X swaps it like a colour; a swatch gives a colour again.
    form->Color_MouseDown(12, 1);
    Press(Qt::Key_X);
    EXPECT_EQ(form->LeftColor->BackColor(), Paint::Transparent());
    EXPECT_EQ(form->RightColor->BackColor(), QBColor(12));
    EXPECT_EQ(form->RightColor->accessibleName(), right);
    form->Color_MouseDown(9, 1);
    EXPECT_EQ(form->LeftColor->BackColor(), QBColor(9));
    EXPECT_EQ(form->LeftColor->accessibleName(), left);

    // Mid-stroke it acts, as the eyedropper does; the image has no step from it.
    form->grid_MouseDown(1, 0, Centre(3), Centre(3));
    Press(Qt::Key_T);
    form->grid_MouseMove(1, 0, Centre(4), Centre(3));
    form->grid_MouseUp(1, 0, Centre(4), Centre(3));
    EXPECT_EQ(Image().Point(3, 3), QBColor(9));
    EXPECT_EQ(qAlpha(*Image().Pixel(4, 3)), 0);

    // In the text box it is a letter.
    form->txtAlpha->setFocus();
    form->txtAlpha->clear();
    QTest::keyClick(form->txtAlpha, Qt::Key_T);
    QTest::keyClick(form->txtAlpha, 'T', Qt::ShiftModifier);
    EXPECT_EQ(form->txtAlpha->text(), QStringLiteral("tT"));
}

TEST_F(TransparencyKeys, EveryToolPaintsTransparentAndTheClearButtonClearsToTheBlankIcon)
{
    const QImage blank = Image().Image();
    PaintDistinct();
    Press(Qt::Key_T);
    // The pencil: the cell shows the back colour, as a blank cell does.
    form->grid_MouseMove(0, 0, Centre(2), Centre(2));
    form->grid_MouseDown(1, 0, Centre(2), Centre(2));
    form->grid_MouseUp(1, 0, Centre(2), Centre(2));
    EXPECT_EQ(qAlpha(*Image().Pixel(2, 2)), 0);
    // A filled rectangle in the right button's transparent paint.
    Press(Qt::Key_T, Qt::ShiftModifier);
    form->picModeSel_Click(ToolFilledRectangle);
    DragCells(2, 5, 5, 8, 6);
    for (int y = 5; y <= 6; ++y)
        for (int x = 5; x <= 8; ++x)
            EXPECT_EQ(qAlpha(*Image().Pixel(x, y)), 0) << x << "," << y;
    EXPECT_EQ(qAlpha(*Image().Pixel(9, 6)), 255);
    ExpectGridShowsImage();

    SendMouse(form->cmdClear, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), Qt::LeftButton);
    SendMouse(form->cmdClear, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(Image().Image(), blank);
    ExpectGridShowsImage();
}

TEST_F(TransparencyKeys, TheEyedropperGivesThePixelsColourWithItsOpacity)
{
    PutHalfRed();
    Image().PSet(7, 7, RGB(0, 0, 200));
    PointAtCell(0, 0); // blank
    Press(Qt::Key_I);
    EXPECT_EQ(form->LeftColor->BackColor(), Paint::Transparent());
    PointAtCell(5, 5); // half-transparent red
    Press(Qt::Key_I, Qt::ShiftModifier);
    EXPECT_EQ(form->RightColor->BackColor(), Paint::Of(RGB(255, 0, 0), 128));
    PointAtCell(7, 7);
    Press(Qt::Key_I);
    EXPECT_EQ(form->LeftColor->BackColor(), RGB(0, 0, 200));
    // The transparent paint taken paints the blank ground's own pixel: the
    // fill of a blank icon with it leaves it as it was.
    Press(Qt::Key_T);
    const QImage before = Image().Image();
    form->picModeSel_Click(ToolFill);
    DragCells(1, 20, 20, 20, 20);
    EXPECT_EQ(Image().Image(), before);
}

TEST_F(TransparencyKeys, CtrlTShowsWhatIsNotOpaqueOverACheckerAndAgainAsTheDesignShowsIt)
{
    PutHalfRed();
    Image().PSet(7, 7, RGB(0, 0, 200));
    form->RefreshGrid();
    const QImage grid = form->grid->Drawing().Image();
    const QImage icon = IconOnScreen();
    const QRgb back = ToQRgb(Image().BackColor());
    EXPECT_EQ(icon.pixel(0, 0), back);
    EXPECT_EQ(icon.pixel(5, 5), Over(qRgba(255, 0, 0, 128), back));
    EXPECT_FALSE(form->ShowsTransparency());

    Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(form->ShowsTransparency());
    const Surface& cells = form->grid->Drawing();
    // A blank cell: the two greys, a square each; the lines stay.
    EXPECT_EQ(cells.Pixels().pixel(1 + 2, 1 + 2), CheckerLight);
    EXPECT_EQ(cells.Pixels().pixel(1 + 7, 1 + 2), CheckerDark);
    EXPECT_EQ(cells.Pixels().pixel(0, 5), qRgb(0, 0, 0));
    EXPECT_EQ(cells.Pixels().pixel(50 + 2, 50 + 2), Over(qRgba(255, 0, 0, 128), CheckerLight));
    EXPECT_EQ(cells.Pixels().pixel(70 + 5, 70 + 5), ToQRgb(RGB(0, 0, 200)));
    const QImage checkered = IconOnScreen();
    EXPECT_EQ(checkered.pixel(0, 0), CheckerLight);
    EXPECT_EQ(checkered.pixel(4, 0), CheckerDark);
    EXPECT_EQ(checkered.pixel(5, 5), Over(qRgba(255, 0, 0, 128), CheckerLight));
    EXPECT_EQ(checkered.pixel(7, 7), ToQRgb(RGB(0, 0, 200)));
    // The pencil in the transparent paint leaves a checkered cell.
    Press(Qt::Key_T);
    form->grid_MouseMove(0, 0, Centre(7), Centre(7));
    form->grid_MouseDown(1, 0, Centre(7), Centre(7));
    form->grid_MouseUp(1, 0, Centre(7), Centre(7));
    EXPECT_EQ(cells.Pixels().pixel(70 + 2, 70 + 2), CheckerLight);
    form->Color_MouseDown(9, 1);
    form->grid_MouseDown(1, 0, Centre(7), Centre(7));
    form->grid_MouseUp(1, 0, Centre(7), Centre(7));

    Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(form->ShowsTransparency());
    Image().PSet(7, 7, RGB(0, 0, 200));
    form->RefreshGrid();
    EXPECT_EQ(form->grid->Drawing().Image(), grid);
    EXPECT_EQ(IconOnScreen(), icon);
    EXPECT_EQ(form->cmdGrid->text(), QStringLiteral("&Reja No"));
}
