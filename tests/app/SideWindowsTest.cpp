// The keys sheet and the live preview: what they show, how they open,
// follow the icon and end with the editor.
#include "Commands.h"
#include "IconPreview.h"
#include "KeysSheet.h"
#include "PictureFile.h"
#include "ShownWindowFixture.h"
#include "Transparency.h"
#include "WidgetWatch.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class SideWindows : public ShownWindowFixture {
protected:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(form->grid, key, modifiers); }
    QMenu* IconMenu()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), form->Ikon->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(form->Ikon, &event);
        return form->Ikon->findChild<QMenu*>();
    }
    IconPreview* OpenPreview()
    {
        Key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form->Preview()));
        // The offscreen platform activates every window it shows (a
        // desktop's does not activate this one), so the keys below go to the
        // handlers.
        return form->Preview();
    }

    // The ground of a view at a point of the window.
    static QRgb GroundAt(const IconPreview::View& view, const QPoint& at)
    {
        if (view.kind != IconPreview::Checkered)
            return view.kind == IconPreview::Light ? IconPreview::LightGround : IconPreview::DarkGround;
        const QPoint in = at - view.ground.topLeft();
        return (in.x() / IconPreview::Checker + in.y() / IconPreview::Checker) % 2 ? qRgb(255, 255, 255) : qRgb(204, 204, 204);
    }
    // Each view of the preview, as painted, shows the icon at its scale over
    // its ground, which shows through whatever is not opaque, and around it.
    // A frame of the screen may go by first.
    bool PreviewShowsImage() const
    {
        const QImage shown = form->Preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage icon = form->Ikon->Drawing().Image();
        for (const IconPreview::View& view : form->Preview()->Views()) {
            for (int y = 0; y < icon.height() * view.tiles * view.scale; ++y)
                for (int x = 0; x < icon.width() * view.tiles * view.scale; ++x) {
                    const QPoint at = view.at + QPoint(x, y);
                    if (shown.pixel(at)
                        != Over(icon.pixel(x / view.scale % icon.width(), y / view.scale % icon.height()), GroundAt(view, at)))
                        return false;
                }
            const QRgb ground = shown.pixel(view.ground.topLeft() + QPoint(1, 1));
            if (view.kind != IconPreview::Checkered
                && ground != (view.kind == IconPreview::Light ? IconPreview::LightGround : IconPreview::DarkGround))
                return false;
        }
        return true;
    }
    void ExpectPreviewShowsImage()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return PreviewShowsImage(); }, 2000));
    }
    // Where a pixel of the icon stands in every view: once in each, nine times tiled.
    QRegion PreviewOfPixel(int x, int y) const
    {
        QRegion region;
        for (const IconPreview::View& view : form->Preview()->Views())
            for (int ty = 0; ty < view.tiles; ++ty)
                for (int tx = 0; tx < view.tiles; ++tx)
                    region += QRect(view.at + QPoint(tx * 32 + x, ty * 32 + y) * view.scale, QSize(view.scale, view.scale));
        return region;
    }
};

TEST_F(SideWindows, TheKeysSheetListsEveryCommandAndTheDesignsAccessKeys)
{
    Key(Qt::Key_F1);
    KeysSheet* sheet = form->Sheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Atajos de teclado"));
    EXPECT_FALSE(sheet->isModal());

    const std::vector<Command>& commands = WindowCommands();
    ASSERT_EQ(sheet->Commands->rowCount(), int(commands.size()));
    for (int i = 0; i < int(commands.size()); ++i) {
        QStringList keys;
        for (const QKeyCombination key : commands[std::size_t(i)].keys)
            keys << KeyText(key);
        EXPECT_EQ(sheet->Commands->item(i, 0)->text(), keys.join(QStringLiteral(", ")));
        EXPECT_EQ(sheet->Commands->item(i, 1)->text(), commands[std::size_t(i)].does);
    }

    // Beneath, the access keys, each read off its control: the menu's, its
    // three items', and every button's that does something when pressed by its key.
    QStringList listed;
    for (int i = 0; i < sheet->AccessKeys->rowCount(); ++i)
        listed << sheet->AccessKeys->item(i, 0)->text();
    EXPECT_EQ(listed.mid(0, 4), (QStringList{"Alt+O", "Alt+O, A", "Alt+O, G", "Alt+O, S"}));
    for (QPushButton* button : form->Client()->findChildren<QPushButton*>()) {
        if (button->shortcut().isEmpty() || button == form->cmdClear) // a key press on "&Limpiar" clears nothing
            continue;
        EXPECT_TRUE(listed.contains(KeyText(button->shortcut()))) << button->text().toStdString();
    }
    EXPECT_EQ(listed.size(), 7);
}

TEST_F(SideWindows, TheKeysSheetEndsWithEscapeAndOpensAgainWhereItWas)
{
    Key(Qt::Key_F1);
    KeysSheet* sheet = form->Sheet();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    sheet->move(sheet->pos() + QPoint(13, 7));
    const QPoint moved = sheet->pos();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Key(Qt::Key_F1);
    EXPECT_EQ(form->Sheet(), sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->pos(), moved);
    EXPECT_EQ(form->findChildren<KeysSheet*>().size(), 1);
}

