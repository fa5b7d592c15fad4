// Drawing in mirror in the window: M and Shift+M turn each mirror on and
// off, as the icon's menu shows; a stroke holds them back, an open turns
// them off and a new size keeps them; turning one changes no pixel and makes
// no step, and a stroke with its images is one step. The grid shows each
// axis at the centre of the drawing's cells, and nothing of it once off.
#include "AxisLine.h"
#include "ShownWindowFixture.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

class Mirrors : public ShownWindowFixture {
protected:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(form->grid, key, modifiers); }
    MirrorAxes Axes() const { return form->DrawingMirror().Axes(); }
    // The icon's menu as it opens: whether each mirror's item is checked.
    MirrorAxes Checked()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), form->Ikon->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(form->Ikon, &event);
        QMenu* menu = form->Ikon->findChild<QMenu*>();
        EXPECT_NE(menu, nullptr);
        MirrorAxes checked;
        for (const QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->text() == QStringLiteral("Espejo, eje vertical")) {
                EXPECT_TRUE(action->isCheckable());
                checked.upright = action->isChecked();
            } else if (action->text() == QStringLiteral("Espejo, eje horizontal")) {
                EXPECT_TRUE(action->isCheckable());
                checked.level = action->isChecked();
            }
        }
        if (menu)
            menu->close();
        return checked;
    }
    QImage Grid() const { return form->grid->grab().toImage(); }
};

constexpr MirrorAxes Off{}, Upright{true, false}, Level{false, true}, Both{true, true};

TEST_F(Mirrors, MAndShiftMTurnEachMirrorOnAndOffAsTheMenuShows)
{
    EXPECT_EQ(Axes(), Off);
    EXPECT_EQ(Checked(), Off);
    Key(Qt::Key_M);
    EXPECT_EQ(Axes(), Upright);
    EXPECT_EQ(Checked(), Upright);
    Key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(Axes(), Both);
    EXPECT_EQ(Checked(), Both);
    Key(Qt::Key_M);
    EXPECT_EQ(Axes(), Level);
    EXPECT_EQ(Checked(), Level);

    // A key held back by a stroke leaves its item as the mirror is.
    form->grid_MouseDown(1, 0, Centre(3), Centre(3));
    Key(Qt::Key_M);
    Key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(Axes(), Level);
    EXPECT_EQ(Checked(), Level);
    form->grid_MouseUp(1, 0, Centre(3), Centre(3));
    Key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(Axes(), Off);
    EXPECT_EQ(Checked(), Off);
}

TEST_F(Mirrors, AnOpenTurnsThemOffAFailedOneAndANewSizeKeepThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dibujo.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));

    form->DrawingMirror().SetAxes(Both);
    form->SetDrawingSide(16, true);
    EXPECT_EQ(Axes(), Both);
    form->OpenFile(dir.filePath(QStringLiteral("no-existe.png")));
    EXPECT_EQ(dialog->errors.size(), 1u);
    EXPECT_EQ(Axes(), Both);
    form->OpenFile(path);
    EXPECT_EQ(form->DrawingSide(), 32);
    EXPECT_EQ(Axes(), Off);
    EXPECT_EQ(Checked(), Off);
}

TEST_F(Mirrors, TurningOneIsNoStepAndAStrokeWithItsImagesIsOne)
{
    PaintDistinct();
    QCoreApplication::processEvents();
    const int steps = form->ImageHistory().Steps();
    const QImage before = Image().Image();
    Key(Qt::Key_M);
    Key(Qt::Key_M, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(Image().Image(), before);
    EXPECT_EQ(form->ImageHistory().Steps(), steps);

    // A pencil stroke over three cells and a line, each with its three images.
    form->grid_MouseDown(1, 0, Centre(2), Centre(3));
    form->grid_MouseMove(1, 0, Centre(3), Centre(3));
    form->grid_MouseMove(1, 0, Centre(4), Centre(3));
    form->grid_MouseUp(1, 0, Centre(4), Centre(3));
    const Colour left = ResolveColour(form->LeftColor->BackColor());
    for (const auto& [x, y] : {std::pair{2, 3}, {29, 3}, {2, 28}, {29, 28}, {4, 3}, {27, 28}})
        EXPECT_EQ(Image().Point(x, y), left) << x << "," << y;
    EXPECT_EQ(form->ImageHistory().Steps(), steps + 1);
    form->picModeSel_Click(ToolLine);
    DragCells(1, 5, 8, 9, 8);
    EXPECT_EQ(Image().Point(22, 23), left);
    EXPECT_EQ(form->ImageHistory().Steps(), steps + 2);
    ExpectGridShowsImage();
    form->Undo();
    form->Undo();
    EXPECT_EQ(Image().Image(), before);
}

TEST_F(Mirrors, TheGridShowsEachAxisAtTheCentreOfItsCellsAndNothingOnceOff)
{
    const int b = form->grid->BorderWidth();
    struct Case {
        int side;
        int extent;    // where the cells end, in pixels
        int coreFirst; // the core's pixels, between an edge on each side
        int coreLast;
    };
    // 16 fills the grid and its axis lies between columns 7 and 8; 15 fills
    // 315 pixels, its axis through the middle of column 7.
    for (const Case& c : {Case{16, 320, 159, 160}, Case{15, 315, 157, 157}}) {
        form->SetDrawingSide(c.side, false);
        PaintDistinct();
        const QImage design = Grid();
        for (const MirrorAxes axes : {Upright, Level, Both}) {
            SCOPED_TRACE(testing::Message() << "side " << c.side << ", axes " << axes.upright << axes.level);
            form->DrawingMirror().SetAxes(axes);
            // What an axis shows at a pixel of the drawing area: its core or
            // its edge, along the cells and no farther; none off its band.
            const auto axis = [&c](bool on, int across, int along) -> std::optional<QRgb> {
                if (!on || along < 0 || along >= c.extent || across < c.coreFirst - 1 || across > c.coreLast + 1)
                    return std::nullopt;
                return across >= c.coreFirst && across <= c.coreLast ? AxisLine::Core : AxisLine::Edge;
            };
            const QImage shown = Grid();
            ASSERT_EQ(shown.size(), design.size());
            for (int gy = 0; gy < shown.height(); ++gy)
                for (int gx = 0; gx < shown.width(); ++gx) {
                    const int x = gx - b, y = gy - b;
                    const std::optional<QRgb> upright = axis(axes.upright, x, y), level = axis(axes.level, y, x);
                    if (upright && level)
                        continue; // where they cross, one lies over the other
                    const QRgb want = upright ? *upright : level ? *level : design.pixel(gx, gy);
                    ASSERT_EQ(shown.pixel(gx, gy), want) << x << "," << y;
                }
        }
        form->DrawingMirror().SetAxes(Off);
        EXPECT_EQ(Grid(), design) << "side " << c.side;
    }
}

} // namespace
