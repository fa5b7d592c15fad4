/*
 * Drags each tool to positions far beyond the image and checks that the image, the grid, the
 * status text and the overlays all stay in order. The fixture first captures and copies a small
 * black clip through the form, because the paste tests need something to stamp. Each test then
 * whitens the image, so that any pixel that is not white was put there by the tool.
 */
#include "Tools.h"
#include "WindowFixture.h"

#include <QPushButton>
#include <limits>

namespace {

// Pointer positions a drag can reach: the far ends of a large screen, the
// edges of the 16-bit ranges, and values no screen gives.
const std::vector<std::pair<double, double>> FarPoints = {
    {-120000, -120000}, {120000, 120000},
    {-120000, 120000},  {-32850, 32700},
    {32767, -32768},    {-32768 * 150.0, 32767 * 150.0},
    {1e12, -1e12},      {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()},
};

class Limits : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A black 4 × 4 clip to paste, taken before each tool is tried.
        Image().FilledBox(0, 0, 31, 31, Black);
        form->picModeSel_Click(ToolCapture);
        // Both end cells belong to the frame, so cells 2 to 5 give four pixels each way. The copy
        // has to follow the drag that sets the frame.
        Drag(1, Centre(2), Centre(2), Centre(5), Centre(5));
        form->cmdCopy_Click();
    }
};

} // namespace

TEST_F(Limits, EveryToolSurvivesADragToTheFarEnds)
{
    for (int tool = ToolDraw; tool <= ToolPaste; ++tool) {
        for (auto [x, y] : FarPoints) {
            // Paste is entered through its own command; the other tools are picked by their mode.
            if (tool == ToolPaste)
                form->cmdPaste_Click();
            else
                form->picModeSel_Click(tool);
            Image().FilledBox(0, 0, 31, 31, White);
            form->grid_MouseMove(0, 0, Centre(5), Centre(5));
            form->grid_MouseDown(1, 1, Centre(5), Centre(5));
            // The first move has the shift state set and the second has not, so both the locked
            // and the free path meet the extreme position.
            form->grid_MouseMove(1, 1, x, y);
            form->grid_MouseMove(3, 0, x, y);
            form->grid_MouseUp(1, 0, x, y);
            if (tool == ToolCapture)
                form->cmdCopy_Click();
            ExpectGridShowsImage();
            // Two digits for each coordinate make 17 characters, however far away the pointer is.
            EXPECT_EQ(Panel(3).size(), 17) << tool << " at " << x << "," << y;
            // Overlays stay within what the window system accepts.
            for (QWidget* w : std::initializer_list<QWidget*>{form->shLine, form->shRect, form->shCircle, form->shCapture})
                EXPECT_LE(std::abs(w->x()) + w->width(), 70000);
        }
    }
}

TEST_F(Limits, APencilFarOffTheGridChangesOnlyThePressedCell)
{
    form->picModeSel_Click(ToolDraw);
    Image().FilledBox(0, 0, 31, 31, White);
    form->RefreshGrid();
    form->grid_MouseDown(1, 0, Centre(5), Centre(5));
    for (auto [x, y] : FarPoints)
        for (int shift : {0, 1})
            form->grid_MouseMove(1, shift, x, y);
    int changed = 0;
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px)
            changed += Image().Point(px, py) != White;
    EXPECT_EQ(changed, 1);
    ExpectGridShowsImage();
}

TEST_F(Limits, PastesAtTheExtremeCornersTouchOnlyWhatLiesInside)
{
    form->cmdPaste_Click();
    struct Case {
        double x, y;
        int inside; // clip pixels that land in the image (-375 twips is cell -2)
    };
    // The pressed cell takes the clip's top left pixel. At cell 31 only that pixel fits; from cell
    // -2 the clip covers -2 to 1 each way, so 2 × 2 pixels land inside. In the last case the
    // columns 28 to 31 fit, but no row does.
    const Case cases[] = {{-32768 * 150.0, -32768 * 150.0, 0},
                          {32767 * 150.0, 32767 * 150.0, 0},
                          {Centre(31), Centre(31), 1},
                          {Centre(-3), Centre(-3), 4},
                          {-1e12, Centre(0), 0},
                          {Centre(28), -1e12, 0}};
    for (const Case& c : cases) {
        Image().FilledBox(0, 0, 31, 31, White);
        // One paste command before the loop serves every case, as the tool can stamp again after a
        // release.
        form->grid_MouseDown(1, 0, c.x, c.y);
        form->grid_MouseUp(1, 0, c.x, c.y);
        int changed = 0;
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px)
                changed += Image().Point(px, py) != White;
        EXPECT_EQ(changed, c.inside) << c.x << "," << c.y;
    }
}
