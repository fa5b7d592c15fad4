#include "PixelText.h"
#include "Tools.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class Clip : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        PaintDistinct();
        form->picModeSel_Click(ToolCapture);
    }
    Surface& Cap() { return form->picCap->Drawing(); }
    // Frames from one twip position to another with any button, then copies.
    void CaptureAndCopy(double x1, double y1, double x2, double y2, int button = 1)
    {
        form->grid_MouseDown(button, 0, x1, y1);
        form->grid_MouseMove(button, 0, x2, y2);
        form->grid_MouseUp(button, 0, x2, y2);
        form->cmdCopy_Click();
    }
    std::array<int, 4> ClipValues() const
    {
        return {form->Clip.ClipLeft, form->Clip.ClipTop, form->Clip.ClipRight, form->Clip.ClipBottom};
    }
    // The clip box holds the clip from the image's (left, top) in its corner and its back colour elsewhere.
    void ExpectCapHolds(int left, int top, int w, int h)
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool inClip = x < w && y < h && left + x >= 0 && left + x < 32 && top + y >= 0 && top + y < 32;
                ASSERT_EQ(Cap().Point(x, y), inClip ? Distinct(left + x, top + y) : ResolveColour(SystemColour(9)))
                    << x << "," << y;
            }
    }
    void Release(double x, double y)
    {
        form->grid_MouseDown(1, 0, x, y);
        form->grid_MouseUp(1, 0, x, y);
    }
};

} // namespace

TEST_F(Clip, ADragInAnyDirectionFramesTheSameCells)
{
    // From inside cell (2, 3) to inside cell (5, 4), and back the other ways.
    const double ax = 2 * 150 + 20, ay = 3 * 150 + 100, bx = 5 * 150 + 140, by = 4 * 150 + 5;
    struct Case {
        double x1, y1, x2, y2;
        int button;
    };
    const Case cases[] = {{ax, ay, bx, by, 1}, {bx, by, ax, ay, 1}, {bx, ay, ax, by, 2}, {ax, by, bx, ay, 4}};
    for (const Case& c : cases) {
        CaptureAndCopy(c.x1, c.y1, c.x2, c.y2, c.button);
        EXPECT_EQ(ClipValues(), (std::array{2, 3, 5, 4}));
        EXPECT_EQ(form->shCapture->Left(), ax);
        EXPECT_EQ(form->shCapture->Width(), bx - ax);
        ExpectCapHolds(2, 3, 4, 2);
        form->picModeSel_Click(ToolCapture);
    }
    // The image and the grid are not changed by a copy.
    EXPECT_EQ(Image().Point(2, 3), Distinct(2, 3));
}

TEST_F(Clip, TheFramesCornersAreRoundedAsSums)
{
    // Ending on the left edge of column 5 takes column 5.
    CaptureAndCopy(2 * 150 + 10, 10, 750, 140);
    EXPECT_EQ(form->Clip.ClipRight, 5);
    // 149.6 + 0.4 rounds to 150 as a sum, though neither part does.
    form->picModeSel_Click(ToolCapture);
    CaptureAndCopy(149.6, 0, 149.6 + 0.4, 0);
    EXPECT_EQ(form->Clip.ClipLeft, 1);
}

TEST_F(Clip, AClickWithNoMoveCopiesTheFrameWhereItLastStood)
{
    form->grid_MouseDown(1, 0, 100, 100);
    EXPECT_FALSE(form->shCapture->isHidden());
    form->grid_MouseUp(1, 0, 100, 100);
    form->cmdCopy_Click();
    EXPECT_EQ(ClipValues(), (std::array{14, 10, 16, 13})); // the designed frame, 3 × 4
    ExpectCapHolds(14, 10, 3, 4);

    // After a paste the frame is 0 × 0 at its old corner: a 1 × 1 clip.
    form->cmdPaste_Click();
    Release(Centre(0), Centre(0));
    form->picModeSel_Click(ToolCapture);
    form->grid_MouseDown(1, 0, 100, 100);
    form->grid_MouseUp(1, 0, 100, 100);
    form->cmdCopy_Click();
    EXPECT_EQ(ClipValues(), (std::array{14, 10, 14, 10}));
}

TEST_F(Clip, PasteStampsAtTheReleaseCellAndCutsOffAtTheEdges)
{
    CaptureAndCopy(Centre(4), Centre(4), Centre(7), Centre(7)); // 4 × 4 from (4, 4)
    form->cmdPaste_Click();
    EXPECT_EQ(form->Tool, ToolPaste);
    struct Case {
        double x, y;
        int px, py;
    };
    const Case cases[] = {{Centre(30), Centre(30), 30, 30},
                          {-195, Centre(10), -1, 10},
                          {-105, Centre(20), 0, 20},
                          {Centre(10), -4000, 10, -27},
                          {1e6, 1e6, 6666, 6666}};
    for (const Case& c : cases) {
        std::vector<Colour> before;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                before.push_back(Image().Point(x, y));
        Release(c.x, c.y);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int dx = x - c.px, dy = y - c.py;
                const bool stamped = dx >= 0 && dx < 4 && dy >= 0 && dy < 4;
                ASSERT_EQ(Image().Point(x, y), stamped ? Distinct(4 + dx, 4 + dy) : before[y * 32 + x])
                    << c.x << " at " << x << "," << y;
            }
        EXPECT_TRUE(form->shCapture->isHidden());
        EXPECT_EQ(form->shCapture->Width(), 0);
        EXPECT_EQ(form->Tool, ToolPaste); // every release stamps again
    }
    EXPECT_EQ(form->grid->Drawing().Point(Centre(31), Centre(31)), Distinct(5, 5));
}

