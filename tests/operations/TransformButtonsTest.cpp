#include "PixelText.h"
#include "Tools.h"
#include "Transforms.h"
#include "WindowFixture.h"

#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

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

// What each transform does to the pixels is the model's (TransformsTest);
// here each button does exactly that to the image and the grid shows it.
TEST_F(Transforms, EachButtonDoesItsTransformAndTheGridShowsIt)
{
    struct Case {
        const char* name;
        std::function<void(frmMain&)> click;
        std::function<void(Surface&)> transform;
    };
    std::vector<Case> cases = {
        {"flip horizontal", [](frmMain& f) { f.cmdFlipH_Click(); }, FlipHorizontal},
        {"flip vertical", [](frmMain& f) { f.cmdFlipV_Click(); }, FlipVertical},
        {"rotate", [](frmMain& f) { f.cmdRotate_Click(); }, Transpose},
    };
    for (int i = 0; i < 8; ++i)
        cases.push_back({"shift", [i](frmMain& f) { f.cmdShift_Click(i); }, [i](Surface& s) { ShiftByButton(s, i); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawDistinct(Image());
        form->RefreshGrid();
        Surface expected(32, 32, Surface::Scale::Pixels, White, Surface::Channels::ColourAndAlpha);
        expected.SetPixels(Image().Image());
        c.transform(expected);
        ASSERT_NE(expected.Image(), Image().Image());
        c.click(*form);
        EXPECT_EQ(Image().Image(), expected.Image());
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
        EXPECT_NE(Image().Shown(), WhiteSurface(32, 32).Image()) << index; // nothing carried round the edge yet
        form->cmdShift_Click(index);
        EXPECT_EQ(Image().Shown(), WhiteSurface(32, 32).Image()) << index;
    }
}

TEST_F(Transforms, ClearFillsWithTheColourOfTheButtonThatWentDown)
{
    form->LeftColor->SetBackColor(RGB(255, 0, 0));
    struct Case {
        Qt::MouseButton button;
        Colour expected;
    };
    const Case cases[] = {{Qt::LeftButton, RGB(255, 0, 0)},
                          {Qt::RightButton, ResolveColour(SystemColour(9))},
                          {Qt::MiddleButton, ResolveColour(SystemColour(9))}};
    for (const Case& c : cases) {
        DrawDistinct(Image());
        // On the press, before any release.
        SendMouse(form->cmdClear, QEvent::MouseButtonPress, c.button, QPoint(5, 5), c.button);
        EXPECT_EQ(Image().Shown(), [&] {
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
