// Drawings of other sides in the window: the grid's cells and the pointer's
// cell follow the side, the size dialog chooses it as one step, the boxes
// grow past 32 with nothing over anything else, and --new starts blank.
#include "AccessibleNames.h"
#include "DrawingSizeDialog.h"
#include "ScriptedDialog.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Sizes = WindowFixture;

// Every pixel of the drawing is fully transparent.
bool Blank(const Surface& s)
{
    for (int y = 0; y < s.HeightPixels(); ++y)
        for (int x = 0; x < s.WidthPixels(); ++x)
            if (qAlpha(*s.Pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

TEST_F(Sizes, TheGridsCellsAndThePointersCellFollowTheSide)
{
    for (const int side : {16, 48, 64, 32}) {
        form->SetDrawingSide(side, false);
        ASSERT_EQ(form->DrawingSide(), side);
        EXPECT_EQ(form->View().CellPixels(), 320 / side);
        // The pointer over the far cell of a row, and the pencil's click there.
        const double x = CentreNow(side - 1), y = CentreNow(2);
        form->grid_MouseMove(0, 0, x, y);
        EXPECT_EQ(Panel(3), CellText(ToInt16(side - 1), 2)) << side;
        form->grid_MouseDown(1, 0, x, y);
        form->grid_MouseUp(1, 0, x, y);
        EXPECT_EQ(Image().Point(side - 1, 2), ResolveColour(form->LeftColor->BackColor())) << side;
        // A line from corner to corner reaches both, in the drawing's cells.
        form->picModeSel_Click(ToolLine);
        Drag(2, CentreNow(0), CentreNow(0), CentreNow(side - 1), CentreNow(side - 1));
        EXPECT_EQ(Image().Point(0, 0), ResolveColour(form->RightColor->BackColor())) << side;
        EXPECT_EQ(Image().Point(side - 1, side - 1), ResolveColour(form->RightColor->BackColor())) << side;
        ExpectGridShowsImage();
        form->picModeSel_Click(ToolDraw);
    }
    // Back at 32, the cells are the design's.
    EXPECT_EQ(form->View().CellTwips(), CellSize);
}

TEST_F(Sizes, TheDialogTakesAListedSideOrATypedOneAndRefusesTheRest)
{
    DrawingSizeDialog d(32);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tamaño del dibujo"));
    EXPECT_EQ(d.Side->currentText(), QStringLiteral("32"));
    QStringList listed;
    for (int i = 0; i < d.Side->count(); ++i)
        listed << d.Side->itemText(i);
    EXPECT_EQ(listed, (QStringList{"16", "20", "24", "32", "40", "48", "64"}));
    EXPECT_TRUE(d.Keep->isChecked());
    // Every control says what it is to a screen reader, in Spanish.
    for (QWidget* w : std::initializer_list<QWidget*>{d.Side, d.Side->lineEdit(), d.Keep, d.Clear, d.Ok}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
    }
    for (const char* wrong : {"0", "65", "-3", "x", "", "1.5"}) {
        d.Side->setCurrentText(QString::fromUtf8(wrong));
        d.setResult(QDialog::Rejected);
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Rejected) << wrong;
        EXPECT_FALSE(d.Problem->isHidden()) << wrong;
        EXPECT_TRUE(d.Problem->text().contains(QStringLiteral("de 1 a 64"))) << wrong;
        EXPECT_FALSE(d.Chosen()) << wrong;
    }
    d.Side->setCurrentText(QStringLiteral("7"));
    EXPECT_TRUE(d.Problem->isHidden()) << "a new side clears the complaint";
    d.Clear->setChecked(true);
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_TRUE(d.Chosen());
    EXPECT_EQ(d.Chosen()->side, 7);
    EXPECT_FALSE(d.Chosen()->keep);
}

TEST_F(Sizes, CtrlShiftNMakesTheDrawingAnotherSizeAsOneStep)
{
    PaintDistinct();
    QCoreApplication::processEvents();
    const QImage before = Image().Image();
    const int steps = form->ImageHistory().Steps();
    const QString caption = form->windowTitle();
    const auto choose = [this](const char* side, bool keep) {
        form->SetSizePrompt([=](DrawingSizeDialog& d) {
            d.Side->setCurrentText(QString::fromUtf8(side));
            (keep ? d.Keep : d.Clear)->setChecked(true);
            return true;
        });
        form->ChooseDrawingSize();
        QCoreApplication::processEvents();
    };

    // Kept from the top-left: what grows is transparent.
    choose("48", true);
    ASSERT_EQ(form->DrawingSide(), 48);
    EXPECT_EQ(Image().Point(31, 31), Distinct(31, 31));
    EXPECT_EQ(qAlpha(*Image().Pixel(40, 40)), 0);
    EXPECT_EQ(form->ImageHistory().Steps(), steps + 1);
    EXPECT_EQ(form->windowTitle(), caption);
    ExpectGridShowsImage();
    // Cleared: a blank drawing of the side.
    choose("20", false);
    ASSERT_EQ(form->DrawingSide(), 20);
    EXPECT_TRUE(Blank(Image()));
    // Nothing for a side that is none, nor for the side it has, kept.
    choose("65", true);
    choose("20", true);
    EXPECT_EQ(form->ImageHistory().Steps(), steps + 2);
    EXPECT_EQ(form->DrawingSide(), 20);

    form->Undo();
    form->Undo();
    EXPECT_EQ(Image().Image(), before);
    ExpectGridShowsImage();
    form->Redo();
    EXPECT_EQ(form->DrawingSide(), 48);
}

TEST_F(Sizes, PastThirtyTwoTheBoxesGrowAndNothingStandsOverAnything)
{
    const std::vector<QWidget*> moved = {form->Ikon, form->Label1, form->picCap, form->Label4, form->Frame3};
    std::vector<QRect> design;
    for (QWidget* w : moved)
        design.push_back(w->geometry());
    const QSize client = form->Client()->size();

    for (const int side : {33, 48, 64}) {
        form->SetDrawingSide(side, true);
        EXPECT_EQ(form->Ikon->DrawingArea(), QSize(side, side));
        EXPECT_EQ(form->picCap->DrawingArea(), QSize(side, side));
        EXPECT_EQ(form->picCap->Drawing().WidthPixels(), side) << "the clip box holds clips of the drawing's side";
        const QRect room(QPoint(0, 0), form->Client()->size());
        for (QWidget* w : moved) {
            EXPECT_TRUE(room.contains(w->geometry())) << side << " " << w->metaObject()->className();
            for (QWidget* other : form->Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != w && other->isVisibleTo(form.get())) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << side << ": " << w->metaObject()->className() << " " << w->accessibleName().toStdString() << " over "
                        << other->metaObject()->className() << " " << other->accessibleName().toStdString();
                }
            }
        }
        // The status bar stays at the bottom, under all of them.
        EXPECT_GE(form->SBar->geometry().top(), form->picCap->geometry().bottom());
    }
    // The icon shows the drawing at real size, its own pixels in its box.
    Image().PSet(63, 63, RGB(255, 0, 0));
    form->Ikon->repaint();
    const QImage shown = form->Ikon->grab().toImage();
    EXPECT_EQ(shown.pixel(form->Ikon->BorderWidth() + 63, form->Ikon->BorderWidth() + 63), qRgb(255, 0, 0));

    // Back at 32, the design's places to the pixel and the window its size.
    form->SetDrawingSide(32, true);
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved[i]->geometry(), design[i]) << moved[i]->metaObject()->className();
    EXPECT_EQ(form->Client()->size(), client);
    EXPECT_EQ(form->picCap->Drawing().WidthPixels(), 32);
}

