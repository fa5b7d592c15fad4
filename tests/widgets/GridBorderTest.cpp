// The grid's 1-pixel border line is a frame, not a row or column of cells.
#include "WindowFixture.h"

#include <QCoreApplication>

namespace {

constexpr Colour Red = RGB(255, 0, 0);
constexpr std::int16_t Untouched = 7; // StartX and StartY before each case

class GridBorder : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        form->Color_MouseDown(12, 1); // red
        form->picModeSel_Click(ToolFilledRectangle);
    }
    void Reset()
    {
        Image().FilledBox(0, 0, 31, 31, White);
        form->RefreshGrid();
        form->Form_MouseMove(); // empties the cell panel
        form->Pointer.StartX = form->Pointer.StartY = Untouched;
        QCoreApplication::processEvents();
        steps = form->ImageHistory().Steps();
        before = Image().Image();
    }
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        SendMouse(form->grid, QEvent::MouseMove, Qt::NoButton, at, held);
    }
    void Press(QPoint at) { SendMouse(form->grid, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton); }
    void Release(QPoint at) { SendMouse(form->grid, QEvent::MouseButtonRelease, Qt::LeftButton, at); }
    // A left press on cell 16, 16 (2400, 2400 twips), held while the pointer goes there.
    void StrokeFromTheMiddleTo(QPoint at)
    {
        const QPoint middle(161, 161);
        Reset();
        Move(middle);
        Press(middle);
        Move(at, Qt::LeftButton);
    }
    int NewSteps()
    {
        QCoreApplication::processEvents();
        return form->ImageHistory().Steps() - steps;
    }
    std::pair<int, int> Start() const { return {form->Pointer.StartX, form->Pointer.StartY}; }

    int steps = 0;
    QImage before;
};

struct Point {
    const char* name;
    QPoint at; // in the grid's pixels: 322 × 322, its drawing from (1, 1) to (320, 320)
    bool border;
    const char* cell;   // the cell text of a move there with a button held
    int startX, startY; // of a press there, when it counts
    QPoint inside;      // the nearest point of the drawing
    const char* insideCell;
};

const Point Points[] = {
    {"left border line", {0, 160}, true, "X: 00       Y: 15", 0, 0, {1, 160}, "X: 00       Y: 15"},
    {"right border line", {321, 160}, true, "X: 32       Y: 15", 0, 0, {320, 160}, "X: 31       Y: 15"},
    {"top border line", {160, 0}, true, "X: 15       Y: 00", 0, 0, {160, 1}, "X: 15       Y: 00"},
    {"bottom border line", {160, 321}, true, "X: 15       Y: 32", 0, 0, {160, 320}, "X: 15       Y: 31"},
    {"bottom right corner", {321, 321}, true, "X: 32       Y: 32", 0, 0, {320, 320}, "X: 31       Y: 31"},
    {"just inside the left line", {1, 160}, false, "X: 00       Y: 15", 0, 2385, {1, 160}, "X: 00       Y: 15"},
    {"just inside the right line", {320, 160}, false, "X: 31       Y: 15", 4785, 2385, {320, 160}, "X: 31       Y: 15"},
    {"just inside the top line", {160, 1}, false, "X: 15       Y: 00", 2385, 0, {160, 1}, "X: 15       Y: 00"},
    {"just inside the bottom line", {160, 320}, false, "X: 15       Y: 31", 2385, 4785, {160, 320}, "X: 15       Y: 31"},
};

} // namespace

TEST_F(GridBorder, AMoveWithNoButtonOverTheBorderLineIsNotOnTheGrid)
{
    for (const Point& p : Points) {
        Reset();
        Move(p.at);
        EXPECT_EQ(Panel(3), p.border ? QString() : QString::fromLatin1(p.cell)) << p.name;
        // From the drawing onto the line: the last cell stays shown, as it
        // does when the pointer leaves the grid for any other control.
        Move(p.inside);
        Move(p.at);
        EXPECT_EQ(Panel(3), QString::fromLatin1(p.border ? p.insideCell : p.cell)) << p.name;
    }
}

