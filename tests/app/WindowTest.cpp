/*
 * Checks the main window as the user meets it: its layout, captions and start-up state, then how
 * it answers the mouse, focus, access keys and menus. Most tests get a fresh form from the fixture
 * and either send it Qt events or call its handlers directly, then read widgets and status panels.
 * Dialog answers are queued beforehand, and the scripted dialog keeps a list of calls that shows
 * whether anything was asked. Tests that depend on real focus, activation or visibility show the
 * form first. The status text and the status bar's painting are tested without the form.
 */
#include "Palette.h"
#include "Tools.h"
#include "WindowFixture.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTime>
#include <gmock/gmock.h>

using Window = WindowFixture;

// An access key clicks its button after a short animation; wait for it.
#define EXPECT_EVENTUALLY_EQ(actual, expected)                                                                                   \
    do {                                                                                                                         \
        for (int waited = 0; waited < 2000 && (actual) != (expected); waited += 20)                                              \
            QTest::qWait(20);                                                                                                    \
        EXPECT_EQ(actual, expected);                                                                                             \
    } while (false)

TEST_F(Window, StartsWithThePencilTheGridLinesAndNothingToPaste)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Editor de Iconos"));
    EXPECT_EQ(form->Tool, ToolDraw);
    EXPECT_EQ(Panel(1), QStringLiteral("Dibujar"));
    // The time of start-up, which a minute may have ended since.
    const QTime now = QTime::currentTime();
    // If the form started at 10:59:59 and the clock is read at 11:00:01, the panel says 10:59, so
    // the minute before is accepted too. QTime wraps at midnight, so 00:00 also accepts 23:59.
    EXPECT_THAT(Panel(2).toStdString(),
                ::testing::AnyOf(now.toString(QStringLiteral("HH:mm")).toStdString(),
                                 now.addSecs(-60).toString(QStringLiteral("HH:mm")).toStdString()));
    EXPECT_EQ(Panel(3), QString());
    EXPECT_EQ(form->cmdGrid->text(), QStringLiteral("&Reja No"));
    EXPECT_EQ(form->picMode->Picture(), form->picModeSel[0]->Picture());
    for (QWidget* w : {form->cmdCut, form->cmdCopy, form->cmdPaste})
        EXPECT_FALSE(w->isEnabled());
    // The form is not shown here, so isVisible would be false for every child. isHidden tells
    // whether the widget itself was hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{form->shCapture, form->shRect, form->shCircle, form->shLine})
        EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(form->txtAlpha->text().isEmpty());
    EXPECT_EQ(form->focusWidget(), form->grid);
    EXPECT_EQ(form->Pointer.StartX, 0);
    EXPECT_EQ(form->Clip.ClipRight, 0);
    // The image starts in its back colour; the cells in the grid's own.
    EXPECT_EQ(Image().Point(0, 0), ResolveColour(SystemColour(9)));
    // Cells are ten pixels wide, so (75, 75) lies in the middle of cell (7, 7), away from the grid
    // lines.
    EXPECT_EQ(form->grid->Drawing().Point(75, 75), ResolveColour(SystemColour(5)));
}