TEST_F(Sizes, BelowThirtyTwoTheBoxesAreTheDesignsAndShowTheDrawingAtTheTopLeft)
{
    const QRect box = form->Ikon->geometry();
    form->SetDrawingSide(16, false);
    Image().PSet(15, 15, RGB(255, 0, 0));
    EXPECT_EQ(form->Ikon->geometry(), box);
    form->Ikon->repaint();
    const QImage shown = form->Ikon->grab().toImage();
    const int b = form->Ikon->BorderWidth();
    EXPECT_EQ(shown.pixel(b + 15, b + 15), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(b + 20, b + 20), ToQRgb(form->Ikon->BackColor())) << "past the drawing, the box's ground";
}

TEST(SizesAtStart, NewStartsWithABlankDrawingOfItsSideAndNothingToUndo)
{
    ApplyTeselaLook(*qApp);
    frmMain form(std::make_unique<ScriptedDialog>(), 48);
    form.Form_Load();
    EXPECT_EQ(form.DrawingSide(), 48);
    EXPECT_EQ(form.View().CellPixels(), 6);
    EXPECT_TRUE(Blank(form.Ikon->Drawing()));
    EXPECT_EQ(form.Ikon->DrawingArea(), QSize(48, 48));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de Iconos"));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ImageHistory().Steps(), 0);
    form.Undo();
    EXPECT_EQ(form.DrawingSide(), 48);
}

// A picture from another program is cut to the drawing, whatever its side.
TEST_F(Sizes, APicturePastedFromOutsideIsCutToTheDrawing)
{
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 0, 255));
    for (const int side : {16, 64}) {
        form->SetDrawingSide(side, false);
        QGuiApplication::clipboard()->setImage(picture);
        form->PasteFromClipboard();
        EXPECT_EQ(form->Clip.Width(), std::min(side, 40)) << side;
        EXPECT_EQ(form->Clip.Height(), std::min(side, 40)) << side;
        // Stamped at the top-left cell, it fills what of the drawing it covers.
        form->grid_MouseUp(1, 0, CentreNow(0), CentreNow(0));
        EXPECT_EQ(Image().Point(std::min(side, 40) - 1, 0), RGB(0, 0, 255)) << side;
        if (side > 40) {
            EXPECT_EQ(qAlpha(*Image().Pixel(40, 40)), 0);
        }
    }
}

// The clip keeps its own size: a 64 × 64 clip survives a drawing of 16, and
// back at 64 a paste lays all of it, while the box shows what it can.
TEST_F(Sizes, AClipKeepsItsSizeWhateverTheDrawingsSideDoes)
{
    form->SetDrawingSide(64, false);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            Image().PSet(x, y, RGB(x * 4, y * 4, 7));
    const QImage drawn = Image().Image();
    form->picModeSel_Click(ToolCapture);
    Drag(1, CentreNow(0), CentreNow(0), CentreNow(63), CentreNow(63));
    form->cmdCopy_Click();
    ASSERT_EQ(form->Clip.Width(), 64);
    form->SetDrawingSide(16, false);
    EXPECT_EQ(form->picCap->Drawing().WidthPixels(), 32);
    EXPECT_EQ(form->picCap->Drawing().Point(31, 31), RGB(31 * 4, 31 * 4, 7)) << "the box shows the clip's top-left";
    form->SetDrawingSide(64, false);
    EXPECT_EQ(form->picCap->Drawing().Point(63, 63), RGB(63 * 4, 63 * 4, 7)) << "and all of it again at 64";
    form->cmdPaste_Click();
    form->grid_MouseUp(1, 0, CentreNow(0), CentreNow(0));
    EXPECT_EQ(Image().Image(), drawn);
}