TEST_F(GridBorder, APressOnTheBorderLineStartsNoStroke)
{
    for (const Point& p : Points) {
        Reset();
        Move(p.at);
        Press(p.at);
        Release(p.at);
        if (p.border) {
            EXPECT_EQ(Start(), std::pair(int(Untouched), int(Untouched))) << p.name;
            EXPECT_EQ(Image().Image(), before) << p.name;
            EXPECT_EQ(NewSteps(), 0) << p.name;
        } else {
            EXPECT_EQ(Start(), std::pair(p.startX, p.startY)) << p.name;
            EXPECT_EQ(Image().Point(CellOf(p.startX, CellSize), CellOf(p.startY, CellSize)), Red) << p.name;
            EXPECT_EQ(NewSteps(), 1) << p.name;
        }
    }
}

TEST_F(GridBorder, WithAButtonHeldFromInsideMovesAndTheReleaseComeWhereverThePointerGoes)
{
    for (const Point& p : Points) {
        StrokeFromTheMiddleTo(p.at);
        EXPECT_EQ(Panel(3), QString::fromLatin1(p.cell)) << p.name;
        EXPECT_FALSE(form->shRect->isHidden()) << p.name;
        Release(p.at);
        EXPECT_EQ(Start(), std::pair(2400, 2400)) << p.name;
        EXPECT_EQ(Image().Point(16, 16), Red) << p.name;
        EXPECT_TRUE(form->shRect->isHidden()) << p.name;
        EXPECT_EQ(NewSteps(), 1) << p.name;
    }
}

TEST_F(GridBorder, AButtonPressedOnTheBorderLineMovesOverTheGridAsNoButtonAndItsReleaseDoesNothing)
{
    for (const Point& p : Points) {
        if (!p.border)
            continue;
        Reset();
        Press(p.at);
        Move(p.at, Qt::LeftButton);
        EXPECT_EQ(Panel(3), QString()) << p.name;
        Move(p.inside, Qt::LeftButton);
        // On the grid now, as a pointer with no button: its cell, no preview.
        EXPECT_EQ(Panel(3), QString::fromLatin1(p.insideCell)) << p.name;
        EXPECT_TRUE(form->shRect->isHidden()) << p.name;
        Release(p.inside);
        EXPECT_EQ(Start(), std::pair(int(Untouched), int(Untouched))) << p.name;
        EXPECT_EQ(Image().Image(), before) << p.name;
        EXPECT_EQ(NewSteps(), 0) << p.name;
        // And the next press inside is a stroke again.
        Press(p.inside);
        Release(p.inside);
        EXPECT_EQ(NewSteps(), 1) << p.name;
    }
}

TEST_F(GridBorder, ASecondButtonPressedOverTheBorderLineDoesNotMoveTheStroke)
{
    for (const Point& p : Points) {
        StrokeFromTheMiddleTo(p.at);
        SendMouse(form->grid, QEvent::MouseButtonPress, Qt::RightButton, p.at, Qt::LeftButton | Qt::RightButton);
        const std::pair expected = p.border ? std::pair(2400, 2400) : std::pair(p.startX, p.startY);
        EXPECT_EQ(Start(), expected) << p.name;
        SendMouse(form->grid, QEvent::MouseButtonRelease, Qt::RightButton, p.at, Qt::LeftButton);
        Release(p.at);
        EXPECT_EQ(Start(), expected) << p.name;
        EXPECT_TRUE(form->shRect->isHidden()) << p.name;
    }
}

TEST_F(GridBorder, ASwatchsBevelStillPicksIt)
{
    PictureBox* swatch = form->Color[9]; // blue
    for (const QPoint at : {QPoint(0, 0), QPoint(swatch->width() - 1, swatch->height() - 1)}) {
        form->LeftColor->SetBackColor(White);
        SendMouse(swatch, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton);
        SendMouse(swatch, QEvent::MouseButtonRelease, Qt::LeftButton, at);
        EXPECT_EQ(form->LeftColor->BackColor(), swatch->BackColor()) << at.x() << "," << at.y();
    }
}