TEST_F(Window, EveryControlStandsWhereTheDesignPutsIt)
{
    struct Case {
        QWidget* control;
        int left, top, width, height; // twips in the container
    };
    // Fifteen twips make a pixel: the clear button at 6000, 1200 with size 855 by 375 stands at
    // 400, 80 and measures 57 by 25. The grid's 4832 twips give 322 pixels, which is 320 for the
    // drawing and one for the border on each side.
    std::vector<Case> cases = {
        {form->Frame2, 0, 120, 855, 975},         {form->picMode, 150, 240, 540, 540},
        {form->Frame1, 960, 120, 4575, 975},      {form->Label5, 5640, 285, 735, 255},
        {form->txtAlpha, 6120, 240, 1455, 285},   {form->cmdFont, 5640, 600, 2295, 375},
        {form->grid, 0, 1200, 4832, 4832},        {form->LeftColor, 4920, 1200, 495, 495},
        {form->RightColor, 5400, 1200, 495, 495}, {form->Ikon, 4920, 4920, 540, 540},
        {form->Label1, 5520, 5040, 615, 255},     {form->picCap, 4920, 5400, 540, 540},
        {form->Label4, 5520, 5520, 495, 255},     {form->cmdClear, 6000, 1200, 855, 375},
        {form->cmdCut, 6960, 1200, 855, 375},     {form->cmdGrid, 6000, 1800, 855, 375},
        {form->cmdCopy, 6960, 1800, 855, 375},    {form->cmdRotate, 6000, 2400, 855, 375},
        {form->cmdPaste, 6960, 2400, 855, 375},   {form->cmdFlipH, 6000, 3000, 855, 375},
        {form->cmdFlipV, 6960, 3000, 855, 375},   {form->Frame3, 6000, 3840, 2100, 2055},
        {form->shCapture, 2160, 1560, 375, 495},  {form->shCircle, 1320, 1800, 15, 15},
        {form->cmdShift[4], 240, 240, 495, 495},  {form->cmdShift[2], 840, 240, 495, 495},
        {form->cmdShift[5], 1440, 240, 495, 495}, {form->cmdShift[1], 240, 840, 495, 495},
        {form->cmdShift[0], 1440, 840, 495, 495}, {form->cmdShift[6], 240, 1440, 495, 495},
        {form->cmdShift[3], 840, 1440, 495, 495}, {form->cmdShift[7], 1440, 1440, 495, 495},
    };
    // The tool boxes are 36 pixels wide but stand 32 apart, so each overlaps the next by four
    // pixels.
    for (int i = 0; i < PickableTools; ++i)
        cases.push_back({form->picModeSel[i], 120 + 480 * i, 240, 540, 540});
    // These places come from Palette itself, so they prove that the widgets follow the table, not
    // that the table is right. The literal positions checked after the loop do that for two
    // swatches.
    for (int i = 0; i < Palette::Swatches; ++i)
        cases.push_back({form->Color[i], Palette::Place(i).x(), Palette::Place(i).y(), Palette::WidthTwips(i), 255});
    for (const Case& c : cases) {
        // For the capture frame, 2160 and 1560 twips give 144 and 104, and the shift by the border
        // makes that 145 and 105. Qt measures a child from its parent's outer corner, which is why
        // the border has to be added.
        QRect expected = PixelsOfTwips(QRect(c.left, c.top, c.width, c.height));
        // The overlays are measured from the grid's drawing area, inside its one-pixel border.
        if (c.control->parentWidget() == form->grid)
            expected.translate(1, 1);
        EXPECT_EQ(c.control->geometry(), expected) << c.control->metaObject()->className() << " at " << c.left << "," << c.top;
    }
    // Swatches in the table: a few spot checks against the design's own grid of indexes.
    EXPECT_EQ(Palette::Place(28), QPoint(5160, 3240));
    EXPECT_EQ(Palette::Place(32), QPoint(5640, 4560));
    EXPECT_EQ(form->Color[28]->width(), 25);
    // The drawing areas that hold pictures are 32 × 32; the grid's is 320 × 320.
    for (PictureBox* box : {form->Ikon, form->picCap, form->picModeSel[0]})
        EXPECT_EQ(box->Drawing().Pixels().size(), QSize(32, 32));
    EXPECT_EQ(form->grid->Drawing().Pixels().size(), QSize(320, 320));
    // The height takes in the status bar, whose 17 pixels start at 415.
    EXPECT_EQ(form->Client()->size(), QSize(557, 432));
}

