#include "PixelText.h"
#include "Tools.h"
#include "Transforms.h"
#include "WindowFixture.h"

#include <QPushButton>
#include <QTest>

namespace {

// A picture in which every pixel differs from every other.
Colour Distinct(int x, int y) { return RGB(x * 8, y * 8, 100); }

void DrawDistinct(Surface& s)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            s.PSet(x, y, Distinct(x, y));
}

class Transforms : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        DrawDistinct(Image());
        form->RefreshGrid();
    }
};

} // namespace

TEST_F(Transforms, EachShiftButtonMovesOnePixelAndWhitensWhatItLeaves)
{
    struct Case {
        int index;
        int dx, dy; // where the old pixel (x, y) now stands: (x + dx, y + dy)
    };
    const Case cases[] = {{0, 1, 0}, {1, -1, 0}, {2, 0, -1}, {3, 0, 1}, {4, -1, -1}, {5, 1, -1}, {6, -1, 1}, {7, 1, 1}};
    for (const Case& c : cases) {
        DrawDistinct(Image());
        form->cmdShift_Click(c.index);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int fromX = x - c.dx, fromY = y - c.dy;
                const bool vacated = fromX < 0 || fromX > 31 || fromY < 0 || fromY > 31;
                ASSERT_EQ(Image().Point(x, y), vacated ? White : Distinct(fromX, fromY))
                    << "button " << c.index << " at " << x << "," << y;
            }
        ExpectGridShowsImage();
    }
}

TEST_F(Transforms, ThirtyTwoShiftsLeaveOnlyWhiteWhateverTheColoursAround)
{
    form->LeftColor->SetBackColor(RGB(1, 2, 3));
    form->RightColor->SetBackColor(RGB(4, 5, 6));
    for (int index = 0; index < 4; ++index) {
        DrawDistinct(Image());
        for (int i = 0; i < 31; ++i)
            form->cmdShift_Click(index);
        EXPECT_NE(Image().Image(), WhiteSurface(32, 32).Image()) << index; // nothing carried round the edge yet
        form->cmdShift_Click(index);
        EXPECT_EQ(Image().Image(), WhiteSurface(32, 32).Image()) << index;
    }
}

TEST_F(Transforms, FlipsAndTheTransposeMoveEveryPixelAndUndoThemselves)
{
    struct Case {
        void (frmMain::*click)();
        int (*toX)(int, int);
        int (*toY)(int, int);
    };
    const Case cases[] = {
        {&frmMain::cmdFlipH_Click, [](int x, int) { return 31 - x; }, [](int, int y) { return y; }},
        {&frmMain::cmdFlipV_Click, [](int x, int) { return x; }, [](int, int y) { return 31 - y; }},
        {&frmMain::cmdRotate_Click, [](int, int y) { return y; }, [](int x, int) { return x; }},
    };
    for (const Case& c : cases) {
        DrawDistinct(Image());
        const QImage before = Image().Image();
        (form.get()->*c.click)();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(Image().Point(c.toX(x, y), c.toY(x, y)), Distinct(x, y)) << x << "," << y;
        ExpectGridShowsImage();
        (form.get()->*c.click)();
        EXPECT_EQ(Image().Image(), before);
    }
}

TEST_F(Transforms, RotarIsATransposeNotAQuarterTurn)
{
    Image().FilledBox(0, 0, 31, 31, White);
    Image().PSet(5, 0, RGB(255, 0, 0));
    Image().PSet(31, 0, RGB(0, 0, 255));
    form->cmdRotate_Click();
    EXPECT_EQ(Image().Point(0, 5), RGB(255, 0, 0));
    EXPECT_EQ(Image().Point(0, 31), RGB(0, 0, 255));
    // An image symmetric about the main diagonal stays as it is.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            Image().PSet(x, y, RGB(x + y, x * y % 256, std::abs(x - y)));
    const QImage symmetric = Image().Image();
    form->cmdRotate_Click();
    EXPECT_EQ(Image().Image(), symmetric);
}

TEST_F(Transforms, ClearFillsWithTheColourOfTheButtonThatWentDown)
{
    form->LeftColor->SetBackColor(RGB(255, 0, 0));
    struct Case {
        Qt::MouseButton button;
        Colour expected;
    };
    const Case cases[] = {{Qt::LeftButton, RGB(255, 0, 0)}, {Qt::RightButton, ResolveColour(SystemColour(9))},
                          {Qt::MiddleButton, ResolveColour(SystemColour(9))}};
    for (const Case& c : cases) {
        DrawDistinct(Image());
        // On the press, before any release.
        SendMouse(form->cmdClear, QEvent::MouseButtonPress, c.button, QPoint(5, 5), c.button);
        EXPECT_EQ(Image().Image(), [&] {
            Surface s = WhiteSurface(32, 32);
            s.FilledBox(0, 0, 31, 31, c.expected);
            return s.Image();
        }());
        SendMouse(form->cmdClear, QEvent::MouseButtonRelease, c.button, QPoint(5, 5));
        ExpectGridShowsImage();
    }
}

TEST_F(Transforms, TheClearButtonsAccessKeyAndSpaceClearNothing)
{
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QImage before = Image().Image();
    QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier);
    form->cmdClear->setFocus();
    QTest::keyClick(form->cmdClear, Qt::Key_Space);
    QTest::qWait(300); // the access key's click comes after its animation
    EXPECT_EQ(Image().Image(), before);
}

TEST_F(Transforms, WorkTheSameInPasteModeAndTouchNoToolOrButton)
{
    form->picModeSel_Click(ToolCapture);
    form->grid_MouseDown(1, 0, 0, 0);
    form->grid_MouseUp(1, 0, 0, 0);
    form->cmdCopy_Click();
    form->cmdPaste_Click();
    const auto state = [this] {
        return std::tuple(form->Tool, form->Clip.ClipLeft, form->Clip.ClipRight, form->cmdCopy->isEnabled(),
                          form->cmdCut->isEnabled(), form->cmdPaste->isEnabled(), form->shCapture->isHidden());
    };
    const auto before = state();
    form->cmdShift_Click(7);
    form->cmdFlipH_Click();
    form->cmdFlipV_Click();
    form->cmdRotate_Click();
    form->cmdClear_MouseDown(1);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(form->Tool, ToolPaste);
}
