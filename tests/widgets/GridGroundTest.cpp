// Where the cells of a side do not fill the grid (48: cells of 6 pixels,
// 32 pixels of ground past the last; 24: cells of 13, 8 pixels past), the
// ground is no cell: nothing is laid or shown there, the status bar never
// names a cell the drawing has not, and a drag into it ends on the last cell.
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

constexpr Colour Red = RGB(255, 0, 0);

class GridGround : public WindowFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        form->SetDrawingSide(GetParam(), false);
        form->Color_MouseDown(12, 1); // red
        QCoreApplication::processEvents();
        steps = form->ImageHistory().Steps();
        before = Image().Image();
        grid = form->grid->Drawing().Image();
    }
    int Side() const { return GetParam(); }
    int Px() const { return form->View().CellPixels(); }
    // The centre of a cell, and a point of the ground past the last cell, in the grid's own pixels.
    QPoint At(int cx, int cy) const { return {1 + cx * Px() + Px() / 2, 1 + cy * Px() + Px() / 2}; }
    int Ground() const { return 1 + (form->View().Extent() + 320) / 2; }
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        SendMouse(form->grid, QEvent::MouseMove, Qt::NoButton, at, held);
    }
    void Press(QPoint at) { SendMouse(form->grid, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton); }
    void Release(QPoint at) { SendMouse(form->grid, QEvent::MouseButtonRelease, Qt::LeftButton, at); }
    QString CellText(int x, int y) const { return ::CellText(ToInt16(x), ToInt16(y)); }
    int NewSteps()
    {
        QCoreApplication::processEvents();
        return form->ImageHistory().Steps() - steps;
    }
    // The grid's pixels past the last cell are as they were.
    void ExpectGroundUntouched()
    {
        const int extent = form->View().Extent();
        const QImage now = form->grid->Drawing().Image();
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x)
                if (x > extent || y > extent) {
                    ASSERT_EQ(now.pixel(x, y), grid.pixel(x, y)) << x << "," << y;
                }
    }

    int steps = 0;
    QImage before, grid;
};

} // namespace

TEST_P(GridGround, APressOrAMoveThereIsNoneOnTheGrid)
{
    for (const int tool : {ToolDraw, ToolLine, ToolFilledRectangle, ToolFill, ToolCapture}) {
        SCOPED_TRACE(tool);
        form->picModeSel_Click(tool);
        Move(At(Side() - 1, 3));
        ASSERT_EQ(Panel(3), CellText(Side() - 1, 3));
        // The ground beside the last column, and below the last row.
        for (const QPoint at : {QPoint(Ground(), At(0, 3).y()), QPoint(At(3, 0).x(), Ground())}) {
            Move(at);
            EXPECT_EQ(Panel(3), CellText(Side() - 1, 3)) << "the last cell stays shown, as off the grid";
            Press(at);
            Move(at, Qt::LeftButton);
            EXPECT_TRUE(form->shLine->isHidden() && form->shRect->isHidden() && form->shCapture->isHidden());
            Release(at);
            EXPECT_EQ(Image().Image(), before);
            EXPECT_EQ(NewSteps(), 0);
            EXPECT_FALSE(form->cmdCopy->isEnabled());
        }
    }
    ExpectGroundUntouched();
}

TEST_P(GridGround, ADragIntoItEndsOnTheLastCell)
{
    const int last = Side() - 1;
    // The pencil: the last cell painted, the ground not.
    form->picModeSel_Click(ToolDraw);
    Move(At(last - 2, 5));
    Press(At(last - 2, 5));
    Move(QPoint(Ground(), At(0, 5).y()), Qt::LeftButton);
    EXPECT_EQ(Panel(3), CellText(last, 5));
    // Past the grid's edge too nothing shows on the ground.
    Move(QPoint(330, At(0, 6).y()), Qt::LeftButton);
    Release(QPoint(330, At(0, 6).y()));
    EXPECT_EQ(Image().Point(last - 2, 5), Red);
    EXPECT_EQ(Image().Point(last, 5), Red);
    EXPECT_EQ(Image().Point(last - 1, 5), Image().Point(0, 0)) << "one cell a move";
    ExpectGroundUntouched();
    ExpectGridShowsImage();

    // The filled rectangle from a cell into the corner of the ground.
    form->picModeSel_Click(ToolFilledRectangle);
    Move(At(last - 3, last - 3));
    Press(At(last - 3, last - 3));
    Move(QPoint(Ground(), Ground()), Qt::LeftButton);
    EXPECT_EQ(Panel(3), CellText(last, last));
    EXPECT_LE(form->shRect->Left() + form->shRect->Width(), form->View().Extent() * 15) << "the preview stops at the edge";
    Release(QPoint(Ground(), Ground()));
    for (int y = last - 3; y <= last; ++y)
        for (int x = last - 3; x <= last; ++x)
            EXPECT_EQ(Image().Point(x, y), Red) << x << "," << y;
    ExpectGroundUntouched();
}

TEST_P(GridGround, ACaptureAndAPasteStopAtTheDrawingsEdge)
{
    const int last = Side() - 1, from = Side() - 8;
    for (int y = 0; y < Side(); ++y)
        for (int x = 0; x < Side(); ++x)
            Image().PSet(x, y, RGB(x * 5, y * 5, 9));
    form->RefreshGrid();
    form->picModeSel_Click(ToolCapture);
    Move(At(from, from));
    Press(At(from, from));
    Move(QPoint(Ground(), Ground()), Qt::LeftButton);
    Release(QPoint(Ground(), Ground()));
    form->cmdCopy_Click();
    EXPECT_EQ(form->Clip.ClipLeft, from);
    EXPECT_EQ(form->Clip.ClipRight, last);
    EXPECT_EQ(form->Clip.ClipBottom, last);
    EXPECT_EQ(form->Clip.Width(), 8);
    // A paste released on the ground lays the clip's top-left on the last cell.
    form->cmdPaste_Click();
    Move(At(2, 2));
    Press(At(2, 2));
    Release(QPoint(Ground(), At(0, 2).y()));
    EXPECT_EQ(Image().Point(last, 2), RGB(from * 5, from * 5, 9));
    EXPECT_EQ(Image().Point(last - 1, 2), RGB((last - 1) * 5, 2 * 5, 9));
    ExpectGroundUntouched();
}

INSTANTIATE_TEST_SUITE_P(Sides, GridGround, ::testing::Values(48, 24));