TEST_F(Window, CaptionsHintsAndColoursReadAsDesigned)
{
    EXPECT_EQ(form->Frame1->title(), QStringLiteral("Seleccionar Objeto"));
    EXPECT_EQ(form->Frame2->title(), QStringLiteral("Objeto"));
    EXPECT_EQ(form->Frame3->title(), QStringLiteral("Posición imagen"));
    EXPECT_EQ(form->Frame3->toolTip(), QStringLiteral("Shifts Entire Image"));
    EXPECT_EQ(form->picMode->toolTip(), QStringLiteral("Objeto seleccionado"));
    EXPECT_EQ(form->cmdFont->text(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->cmdRotate->text(), QStringLiteral("R&otar"));
    // In the order of the tool numbers, since the index picks the box. The accented letters need
    // the UTF-8 conversion below.
    const char* hints[] = {"Dibujar",          "Línea", "Rectángulo",       "Rellenar Rectangulo", "Círculo",
                           "Rellenar círculo", "Texto", "Color de relleno", "Capturar zona"};
    for (int i = 0; i < PickableTools; ++i)
        EXPECT_EQ(form->picModeSel[i]->toolTip(), QString::fromUtf8(hints[i]));
    const char* shifts[][2]
        = {{"Der", "Derecha"},        {"Izq", "Izquierda"},    {"Sup", "Arriba"},        {"Inf", "Abajo"},
           {"<", "Arriba Izquierda"}, {">", "Arriba Derecha"}, {"<", "Abajo Izquierda"}, {">", "Abajo Derecha"}};
    // The index is also the direction handed to the click handler. The four diagonals share two
    // captions, so only the tooltip tells up left from down left.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(form->cmdShift[i]->text(), QString::fromUtf8(shifts[i][0]));
        EXPECT_EQ(form->cmdShift[i]->toolTip(), QString::fromUtf8(shifts[i][1]));
    }
    const QList<QAction*> items = form->mnuFile->actions();
    // Stops the test if the count is wrong, because the lines below index the list.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(form->mnuFile->title(), QStringLiteral("&Opciones"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Abrir"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Grabar"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("&Salir"));

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(form->Color[i]->BackColor(), QBColor(i)) << i;
    EXPECT_EQ(form->Color[16]->BackColor(), 0x0000C000);
    EXPECT_EQ(form->Color[28]->BackColor(), 0x00004080);
    EXPECT_EQ(form->Color[31]->BackColor(), 0x0000C0C0);
    for (int i = 0; i < Palette::Swatches; ++i) {
        EXPECT_EQ(form->Color[i]->toolTip(), i >= 32 ? QStringLiteral("Doble click para seleccionar colores") : QString()) << i;
        // The swatches from 32 on are the ones a double-click can change; they start white and
        // carry the hint.
        if (i >= 32) {
            EXPECT_EQ(form->Color[i]->BackColor(), White);
        }
    }
    // The buttons hold the system colour references themselves, not the colours these resolve to.
    EXPECT_EQ(form->LeftColor->BackColor(), SystemColour(7));
    EXPECT_EQ(form->RightColor->BackColor(), SystemColour(9));
    EXPECT_EQ(form->LeftColor->toolTip(), QStringLiteral("Left Button Color"));
    EXPECT_EQ(form->RightColor->toolTip(), QStringLiteral("Right Button Color"));
}

TEST_F(Window, TabGoesThroughTheControlsInTheDesignedOrder)
{
    // The order is not that of the arrays: the swatches come in two runs, 0 to 15 and 16 to 47,
    // with the command buttons between them, and the shift buttons go backwards from 7 to 0.
    std::vector<QWidget*> expected{form->grid, form->LeftColor, form->RightColor};
    for (int i = 0; i < 16; ++i)
        expected.push_back(form->Color[i]);
    expected.insert(expected.end(),
                    {form->Ikon, form->cmdClear, form->txtAlpha, form->cmdGrid, form->cmdCut, form->cmdCopy, form->cmdPaste,
                     form->picCap, form->cmdRotate, form->cmdFlipH, form->cmdFlipV});
    for (int i = 16; i < 48; ++i)
        expected.push_back(form->Color[i]);
    expected.push_back(form->picMode);
    for (int i = 7; i >= 0; --i)
        expected.push_back(form->cmdShift[i]);
    for (PictureBox* box : form->picModeSel)
        expected.push_back(box);
    expected.push_back(form->cmdFont);

    QWidget* w = form->grid;
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // Qt's focus chain also holds widgets that Tab passes over, such as labels and frames. The
        // loop moves on at least once, then skips those whose policy lacks the Tab bit.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        // Stops at the first wrong place, since one misplaced control would shift all the later
        // ones and bury the cause.
        ASSERT_EQ(w, expected[i]) << "place " << i;
    }
}

TEST(StatusText, CellTextKeepsTheLastTwoCharactersOfEachValue)
{
    struct Case {
        int x, y;
        const char* text;
    };
    // A single digit gets a leading zero, so 7 gives 07. Longer values lose their front: 100 gives
    // 00, 133 gives 33, and -12 loses its sign and reads 12, while -1 fits whole.
    const Case cases[] = {{0, 0, "X: 00       Y: 00"},  {7, 31, "X: 07       Y: 31"},    {31, 31, "X: 31       Y: 31"},
                          {-1, 5, "X: -1       Y: 05"}, {-12, 100, "X: 12       Y: 00"}, {133, -218, "X: 33       Y: 18"}};
    for (const Case& c : cases)
        EXPECT_EQ(CellText(std::int16_t(c.x), std::int16_t(c.y)), QString::fromLatin1(c.text));
}