TEST_F(Clip, CutWhitensTheClipAndAPastePutsItBackElsewhere)
{
    form->grid_MouseDown(1, 0, Centre(1), Centre(1));
    form->grid_MouseMove(1, 0, Centre(3), Centre(2));
    form->grid_MouseUp(1, 0, Centre(3), Centre(2));
    form->cmdCut_Click();
    ExpectCapHolds(1, 1, 3, 2);
    EXPECT_EQ(ReadText(Image(), 1, 1, 3, 2), (std::vector<std::string>{"...", "..."}));
    EXPECT_EQ(form->grid->Drawing().Point(Centre(2), Centre(2)), White);
    form->cmdPaste_Click();
    Release(Centre(20), Centre(20));
    Release(Centre(10), Centre(25));
    for (auto [x, y] : {std::pair{20, 20}, {10, 25}})
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_EQ(Image().Point(x + dx, y + dy), Distinct(1 + dx, 1 + dy));
    EXPECT_EQ(Image().Point(2, 2), White); // the cut area stays white
}

TEST_F(Clip, AFrameBeyondTheGridCopiesWhatLiesInsideAndNothingElse)
{
    CaptureAndCopy(-600, -300, Centre(2), Centre(1)); // columns -4..2, rows -2..1
    EXPECT_EQ(ClipValues(), (std::array{-4, -2, 2, 1}));
    ExpectCapHolds(-4, -2, 7, 4);
    CaptureAndCopy(Centre(30), Centre(30), 40000, 40000); // far wider than the clip box
    ExpectCapHolds(30, 30, 237, 237);
    form->cmdPaste_Click();
    Release(Centre(0), Centre(0));
    EXPECT_EQ(Image().Point(0, 0), Distinct(30, 30));
    EXPECT_EQ(Image().Point(1, 1), Distinct(31, 31));
    EXPECT_EQ(Image().Point(2, 2), ResolveColour(SystemColour(9)));
}

TEST_F(Clip, TheButtonsFrameAndToolFollowTheirStateTable)
{
    auto state = [this] {
        return std::tuple(form->cmdCopy->isEnabled(), form->cmdCut->isEnabled(), form->cmdPaste->isEnabled(),
                          !form->shCapture->isHidden(), int(form->Tool));
    };
    using S = decltype(state());
    EXPECT_EQ(state(), S(false, false, false, false, ToolCapture));
    form->grid_MouseDown(2, 0, 300, 300);
    EXPECT_EQ(state(), S(false, false, false, true, ToolCapture));
    form->grid_MouseMove(2, 0, 900, 900);
    form->grid_MouseUp(2, 0, 900, 900);
    EXPECT_EQ(state(), S(true, true, false, true, ToolCapture));
    form->cmdCopy_Click();
    EXPECT_EQ(state(), S(false, false, true, false, ToolCapture));
    // A second drag enables copy and cut beside paste; paste then keeps the frame until the first stamp.
    form->grid_MouseDown(1, 0, 300, 300);
    form->grid_MouseMove(1, 0, 600, 600);
    form->grid_MouseUp(1, 0, 600, 600);
    EXPECT_EQ(state(), S(true, true, true, true, ToolCapture));
    const QString toolName = Panel(1);
    form->cmdPaste_Click();
    EXPECT_EQ(state(), S(false, false, true, true, ToolPaste));
    EXPECT_EQ(Panel(1), toolName);
    EXPECT_EQ(form->picMode->Picture().size(), QSize(16, 15));
    Release(Centre(5), Centre(5));
    EXPECT_EQ(state(), S(false, false, true, false, ToolPaste));
    // In paste mode moves and presses do nothing to the frame.
    form->grid_MouseDown(1, 0, 0, 0);
    form->grid_MouseMove(1, 0, 3000, 3000);
    EXPECT_EQ(form->shCapture->Width(), 0);
    form->grid_MouseUp(1, 0, 3000, 3000);
    // Focus into the text box picks the text tool and leaves paste mode.
    form->txtAlpha_GotFocus();
    EXPECT_EQ(state(), S(false, false, false, false, ToolText));
    // Cut follows the same table as copy.
    form->picModeSel_Click(ToolCapture);
    Release(100, 100);
    form->cmdCut_Click();
    EXPECT_EQ(state(), S(false, false, true, false, ToolCapture));
}
