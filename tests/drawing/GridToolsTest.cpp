/*
 * Drives the drawing tools through the form's own mouse handlers and checks the 32 × 32 image, the
 * status panels, the overlays and the enlarged grid. A test picks a tool, then sends a press,
 * moves and a release at positions in twips, 150 to a cell; Centre gives the middle of a cell.
 * Shape tools show an overlay while dragging and change the image on release, whereas the pencil
 * paints at the press and at each move. Painting on the image directly does not redraw the grid,
 * so a test that compares grid drawings has to call RefreshGrid first.
 */
#include "PixelText.h"
#include "Tools.h"
#include "WidgetWatch.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>

namespace {

constexpr Colour Red = RGB(255, 0, 0);
constexpr Colour Blue = RGB(0, 0, 255);

// The window after start-up, with red on the left button and blue on the
// right, and an all-white image.
class Grid : public WindowFixture {
protected:
    using Rows = std::vector<std::string>;

    void SetUp() override
    {
        // The base fixture has to run first, because the lines below already use the form. The
        // second argument of a swatch press is the button whose colour it sets.
        WindowFixture::SetUp();
        form->Color_MouseDown(12, 1); // red
        form->Color_MouseDown(9, 2);  // blue
        ClearTo(White);
    }
    void ClearTo(Colour c)
    {
        ClearImageTo(c);
        form->RefreshGrid();
    }
    // Changes the image alone and leaves the grid with its old drawing. Use ClearTo where the grid
    // must match before the next step.
    void ClearImageTo(Colour c) { Image().FilledBox(0, 0, 31, 31, c); }
    void Pick(int tool) { form->picModeSel_Click(tool); }
    Rows Picture(int x, int y, int w, int h) { return ReadText(Image(), x, y, w, h); }
    // Counts exact matches over all 1024 pixels, so a test can show that nothing was painted
    // outside the cells it names.
    int Count(Colour c)
    {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                n += Image().Point(x, y) == c;
        return n;
    }
};

} // namespace

using Rows = std::vector<std::string>;

TEST_F(Grid, EachEventTakesTheColourOfItsButton)
{
    Pick(ToolDraw);
    struct Case {
        int pressButton, moveButtons;
        Colour press, move;
    };
    // The move's buttons are a mask of what is held: 1 left, 2 right, 4 middle. Only the exact
    // value 1 gives red here; 3 and 5 include the left button and still give blue. In the fourth
    // case the press paints red and the move paints blue within one drag.
    const Case cases[] = {{1, 1, Red, Red}, {2, 2, Blue, Blue}, {4, 4, Blue, Blue}, {1, 3, Red, Blue}, {4, 5, Blue, Blue}};
    int row = 0;
    for (const Case& c : cases) {
        // Each case has its own row, so an earlier case's pixels cannot satisfy a later one.
        form->grid_MouseMove(0, 0, Centre(1), Centre(row));
        form->grid_MouseDown(c.pressButton, 0, Centre(1), Centre(row));
        form->grid_MouseMove(c.moveButtons, 0, Centre(2), Centre(row));
        form->grid_MouseUp(c.pressButton, 0, Centre(2), Centre(row));
        EXPECT_EQ(Image().Point(1, row), c.press) << row;
        EXPECT_EQ(Image().Point(2, row), c.move) << row;
        ++row;
    }
    // Before any swatch press, the boxes hold system colour references, resolved when drawn.
    form->LeftColor->SetBackColor(SystemColour(7));
    form->grid_MouseDown(1, 0, Centre(9), Centre(9));
    EXPECT_EQ(Image().Point(9, 9), ResolveColour(SystemColour(7)));
}

TEST_F(Grid, MovingWithNoButtonShowsThePointerAndPaintsNothing)
{
    for (int tool = 0; tool <= ToolCapture; ++tool) {
        Pick(tool);
        // The marker text proves that each tool writes its own message on a plain move; without
        // it, text left by the previous tool would pass.
        form->SBar->SetText(2, QStringLiteral("old"));
        form->grid_MouseMove(0, 0, Centre(7), Centre(31));
        EXPECT_EQ(Panel(3), QStringLiteral("X: 07       Y: 31"));
        EXPECT_NE(Panel(2), QStringLiteral("old"));
        EXPECT_EQ(form->grid->cursor().shape(), Qt::CrossCursor);
        EXPECT_EQ(Count(White), 1024) << tool;
    }
}