TEST_F(Window, StatusPanelsKeepTheirStartUpWidthsAndTheBarFollowsTheWindow)
{
    // The outer width in twips, read before the resize. The panels take 70, 10 and 20 per cent of
    // it once and keep that share of the old width when the window grows.
    const double outer = form->frameGeometry().width() * 15.0;
    EXPECT_NEAR(form->SBar->Panels(1).Width, 0.7 * outer, 0.01);
    EXPECT_NEAR(form->SBar->Panels(2).Width, 0.1 * outer, 0.01);
    EXPECT_NEAR(form->SBar->Panels(3).Width, 0.2 * outer, 0.01);
    EXPECT_EQ(form->SBar->Count(), 3);
    EXPECT_EQ(form->SBar->geometry(), QRect(0, 415, 557, 17));

    form->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(form->SBar->geometry().width(), form->Client()->width());
    // QRect's bottom is the last row inside it, one less than top plus height, hence the minus
    // one.
    EXPECT_EQ(form->SBar->geometry().bottom(), form->Client()->height() - 1);
    EXPECT_NEAR(form->SBar->Panels(1).Width, 0.7 * outer, 0.01);
    EXPECT_EQ(form->grid->geometry(), PixelsOfTwips(QRect(0, 1200, 4832, 4832)));
}

TEST_F(Window, OnlyTheBareBackgroundEmptiesTheCellPanel)
{
    // A known text goes in first, so that both keeping it and emptying it can be seen.
    form->grid_MouseMove(0, 0, WindowFixture::Centre(7), WindowFixture::Centre(31));
    EXPECT_EQ(Panel(3), QStringLiteral("X: 07       Y: 31"));
    // Over a swatch, a frame and a label the panel stays.
    SendMouse(form->Color[3], QEvent::MouseMove, Qt::NoButton, QPoint(5, 5));
    // Qt passes a mouse move that a widget ignores on to its parent, so a move over a frame or
    // label could end up at the background. The panel must not be emptied that way.
    SendMouse(form->Frame1, QEvent::MouseMove, Qt::NoButton, QPoint(5, 50));
    SendMouse(form->Label1, QEvent::MouseMove, Qt::NoButton, QPoint(2, 2));
    EXPECT_EQ(Panel(3), QStringLiteral("X: 07       Y: 31"));
    // Beside the grid, below the tool frames: no control there.
    SendMouse(form->Client(), QEvent::MouseMove, Qt::NoButton, QPoint(100, 75));
    EXPECT_EQ(Panel(3), QString());
}

TEST_F(Window, EveryPickRunsAllItsStepsAgain)
{
    // The box index doubles as the tool number, which is why Tool is compared with i.
    for (int i = 0; i < PickableTools; ++i) {
        // Something to undo: a capture frame on show and the clip buttons on.
        form->shCapture->show();
        for (QWidget* w : {form->cmdCut, form->cmdCopy, form->cmdPaste})
            w->setEnabled(true);
        // No time of day can read like this, so a different text afterwards proves that the pick
        // wrote the clock panel again, even within the same minute.
        form->SBar->SetText(2, QStringLiteral("old"));
        SendMouse(form->picModeSel[i], QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 10), Qt::LeftButton);
        SendMouse(form->picModeSel[i], QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(10, 10));
        EXPECT_EQ(form->Tool, i);
        EXPECT_EQ(form->picMode->Picture(), form->picModeSel[i]->Picture());
        EXPECT_EQ(Panel(1), form->picModeSel[i]->toolTip());
        EXPECT_NE(Panel(2), QStringLiteral("old"));
        EXPECT_TRUE(form->shCapture->isHidden());
        for (QWidget* w : {form->cmdCut, form->cmdCopy, form->cmdPaste})
            EXPECT_FALSE(w->isEnabled());
    }
    // Re-picking the current tool does the same.
    form->cmdPaste->setEnabled(true);
    form->picModeSel_Click(ToolCapture);
    EXPECT_FALSE(form->cmdPaste->isEnabled());
}