TEST_F(SideWindows, TheIconsMenuHasTheSheetUnderTheExportAndThePreviewEachWithItsKey)
{
    QMenu* menu = IconMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QStringList items, keys;
    for (const QAction* action : menu->actions()) {
        items << action->text();
        keys << action->shortcut().toString(QKeySequence::NativeText);
    }
    menu->close();
    EXPECT_EQ(items.mid(0, 8),
              (QStringList{"Exportar…", "Imágenes del icono…", "Tamaño del dibujo…", "Espejo, eje vertical",
                           "Espejo, eje horizontal", "Opacidad…", "Atajos de teclado", "Vista previa"}));
    EXPECT_EQ(keys.mid(1, 7),
              (QStringList{"Ctrl+Mayús+I", "Ctrl+Mayús+N", "M", "Mayús+M", "Ctrl+Mayús+A", "F1", "Ctrl+Mayús+P"}));

    menu->actions()[int(items.indexOf(QStringLiteral("Vista previa")))]->trigger();
    EXPECT_TRUE(form->Preview()->isVisible());
    menu->actions()[int(items.indexOf(QStringLiteral("Atajos de teclado")))]->trigger();
    ASSERT_NE(form->Sheet(), nullptr);
    EXPECT_TRUE(form->Sheet()->isVisible());
}

TEST_F(SideWindows, ThePreviewShowsTheIconAtTwoSizesOnThreeGroundsAndTiled)
{
    PaintDistinct();
    IconPreview* preview = OpenPreview();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Vista previa"));
    const auto& views = preview->Views();
    EXPECT_EQ(std::count_if(views.begin(), views.end(), [](const auto& v) { return v.scale == 1 && v.tiles == 1; }), 3);
    EXPECT_EQ(std::count_if(views.begin(), views.end(), [](const auto& v) { return v.scale == 2; }), 3);
    EXPECT_EQ(std::count_if(views.begin(), views.end(), [](const auto& v) { return v.tiles == 3; }), 1);
    for (const auto& view : views)
        EXPECT_TRUE(preview->rect().contains(view.ground));
    ExpectPreviewShowsImage();

    // A second Ctrl+Shift+P raises the same window.
    form->ShowPreview();
    EXPECT_EQ(form->findChildren<IconPreview*>().size(), 1);
    EXPECT_TRUE(preview->isVisible());
}

TEST_F(SideWindows, ThePreviewFollowsAStrokeBeforeItsReleaseAndRepaintsOnlyThatPixel)
{
    IconPreview* preview = OpenPreview();
    QTest::qWait(100); // what the platform sends a new window is over
    PaintLog log(preview);
    form->Color_MouseDown(12, 1);
    form->grid_MouseMove(0, 0, Centre(5), Centre(6));
    form->grid_MouseDown(1, 0, Centre(5), Centre(6));
    // The first change after a pause is painted at once.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.painted, PreviewOfPixel(5, 6));
    // The next ones within a frame of the screen, together.
    log.painted = QRegion();
    form->grid_MouseMove(1, 0, Centre(7), Centre(6));
    form->grid_MouseMove(1, 0, Centre(8), Centre(6));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.painted.isEmpty(); }, 1000));
    QRegion expected;
    for (int x = 7; x <= 8; ++x)
        expected += PreviewOfPixel(x, 6);
    EXPECT_EQ(log.painted, expected);
    ExpectPreviewShowsImage();
    form->grid_MouseUp(1, 0, Centre(8), Centre(6));
}

TEST_F(SideWindows, ThePreviewFollowsUndoRedoAnOpenAndAPaste)
{
    IconPreview* preview = OpenPreview();
    PaintDistinct();
    QCoreApplication::sendPostedEvents();
    ExpectPreviewShowsImage();

    form->Undo();
    QCoreApplication::sendPostedEvents();
    ExpectPreviewShowsImage();
    form->Redo();
    QCoreApplication::sendPostedEvents();
    ExpectPreviewShowsImage();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("azul.png"));
    QImage blue(5, 3, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(path));
    PaintLog log(preview);
    form->OpenFile(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.painted.contains(QRect(preview->Views()[0].at, QSize(32, 32))); }, 2000));
    ExpectPreviewShowsImage();

    Capture(0, 0, 4, 2);
    form->cmdCopy_Click();
    form->cmdPaste_Click();
    DragCells(1, 20, 20, 20, 20);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Image().Point(20, 20), RGB(0, 0, 255));
    ExpectPreviewShowsImage();
}

TEST_F(SideWindows, ThePreviewNeverCoversTheGridAndEndsWithTheEditor)
{
    IconPreview* preview = OpenPreview();
    const QRect grid(form->grid->mapToGlobal(QPoint(0, 0)), form->grid->size());
    EXPECT_FALSE(preview->frameGeometry().intersects(grid));
    EXPECT_TRUE(preview->screen()->availableGeometry().contains(preview->frameGeometry()));
    form->ShowKeysSheet();
    ASSERT_NE(form->Sheet(), nullptr);

    form->mnuFileExit_Click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(form->Sheet()->isVisible());
}

} // namespace

// The preview shows a drawing of another side at 1 ×, 2 × and tiled, laid out anew.
TEST_F(SideWindows, ThePreviewFollowsTheDrawingsSide)
{
    PaintDistinct();
    IconPreview* preview = OpenPreview();
    for (const int side : {48, 16, 32}) {
        form->SetDrawingSide(side, true);
        const auto& views = preview->Views();
        EXPECT_EQ(views[0].ground.size(), QSize(side, side) + 2 * QSize(IconPreview::Pad, IconPreview::Pad)) << side;
        EXPECT_EQ(views[3].ground.size(), QSize(2 * side, 2 * side) + 2 * QSize(IconPreview::Pad, IconPreview::Pad)) << side;
        for (const auto& view : views)
            EXPECT_TRUE(preview->rect().contains(view.ground)) << side;
        ExpectPreviewShowsImage();
    }
}
