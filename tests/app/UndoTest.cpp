#include "Tools.h"
#include "WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

class Undo : public WindowFixture {
public: // the table's changes below act through the fixture
    using WindowFixture::Capture;
    using WindowFixture::dialog;
    using WindowFixture::DragCells;
    void SetUp() override
    {
        WindowFixture::SetUp();
        Pattern();
    }
    // A band of colours that differ from each other, white on each side.
    void Pattern()
    {
        Image().FilledBox(0, 0, 31, 31, White);
        for (int y = 0; y < 32; ++y)
            for (int x = 8; x < 24; ++x)
                Image().PSet(x, y, Distinct(x, y));
        form->RefreshGrid();
        Settle();
        steps = form->ImageHistory().Steps();
    }
    // Lets the queued recording run, as the event loop does after every event.
    static void Settle() { QCoreApplication::sendPostedEvents(); }
    int NewSteps() const { return form->ImageHistory().Steps() - steps; }
    void Pick(int tool) { form->picModeSel_Click(static_cast<std::int16_t>(tool)); }
    // What undo must leave as it is.
    struct Rest {
        int tool;
        Paint left, right;
        std::array<int, 4> clip;
        QImage clipBox;
        bool paste, copy;
        QString lines, caption, file;
        bool operator==(const Rest&) const = default;
    };
    Rest RestOfTheWindow() const
    {
        const ClipState& c = form->Clip;
        return {form->Tool,
                form->LeftColor->BackColor(),
                form->RightColor->BackColor(),
                {c.ClipLeft, c.ClipTop, c.ClipRight, c.ClipBottom},
                form->picCap->Drawing().Image(),
                form->cmdPaste->isEnabled(),
                form->cmdCopy->isEnabled(),
                form->cmdGrid->text(),
                form->windowTitle(),
                form->cd.FileName};
    }
    int steps = 0;
    QTemporaryDir dir;
};

struct Change {
    const char* name;
    std::function<void(Undo&, frmMain&)> apply;
};

} // namespace