TEST_F(Window, FocusIntoTheTextBoxPicksTheTextToolAndLeavingItChangesNothing)
{
    // Real focus changes need a shown and active window, and the events are run so that it gets
    // there before the focus moves.
    form->show();
    QApplication::processEvents();
    // Enabled by hand so that finding it disabled shows the pick ran all its steps and did not
    // merely set the tool.
    form->cmdPaste->setEnabled(true);
    form->txtAlpha->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(form->Tool, ToolText);
    EXPECT_EQ(Panel(1), QStringLiteral("Texto"));
    EXPECT_FALSE(form->cmdPaste->isEnabled());
    form->grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(form->Tool, ToolText);
}

TEST_F(Window, TheTextBoxPicksTheTextToolUnlessItsFocusOnlyWentAwayWithTheWindow)
{
    // Sends the event straight to the box, so the test chooses the reason exactly and does not
    // depend on how the platform activates windows. The real focus does not move.
    auto focus = [this](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(form->txtAlpha, &event);
    };
    // A click into the box of an inactive window: the focus arrives with the window.
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(form->Tool, ToolText);
    // In the box, another tool is picked without moving the focus (as paste does),
    // then the window loses and regains the focus, or a menu opens and closes.
    for (Qt::FocusReason away : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // Leaves a tool other than text in force, which a wrong pick on the focus's return would
        // replace.
        form->cmdPaste_Click();
        focus(QEvent::FocusOut, away);
        focus(QEvent::FocusIn, away);
        EXPECT_EQ(form->Tool, ToolPaste) << away;
    }
    // Leaving for another control and coming back is a new pick.
    focus(QEvent::FocusOut, Qt::TabFocusReason);
    // The reason for arriving is the same as in the loop, yet here the tool is picked. What
    // decides is why the focus left before: with the window or a popup it is only coming back,
    // with Tab it had gone to another control.
    focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(form->Tool, ToolText);
}

TEST_F(Window, SwatchPressesSetTheColourOfThePressingButton)
{
    SendMouse(form->Color[12], QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 3), Qt::LeftButton);
    EXPECT_EQ(form->LeftColor->BackColor(), QBColor(12));
    EXPECT_EQ(form->RightColor->BackColor(), SystemColour(9));
    SendMouse(form->Color[20], QEvent::MouseButtonPress, Qt::RightButton, QPoint(3, 3), Qt::RightButton);
    EXPECT_EQ(form->RightColor->BackColor(), 0x00C0FFC0);
    // The middle button counts as the right one: the right colour turns white and the left one
    // stays.
    SendMouse(form->Color[40], QEvent::MouseButtonPress, Qt::MiddleButton, QPoint(3, 3), Qt::MiddleButton);
    EXPECT_EQ(form->RightColor->BackColor(), White);
    EXPECT_EQ(form->LeftColor->BackColor(), QBColor(12));
    // The swatch's value is copied as it is, a system colour reference included.
    form->Color[5]->SetBackColor(SystemColour(8));
    form->Color_MouseDown(5, 1);
    EXPECT_EQ(form->LeftColor->BackColor(), SystemColour(8));
}

TEST_F(Window, DoubleClickOnACustomSwatchPicksItsColour)
{
    // Used in order: the first double-click accepts a colour and the second cancels, which must
    // leave swatch 41 white.
    dialog->answers = {ScriptedDialog::ChooseColour(RGB(1, 2, 3)), ScriptedDialog::Cancel()};
    SendMouse(form->Color[40], QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(3, 3), Qt::LeftButton);
    EXPECT_EQ(form->Color[40]->BackColor(), RGB(1, 2, 3));
    // The double-click's press took the old colour; the new one waits for a later press.
    EXPECT_EQ(form->LeftColor->BackColor(), White);
    form->Color_DblClick(41);
    EXPECT_EQ(form->Color[41]->BackColor(), White);
    // Guards the index below. A cancelled dialog counts as a call too, hence two.
    ASSERT_EQ(dialog->calls.size(), 2u);
    EXPECT_EQ(dialog->calls[0].kind, "color");
    // Base and fixed swatches open nothing.
    for (int i : {0, 15, 16, 31})
        form->Color_DblClick(i);
    EXPECT_EQ(dialog->calls.size(), 2u);
}