TEST_F(Grid, PencilPaintsTheCellUnderEachMoveAndTheReleaseDoesNothing)
{
    Pick(ToolDraw);
    // The press paints the cell under it even with no move before it.
    form->grid_MouseDown(1, 0, Centre(4), Centre(6));
    EXPECT_EQ(Image().Point(4, 6), Red);
    form->grid_MouseMove(1, 0, Centre(5), Centre(6));
    form->grid_MouseMove(1, 0, Centre(8), Centre(6)); // cells skipped between moves stay
    form->grid_MouseUp(1, 0, Centre(20), Centre(20));
    // The strip starts at column 3, so its marks are columns 4, 5 and 8. Columns 6 and 7 stay
    // white because moves are not joined by a line.
    EXPECT_EQ(Picture(3, 6, 7, 1), Rows{".rr..r."});
    // One cell for the press and two for the moves; a release that painted (20, 20) would make it
    // four.
    EXPECT_EQ(Count(Red), 3);
    ExpectGridShowsImage();
}

TEST_F(Grid, PencilAxisLockKeepsToThePressRowOrColumn)
{
    Pick(ToolDraw);
    struct Case {
        int shift, dx, dy; // cells from the press in (5, 5)
        int paintedX, paintedY;
        const char* status;
    };
    // In the first case the pointer goes to (8, 6), three cells across and one down, so the lock
    // paints (8, 5). The status text still gives the pointer's own cell, row 6.
    const Case cases[] = {
        {1, 3, 1, 8, 5, "X: 08       Y: 06"},  // wider than tall: the press row
        {2, 1, 3, 5, 8, "X: 06       Y: 08"},  // taller: the press column
        {4, 2, 2, 5, 7, "X: 07       Y: 07"},  // a tie keeps to the column
        {1, -3, 1, 2, 5, "X: 02       Y: 06"}, // either direction
        {0, 1, 3, 6, 8, "X: 06       Y: 08"},  // no modifier, no lock
    };
    for (const Case& c : cases) {
        ClearImageTo(White);
        form->grid_MouseDown(1, c.shift, Centre(5), Centre(5));
        form->grid_MouseMove(1, c.shift, Centre(5 + c.dx), Centre(5 + c.dy));
        EXPECT_EQ(Image().Point(c.paintedX, c.paintedY), Red) << c.dx << "," << c.dy;
        // The press cell and the locked cell, and no third one where the pointer really is.
        EXPECT_EQ(Count(Red), 2) << c.dx << "," << c.dy;
        EXPECT_EQ(Panel(3), QString::fromLatin1(c.status));
        form->grid_MouseUp(1, c.shift, Centre(5 + c.dx), Centre(5 + c.dy));
    }
}

TEST_F(Grid, PencilOffTheGridPaintsOnlyWhatLiesInTheImage)
{
    Pick(ToolDraw);
    form->grid_MouseDown(1, 0, Centre(0), Centre(0));
    // Wipes the pressed pixel from the image but not from the grid, so the copy taken next still
    // shows it in red. The last comparison of the two grid copies relies on that difference to
    // prove that a painted cell would be noticed.
    ClearImageTo(White);
    const QImage gridBefore = form->grid->Drawing().Image();
    // Up to 149 twips beyond the left or top edge is still column or row 0.
    form->grid_MouseMove(1, 0, -149, Centre(3));
    form->grid_MouseMove(1, 0, Centre(4), -100);
    EXPECT_EQ(Image().Point(0, 3), Red);
    EXPECT_EQ(Image().Point(4, 0), Red);
    EXPECT_EQ(Count(Red), 2);
    // Farther out nothing changes, right up to the 16-bit limits and past them.
    ClearTo(White);
    const QImage gridClean = form->grid->Drawing().Image();
    // 4800 is 32 × 150, the first position past the right or bottom edge, and -151 is the first
    // whole twip that counts as column -1. Each point is tried with and without the axis lock,
    // since the lock replaces one coordinate with that of the press.
    for (auto [x, y] : {std::pair{-151.0, 75.0},
                        {4800.0, 75.0},
                        {75.0, 4800.0},
                        {-32850.0, 75.0},
                        {32700.0, 32700.0},
                        {-33000.0, -33000.0},
                        {1e7, -1e7}}) {
        form->grid_MouseMove(1, 0, x, y);
        form->grid_MouseMove(1, 1, x, y);
    }
    EXPECT_EQ(Count(White), 1024);
    EXPECT_EQ(form->grid->Drawing().Image(), gridClean);
    EXPECT_NE(gridBefore, gridClean);
    // Cells beyond the 16-bit range are held at its ends, 32767 and -32768.
    EXPECT_EQ(Panel(3), QStringLiteral("X: 67       Y: 68"));
}