TEST_F(Undo, EveryKindOfChangeIsOneStepBackAndForthExactly)
{
    const auto stroke = [](Undo& t, frmMain& f) {
        t.Pick(ToolDraw);
        f.grid_MouseDown(1, 0, Centre(1), Centre(1));
        for (int x = 2; x < 12; ++x)
            f.grid_MouseMove(1, 0, Centre(x), Centre(x / 2));
        Settle();
        EXPECT_EQ(t.NewSteps(), 0); // a stroke under way is no step yet
        f.grid_MouseUp(1, 0, Centre(11), Centre(5));
    };
    const auto shape = [](int tool) {
        return [tool](Undo& t, frmMain&) {
            t.Pick(tool);
            t.DragCells(2, 3, 4, 20, 14);
        };
    };
    const std::vector<Change> changes = {
        {"pencil stroke", stroke},
        {"line", shape(ToolLine)},
        {"rectangle", shape(ToolRectangle)},
        {"filled rectangle", shape(ToolFilledRectangle)},
        {"circle", shape(ToolCircle)},
        {"filled circle", shape(ToolFilledCircle)},
        {"text",
         [](Undo& t, frmMain& f) {
             f.txtAlpha->setText(QStringLiteral("Ab"));
             t.Pick(ToolText);
             t.DragCells(1, 16, 16, 16, 16);
         }},
        {"fill",
         [](Undo& t, frmMain&) {
             t.Pick(ToolFill);
             t.DragCells(1, 2, 2, 2, 2);
         }},
        {"paste",
         [](Undo& t, frmMain& f) {
             t.Capture(8, 0, 12, 4);
             f.cmdCopy_Click();
             f.cmdPaste_Click();
             t.DragCells(1, 0, 20, 0, 20);
         }},
        {"cut",
         [](Undo& t, frmMain& f) {
             t.Capture(9, 9, 14, 12);
             f.cmdCut_Click();
         }},
        {"shift right", [](Undo&, frmMain& f) { f.cmdShift_Click(0); }},
        {"shift left", [](Undo&, frmMain& f) { f.cmdShift_Click(1); }},
        {"shift up", [](Undo&, frmMain& f) { f.cmdShift_Click(2); }},
        {"shift down", [](Undo&, frmMain& f) { f.cmdShift_Click(3); }},
        {"shift up left", [](Undo&, frmMain& f) { f.cmdShift_Click(4); }},
        {"shift down right", [](Undo&, frmMain& f) { f.cmdShift_Click(7); }},
        {"flip horizontal", [](Undo&, frmMain& f) { f.cmdFlipH_Click(); }},
        {"flip vertical", [](Undo&, frmMain& f) { f.cmdFlipV_Click(); }},
        {"rotate", [](Undo&, frmMain& f) { f.cmdRotate_Click(); }},
        {"clear", [](Undo&, frmMain& f) { f.cmdClear_MouseDown(2); }},
        {"open",
         [](Undo& t, frmMain& f) {
             QImage red(5, 3, QImage::Format_RGB32);
             red.fill(Qt::red);
             const QString path = t.dir.filePath(QStringLiteral("red.png"));
             ASSERT_TRUE(red.save(path));
             t.dialog->answers.push_back(ScriptedDialog::ChooseFile(path));
             f.mnuFileOpen_Click();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Pattern();
        const QImage before = Image().Image();
        change.apply(*this, *form);
        Settle();
        const QImage after = Image().Image();
        ASSERT_NE(after, before);
        EXPECT_EQ(NewSteps(), 1);

        const Rest rest = RestOfTheWindow();
        form->Undo();
        EXPECT_EQ(Image().Image(), before);
        ExpectGridShowsImage();
        form->Redo();
        EXPECT_EQ(Image().Image(), after);
        ExpectGridShowsImage();
        EXPECT_TRUE(RestOfTheWindow() == rest);
        Settle();
        EXPECT_EQ(NewSteps(), 1); // neither made a step of its own
    }
}

TEST_F(Undo, CommandsThatChangeNoPixelAddNoStep)
{
    form->cmdClear_MouseDown(1);
    Settle();
    steps = form->ImageHistory().Steps();
    form->cmdClear_MouseDown(1); // already clear in that colour
    Pick(ToolFill);
    DragCells(1, 3, 3, 3, 3); // the same colour
    Capture(0, 0, 4, 4);
    form->cmdCopy_Click();
    form->cmdGrid_Click();
    dialog->answers.push_back(ScriptedDialog::ChooseFile(dir.filePath(QStringLiteral("a.bmp"))));
    form->mnuFileSave_Click();
    Settle();
    EXPECT_EQ(NewSteps(), 0);
}

TEST_F(Undo, KeysWorkFromAnyControlButTheTextBoxAndNotDuringAStroke)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->cmdFlipH_Click();
    Settle();
    const QImage flipped = Image().Image();
    form->cmdFlipH_Click();
    Settle();
    const QImage unflipped = Image().Image();

    form->cmdRotate->setFocus();
    QTest::keyClick(form->cmdRotate, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image().Image(), flipped);
    QTest::keyClick(form->grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Image().Image(), unflipped);
    QTest::keyClick(form->Color[3], Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->Color[3], Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Image().Image(), unflipped);

    // In the text box they are the box's own.
    form->txtAlpha->setFocus();
    form->txtAlpha->clear();
    QTest::keyClicks(form->txtAlpha, QStringLiteral("ab"));
    QTest::keyClick(form->txtAlpha, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(form->txtAlpha->text(), QStringLiteral("ab")); // the box took its typing back
    QTest::keyClick(form->txtAlpha, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(form->txtAlpha, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Image().Image(), unflipped);

    // While a button is held on the grid, nothing.
    form->grid->setFocus();
    Pick(ToolDraw);
    form->grid_MouseDown(1, 0, Centre(30), Centre(30));
    const QImage midStroke = Image().Image();
    QTest::keyClick(form->grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image().Image(), midStroke);
    form->grid_MouseUp(1, 0, Centre(30), Centre(30));
    QTest::keyClick(form->grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Image().Image(), unflipped);
}