TEST_F(Window, AltOOpensTheMenuRatherThanTheRotateButton)
{
    // Access keys work only in the active window, so the test stops here if it never becomes
    // active.
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Other access keys reach their buttons: Alt+R toggles the grid lines.
    QTest::keyClick(form.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EVENTUALLY_EQ(form->cmdGrid->text(), QStringLiteral("&Reja"));
    // A mark off the diagonal: turning the image would move it to another cell, whereas one at (0,
    // 0) could stay put under a transposition.
    Image().PSet(5, 0, Black);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(form->mnuFile->isVisible());
    EXPECT_EQ(Image().Point(5, 0), Black); // not transposed
    // An open popup takes the keyboard and mouse, so it is closed before the test ends.
    form->mnuFile->close();
}

TEST_F(Window, OpensCentredEvenWhenLargerThanTheScreen)
{
    const QRect screen = form->screen()->geometry();
    // Nothing has called CentreOnScreen yet, so this checks where the form places itself on
    // opening. One pixel of slack covers halves of odd sizes.
    EXPECT_NEAR(form->frameGeometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(form->frameGeometry().center().y(), screen.center().y(), 1);
    form->resize(screen.width() + 200, screen.height() + 100);
    form->CentreOnScreen();
    // The surplus is split evenly: 200 pixels too wide puts the left edge 100 outside the screen,
    // 100 too high puts the top 50 above it. Holding the window at the screen's corner would fail
    // here.
    EXPECT_NEAR(form->frameGeometry().left(), screen.left() - 100, 1);
    EXPECT_NEAR(form->frameGeometry().top(), screen.top() - 50, 1);
}

TEST_F(Window, SalirClosesAtOnceWithoutAsking)
{
    form->show();
    // Gives the image an unsaved change, the case in which a program might ask before closing.
    Image().PSet(1, 1, Black);
    form->mnuFileExit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialog->calls.empty());
}

TEST(StatusBarPaint, APanelShowsItsTextTheSameWhetherDrawnAnewOrRemembered)
{
    QWidget parent;
    StatusBar bar(&parent);
    bar.setGeometry(0, 0, 300, 17);
    bar.AddPanel();
    // At fifteen twips to the pixel the panels are 100 and 200 wide and together fill the bar's
    // 300.
    bar.SetWidth(1, 1500);
    bar.SetWidth(2, 3000);
    const QString text = CellText(7, 31);
    bar.SetText(2, text);
    // Grabbing makes the bar paint itself into a picture without being shown. This is the first
    // time the text is drawn.
    const QImage first = bar.grab().toImage();
    bar.SetText(2, CellText(8, 30));
    const QImage other = bar.grab().toImage();
    // The text has been drawn before, so the bar may use what it remembers, and the result must
    // match the first drawing to the pixel.
    bar.SetText(2, text);
    EXPECT_EQ(bar.grab().toImage(), first);
    // If the bar painted no text at all, the comparison above would hold as well; this rules that
    // out, as does the empty text below.
    EXPECT_NE(other, first);
    bar.SetText(2, QString());
    EXPECT_NE(bar.grab().toImage(), first);

    // A new font draws the words anew, not from what was kept.
    bar.SetText(2, text);
    // Only the font changes while the text stays, so a drawing remembered by its text alone would
    // come back in the old size.
    QFont bigger = bar.font();
    bigger.setPixelSize(bigger.pixelSize() + 4);
    bar.setFont(bigger);
    EXPECT_NE(bar.grab().toImage(), first);
}

TEST_F(Window, EveryPictureIsThereAtItsSize)
{
    for (int i = 0; i < PickableTools; ++i) {
        const QImage picture = form->picModeSel[i]->Picture();
        EXPECT_EQ(picture.size(), QSize(32, 32)) << ToolTable[i].picture;
        // The indexed format carries a colour table, and its length serves as the count of colours
        // in the picture, which may not pass 16.
        EXPECT_LE(picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).colorCount(), 16);
        EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255)) << "on a white ground";
    }
    // These three show a picture instead of a caption, so an icon that failed to load would leave
    // the button blank.
    for (QPushButton* button : {form->cmdCut, form->cmdCopy, form->cmdPaste}) {
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->iconSize(), QSize(16, 15));
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_FALSE(form->windowIcon().isNull());
}