TEST_F(Grid, LineSetsBothEndsInEveryDirection)
{
    Pick(ToolLine);
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[]
        = {{2, 3, 9, 3}, {9, 3, 2, 3}, {4, 1, 4, 8}, {4, 8, 4, 1}, {1, 1, 6, 6}, {6, 6, 1, 1}, {0, 31, 31, 0}, {7, 7, 7, 7}};
    for (const Case& c : cases) {
        ClearImageTo(White);
        DragCells(1, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(Image().Point(c.x1, c.y1), Red);
        EXPECT_EQ(Image().Point(c.x2, c.y2), Red);
        // A line sets one pixel per step along its longer side, plus the starting one: (0, 31) to
        // (31, 0) gives 32, and a line from a cell to itself gives 1.
        EXPECT_EQ(Count(Red), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1) << c.x1 << "," << c.y1;
        // After a release the overlay must be hidden and back at zero, or the next drag could
        // start by showing the old line.
        EXPECT_TRUE(form->shLine->isHidden());
        EXPECT_EQ(form->shLine->X2(), 0);
    }
    ExpectGridShowsImage();
}

TEST_F(Grid, LinePreviewFollowsThePointerUnrounded)
{
    Pick(ToolLine);
    form->grid_MouseDown(1, 0, 100.4, 200.6);
    EXPECT_FALSE(form->shLine->isHidden());
    form->grid_MouseMove(1, 0, 1234.5, 987.25);
    // Only the start is rounded, 100.4 to 100 and 200.6 to 201. The moving end keeps its
    // fractions.
    EXPECT_EQ(form->shLine->X1(), 100);
    EXPECT_EQ(form->shLine->Y1(), 201);
    EXPECT_EQ(form->shLine->X2(), 1234.5);
    EXPECT_EQ(form->shLine->Y2(), 987.25);
    EXPECT_EQ(Count(White), 1024); // nothing drawn before the release
}

TEST_F(Grid, AClickWithTheLineOrCircleToolSetsThePixelUnderIt)
{
    for (int tool : {ToolLine, ToolCircle, ToolFilledCircle}) {
        Pick(tool);
        ClearImageTo(White);
        // No move comes between press and release, so the shape has no extent and must still leave
        // one pixel.
        form->grid_MouseMove(0, 0, Centre(12), Centre(20));
        form->grid_MouseDown(1, 0, Centre(12), Centre(20));
        form->grid_MouseUp(1, 0, Centre(12), Centre(20));
        EXPECT_EQ(Image().Point(12, 20), Red) << tool;
        EXPECT_EQ(Count(Red), 1) << tool;
    }
}

TEST_F(Grid, RectanglesSpanThePressAndReleaseCellsWhicheverWayTheDragGoes)
{
    const Rows outline = {"......", ".rrrr.", ".r..r.", ".rrrr.", "......"};
    const Rows filled = {"......", ".rrrr.", ".rrrr.", ".rrrr.", "......"};
    struct Case {
        int tool;
        int x1, y1, x2, y2;
        const Rows& expected;
    };
    const Case cases[] = {{ToolRectangle, 11, 11, 14, 13, outline},
                          {ToolRectangle, 14, 13, 11, 11, outline},
                          {ToolRectangle, 14, 11, 11, 13, outline},
                          {ToolFilledRectangle, 11, 11, 14, 13, filled},
                          {ToolFilledRectangle, 11, 13, 14, 11, filled}};
    for (const Case& c : cases) {
        Pick(c.tool);
        ClearImageTo(White);
        DragCells(1, c.x1, c.y1, c.x2, c.y2);
        // The window read is one cell larger than the rectangle on each side, so a shape one cell
        // too big would show in the margin.
        EXPECT_EQ(Picture(10, 10, 6, 5), c.expected) << c.x1 << "," << c.y1;
        // The rectangle is 4 × 3 cells, both end cells included: 12 when filled, and 10 in outline
        // because the two inner cells stay white.
        EXPECT_EQ(Count(Red), c.tool == ToolRectangle ? 10 : 12);
        EXPECT_TRUE(form->shRect->isHidden());
        EXPECT_EQ(form->shRect->Width(), 0);
    }
    // The outline leaves what was inside as it was.
    Pick(ToolRectangle);
    ClearImageTo(Blue);
    DragCells(1, 0, 0, 3, 3);
    EXPECT_EQ(Image().Point(1, 1), Blue);
    ExpectGridShowsImage();
}

TEST_F(Grid, RectanglePreviewIsNormalisedWhileDragging)
{
    Pick(ToolRectangle);
    form->grid_MouseDown(1, 0, 2000, 1500);
    EXPECT_FALSE(form->shRect->isHidden());
    // The pointer is now left of and above the press, so it becomes the corner, and the size is
    // 2000 - 1200.5 = 799.5 by 1500 - 900.25 = 599.75.
    form->grid_MouseMove(1, 0, 1200.5, 900.25); // up and to the left
    EXPECT_EQ(form->shRect->Left(), 1200.5);
    EXPECT_EQ(form->shRect->Top(), 900.25);
    EXPECT_EQ(form->shRect->Width(), 799.5);
    EXPECT_EQ(form->shRect->Height(), 599.75);
    // Back beyond the press point, the corner must return to the press and not stay at the
    // smallest position reached.
    form->grid_MouseMove(1, 0, 2600, 1800);
    EXPECT_EQ(form->shRect->Left(), 2000);
    EXPECT_EQ(form->shRect->Top(), 1500);
}

TEST_F(Grid, CirclesTakeTheirRadiusFromTheDragInCells)
{
    struct Case {
        int tool;
        double drag;
        Rows expected; // about the press pixel (10, 10)
    };
    // 450 twips is three cells, a shape seven cells wide. 200 twips is one and a third cells and
    // gives radius 1.
    const Case cases[] = {
        {ToolCircle, 450, {"..rrr..", ".r...r.", "r.....r", "r.....r", "r.....r", ".r...r.", "..rrr.."}},
        {ToolFilledCircle, 450, {"..rrr..", ".rrrrr.", "rrrrrrr", "rrrrrrr", "rrrrrrr", ".rrrrr.", "..rrr.."}},
        {ToolCircle, 200, {".......", ".......", "..rrr..", "..r.r..", "..rrr..", ".......", "......."}},
    };
    for (const Case& c : cases) {
        Pick(c.tool);
        ClearImageTo(White);
        const double x = 10 * 150 + 30, y = 10 * 150 + 40; // inside pixel (10, 10), off its centre
        form->grid_MouseDown(1, 0, x, y);
        // The factors 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the
        // pointer is exactly the drag length from the press. The preview is centred on the press
        // position itself and twice that length wide, with no rounding to cells.
        form->grid_MouseMove(1, 0, x + c.drag * 0.6, y + c.drag * 0.8);
        EXPECT_EQ(form->shCircle->Width(), 2 * c.drag);
        EXPECT_EQ(form->shCircle->Height(), 2 * c.drag);
        EXPECT_EQ(form->shCircle->Left(), x - c.drag);
        form->grid_MouseUp(1, 0, x + c.drag * 0.6, y + c.drag * 0.8);
        EXPECT_EQ(Picture(7, 7, 7, 7), c.expected) << c.drag;
        EXPECT_TRUE(form->shCircle->isHidden());
        EXPECT_EQ(form->shCircle->Width(), 0);
    }
    // The outline leaves the inside as it was.
    Pick(ToolCircle);
    ClearImageTo(Blue);
    Drag(1, Centre(10), Centre(10), Centre(10) + 450, Centre(10));
    EXPECT_EQ(Image().Point(10, 10), Blue);
    ExpectGridShowsImage();
}

TEST_F(Grid, CircleOfTheLargestRadiusIsClampedAndCoversTheImage)
{
    Pick(ToolFilledCircle);
    // The pointer ends about 9,400 cells away, far more than the image needs, so every pixel must
    // turn blue.
    Drag(2, Centre(16), Centre(16), 1e6, 1e6);
    EXPECT_EQ(form->shCircle->Width(), 0);
    EXPECT_EQ(Count(Blue), 1024);
}

TEST_F(Grid, TextIsCentredOnTheReleasePixelInTheReleasedButtonsColour)
{
    Pick(ToolText);
    form->txtAlpha->setText(QStringLiteral("Ab"));
    // The expected picture is printed on a separate white surface. It needs the image's font,
    // because the width and height that centre the text are measured on the image.
    Surface expected = WhiteSurface(32, 32);
    expected.Font = Image().Font;
    const double w = Image().TextWidth(QStringLiteral("Ab")), h = Image().TextHeight(QStringLiteral("Ab"));
    expected.CurrentX = 16 - w / 2;
    expected.CurrentY = 16 - h / 2;
    expected.ForeColor = Blue;
    expected.Print(QStringLiteral("Ab"));

    // Press, move and release are in different cells, so text placed by the press or the move
    // would not match.
    form->grid_MouseDown(4, 0, Centre(2), Centre(2));
    form->grid_MouseMove(4, 0, Centre(9), Centre(9));
    EXPECT_EQ(Count(White), 1024); // nothing while dragging
    form->grid_MouseUp(4, 0, Centre(16), Centre(16));
    EXPECT_EQ(Image().Shown(), expected.Image());
    // Guards against both pictures being blank, which would make the comparison above pass with
    // nothing printed.
    EXPECT_GT(Count(Blue), 5);
    // Every pixel is either pure blue or pure white, so the text has no smoothed edges in mixed
    // colours.
    EXPECT_EQ(Count(Blue) + Count(White), 1024);
    ExpectGridShowsImage();

    ClearImageTo(White);
    form->txtAlpha->clear();
    Drag(1, Centre(5), Centre(5), Centre(5), Centre(5));
    EXPECT_EQ(Count(White), 1024);
}

TEST_F(Grid, FillStartsAtThePressAndIsBoundedByTheReleaseColour)
{
    // Two white areas split by a blue wall, a red island in the left one.
    auto setUp = [this] {
        ClearImageTo(White);
        Image().FilledBox(16, 0, 16, 31, Blue);
        Image().FilledBox(3, 3, 5, 5, Red);
        form->RefreshGrid();
    };
    Pick(ToolFill);
    struct Case {
        int pressX, pressY, releaseX, releaseY;
        int whites, blues, reds;
        const char* what;
    };
    // The fill spreads from the press through pixels of the colour found at the release. The wall
    // has 32 pixels, the island 9, the left side 16 columns and the right side 15. In the first
    // case the left side less its island turns blue: 32 + 512 - 9 = 535, which leaves 480 white.
    const Case cases[] = {
        {1, 1, 1, 1, 1024 - 32 - 16 * 32, 32 + 16 * 32 - 9, 9, "a click fills the clicked area"},
        {1, 1, 4, 4, 1024 - 32 - 9, 32, 9, "press on white, release on red: nothing"},
        {20, 1, 1, 1, 1024 - 32 - 9 - 15 * 32, 32 + 15 * 32, 9, "two white areas: only the press one"},
        {4, 4, 4, 4, 1024 - 32 - 9, 32 + 9, 0, "the island alone"},
        {16, 7, 16, 7, 1024 - 32 - 9, 32, 9, "an area with its own colour"},
    };
    for (const Case& c : cases) {
        setUp();
        form->grid_MouseDown(2, 0, Centre(c.pressX), Centre(c.pressY));
        form->grid_MouseUp(2, 0, Centre(c.releaseX), Centre(c.releaseY));
        EXPECT_EQ(Count(White), c.whites) << c.what;
        EXPECT_EQ(Count(Blue), c.blues) << c.what;
        EXPECT_EQ(Count(Red), c.reds) << c.what;
        ExpectGridShowsImage();
    }
    // Released where there is no pixel: past the right edge, or 150 twips beyond the left.
    for (double x : {4800.0, -150.0}) {
        setUp();
        form->grid_MouseDown(2, 0, Centre(1), Centre(1));
        form->grid_MouseUp(2, 0, x, Centre(1));
        EXPECT_EQ(Count(White), 1024 - 32 - 9);
    }
}

TEST_F(Grid, APencilMoveRepaintsOneCellAndAToolsReleaseTheWholeGrid)
{
    // A hidden widget gets no paint events, so the window is shown and its first paint is handled
    // before logging starts.
    form->show();
    QApplication::processEvents();
    PaintLog log(form->grid);
    Pick(ToolDraw);
    form->grid_MouseDown(1, 0, Centre(3), Centre(3));
    QApplication::processEvents();
    // Forgets the repaint caused by the press, so what follows is due to the move alone.
    log.painted = QRegion();
    form->grid_MouseMove(1, 0, Centre(20), Centre(7));
    QApplication::processEvents();
    // Cell (20, 7) is drawn at pixels 201.. of the grid, inside its one-pixel border.
    EXPECT_TRUE(QRegion(201 + 1, 71 + 1, 9, 9).subtracted(log.painted).isEmpty());
    EXPECT_LE(log.painted.boundingRect().width(), 10);
    EXPECT_LE(log.painted.boundingRect().height(), 10);

    log.painted = QRegion();
    Pick(ToolFilledRectangle);
    DragCells(1, 0, 0, 1, 1);
    QApplication::processEvents();
    EXPECT_TRUE(QRegion(2, 2, 318, 318).subtracted(log.painted).isEmpty()); // every cell, inside the lines
}
