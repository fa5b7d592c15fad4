// The window's one table of key commands: each key reaches its row, the
// text box keeps what it types, a stroke holds back what would change the
// image under it, and the manual page and the README list the same keys.
#include "Commands.h"
#include "DrawingSizeDialog.h"
#include "ExportDialog.h"
#include "IconPreview.h"
#include "KeysSheet.h"
#include "OpacityDialog.h"
#include "PaletteCommands.h"
#include "WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <set>

namespace {

QKeyCombination Key(Qt::KeyboardModifiers modifiers, Qt::Key key) { return QKeyCombination(modifiers, key); }

TEST(CommandTable, EveryKeyBelongsToOneRowAndEveryRowHasAKeyANameAndAHandler)
{
    // Holds each key together with its modifiers as one number, so Z with Ctrl and Z with
    // Ctrl+Shift count as two keys, while a true repeat makes insert report false.
    std::set<int> seen;
    for (const Command& command : WindowCommands()) {
        EXPECT_FALSE(command.keys.empty()) << command.name.toStdString();
        EXPECT_FALSE(command.name.isEmpty());
        EXPECT_TRUE(command.does.endsWith(QLatin1Char('.'))) << command.does.toStdString();
        EXPECT_TRUE(bool(command.run)) << command.name.toStdString();
        for (const QKeyCombination key : command.keys) {
            EXPECT_TRUE(seen.insert(key.toCombined()).second) << PortableKeyText(key).toStdString() << " is in two rows";
            // Addresses are compared, not contents: the lookup must return the row inside the
            // table itself, not a copy of it.
            EXPECT_EQ(CommandOfKey(key), &command);
        }
    }
    EXPECT_EQ(CommandOfKey(Key(Qt::ControlModifier, Qt::Key_Q)), nullptr);
}

// The box keeps plain and shifted characters, keypad digits, undo, redo and the clipboard keys.
// Ctrl+Shift with E or P, F1, Escape and Alt+H go on to the window. Ctrl+Shift+Z is the exception
// among the Ctrl+Shift keys listed, because it is the box's own redo.
TEST(CommandTable, TheTextBoxKeepsWhatItTypesAndItsEditingKeys)
{
    struct Case {
        QKeyCombination key;
        bool kept;
    };
    const Case cases[] = {
        {Key(Qt::NoModifier, Qt::Key_1), true},
        {Key(Qt::KeypadModifier, Qt::Key_9), true},
        {Key(Qt::NoModifier, Qt::Key_I), true},
        {Key(Qt::ShiftModifier, Qt::Key_I), true},
        {Key(Qt::NoModifier, Qt::Key_X), true},
        {Key(Qt::ControlModifier, Qt::Key_Z), true},
        {Key(Qt::ControlModifier, Qt::Key_Y), true},
        {Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z), true},
        {Key(Qt::ControlModifier, Qt::Key_C), true},
        {Key(Qt::ControlModifier, Qt::Key_X), true},
        {Key(Qt::ControlModifier, Qt::Key_V), true},
        {Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_E), false},
        {Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P), false},
        {Key(Qt::NoModifier, Qt::Key_F1), false},
        {Key(Qt::NoModifier, Qt::Key_Escape), false},
        {Key(Qt::AltModifier, Qt::Key_H), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBoxKeepsKey(c.key), c.kept) << PortableKeyText(c.key).toStdString();
}

// Two spellings of one key: KeyText translates the modifier names, PortableKeyText leaves them in
// English. The tests of the manual page and the README below each rely on one of them, so mixing
// them up would break both.
TEST(CommandTable, KeysAreWrittenInSpanishForTheSheetAndPortablyForTheReadme)
{
    const QKeySequence redo(Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    EXPECT_EQ(KeyText(redo), QStringLiteral("Ctrl+Mayús+Z"));
    EXPECT_EQ(PortableKeyText(redo), QStringLiteral("Ctrl+Shift+Z"));
    EXPECT_EQ(KeyText(QKeySequence(Key(Qt::ShiftModifier, Qt::Key_I))), QStringLiteral("Mayús+I"));
    EXPECT_EQ(KeyText(QKeySequence(Key(Qt::NoModifier, Qt::Key_F1))), QStringLiteral("F1"));
}

// Reads a file of the source tree, whose root is compiled in. A file that can't be opened is
// recorded as a failure and yields empty text; the function returns a value, so it cannot stop the
// test with an ASSERT.
QString Source(const char* path)
{
    QFile file(QStringLiteral(TESELA_SOURCE_DIR "/") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// One documented command. Its text is the description when read from the manual page, and the
// short name when read from the README.
struct Listed {
    QStringList keys;
    QString text;
};

// The entries of the manual page's TECLAS: each tagged paragraph's keys
// (".B key" or ".BR key1 \", \" key2") and its text, up to the next request.
std::vector<Listed> ManualKeys()
{
    const QStringList lines = Source("desktop/tesela.1.in").split(QLatin1Char('\n'));
    std::vector<Listed> listed;
    const qsizetype from = lines.indexOf(QStringLiteral(".SH TECLAS"));
    EXPECT_GE(from, 0) << "no TECLAS section";
    // The test i >= 1 covers a missing section: indexOf then gives -1, i starts at 0 and nothing
    // is read. Otherwise reading stops at the next section heading.
    for (qsizetype i = from + 1; i >= 1 && i < lines.size() && !lines[i].startsWith(QLatin1String(".SH")); ++i) {
        if (lines[i] != QLatin1String(".TP") || i + 1 >= lines.size())
            continue;
        Listed entry;
        // Steps from the .TP request to its tag line; the condition above has made sure that there
        // is one.
        QString tag = lines[++i];
        tag.remove(QRegularExpression(QStringLiteral("^\\.BR? ")));
        // In a .BR line the separator is a quoted comma between spaces, so the tag F1 ", " F2
        // gives the two keys F1 and F2. A .B line has no separator and gives one key.
        for (const QString& key : tag.split(QStringLiteral(" \", \" ")))
            entry.keys << key.trimmed();
        QStringList text;
        // Looks one line ahead and stops before the next request, leaving i on the last line of
        // text, so that the outer loop's step lands on that request and doesn't skip it.
        while (i + 1 < lines.size() && !lines[i + 1].startsWith(QLatin1Char('.')))
            text << lines[++i].trimmed();
        // Joining with single spaces undoes the page's line wrapping, so the text can equal the
        // one-line description in the table.
        entry.text = text.join(QLatin1Char(' '));
        listed.push_back(entry);
    }
    return listed;
}

// The rows of the README's one Keys table: its key and name columns.
std::vector<Listed> ReadmeKeys()
{
    const QStringList lines = Source("README.md").split(QLatin1Char('\n'));
    std::vector<Listed> listed;
    qsizetype i = lines.indexOf(QStringLiteral("### Keys"));
    EXPECT_GE(i, 0) << "no Keys section";
    while (i >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1Char('|')))
        ++i;
    // Skips the header row and the rule under it. With no Keys heading i was -1 and becomes 1, so
    // the test i >= 2 keeps the loop from starting.
    for (i += 2; i >= 2 && i < lines.size() && lines[i].startsWith(QLatin1Char('|')); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('|'));
        // A row "| a | b |" splits into four parts, of which the first and last are empty, so the
        // key is in part 1 and the name in part 2. Anything shorter has no name column.
        if (cells.size() < 4)
            continue;
        listed.push_back({cells[1].trimmed().split(QStringLiteral(", ")), cells[2].trimmed()});
    }
    // One table: no second one further down the section.
    for (; i >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("#")); ++i)
        EXPECT_FALSE(lines[i].startsWith(QLatin1Char('|'))) << "a second table in the Keys section: " << lines[i].toStdString();
    return listed;
}

TEST(CommandTable, TheManualPageListsEveryRowWithItsKeysAndWords)
{
    const std::vector<Listed> manual = ManualKeys();
    const std::vector<Command>& commands = WindowCommands();
    // Stops here on a difference, because the loop indexes both lists with the same i. Entries are
    // compared by position, so a row moved in the table must move in the manual page too.
    ASSERT_EQ(manual.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        QStringList keys;
        for (const QKeyCombination key : commands[i].keys)
            keys << KeyText(key);
        EXPECT_EQ(manual[i].keys, keys) << "entry " << i;
        EXPECT_EQ(manual[i].text, commands[i].does) << "entry " << i;
    }
}

TEST(CommandTable, TheReadmeListsEveryRowWithItsKeysAndName)
{
    const std::vector<Listed> readme = ReadmeKeys();
    const std::vector<Command>& commands = WindowCommands();
    // As with the manual page, equal lengths make the shared index valid, and the README must keep
    // the table's order.
    ASSERT_EQ(readme.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        QStringList keys;
        for (const QKeyCombination key : commands[i].keys)
            keys << PortableKeyText(key);
        EXPECT_EQ(readme[i].keys, keys) << "row " << i;
        EXPECT_EQ(readme[i].text, commands[i].name) << "row " << i;
    }
}

// The export's questions answered "no" at once, so that its key can be pressed.
class NoExport : public ExportPrompts {
public:
    int asked = 0;
    bool Choose(ExportDialog&) override
    {
        // Counting the calls lets a test tell a key that opened the dialog from one that was held
        // back, although neither changes anything.
        ++asked;
        return false;
    }
    QString ChooseFile(QWidget*, const QString&, ExportChoice::Format) override { return {}; }
    Replace ChooseReplace(QWidget*, const QString&, const FileResult&, bool, Replace) override { return Replace::Cancel; }
};

// The palette files' questions answered "cancel", counted.
class NoPaletteFile : public PalettePrompts {
public:
    int asked = 0;
    QString ChooseToLoad(QWidget*, const QString&) override
    {
        ++asked;
        return {};
    }
    QString ChooseToSave(QWidget*, const QString&) override
    {
        ++asked;
        return {};
    }
};

class Commands : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        auto prompts = std::make_unique<NoExport>();
        // The plain pointer is taken before ownership moves to the exporter. It is used only to
        // read the count and is valid as long as the form keeps these prompts.
        exports = prompts.get();
        form->Exporter().SetPrompts(std::move(prompts));
        auto files = std::make_unique<NoPaletteFile>();
        palettes = files.get();
        form->Palettes().SetPrompts(std::move(files));
        // The lambda counts in the fixture and answers no, so the drawing keeps its size while the
        // keys are tried.
        form->SetSizePrompt([this](DrawingSizeDialog&) {
            ++sizes;
            return false;
        });
        form->SetOpacityPrompt([this](OpacityDialog&) {
            ++opacities;
            return false;
        });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The side windows a key opened are closed again, and the editor is the
    // active window once more.
    void BackToTheEditor()
    {
        // The preview and the sheet are null until something has opened them, hence the checks.
        if (form->Preview())
            form->Preview()->close();
        if (form->Sheet())
            form->Sheet()->close();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    static void Press(QWidget* w, QKeyCombination key) { QTest::keyClick(w, key.key(), key.keyboardModifiers()); }

    NoExport* exports = nullptr;
    NoPaletteFile* palettes = nullptr;
    int sizes = 0;     // times the size dialog was asked
    int opacities = 0; // and the opacity dialog
};

TEST_F(Commands, EachKeyOfEachRowReachesItsOwnRowFromAnyControl)
{
    const std::vector<Command>& commands = WindowCommands();
    // Three kinds of control take the focus in turn: the grid, a button and a palette cell. A
    // control that swallowed a key for itself would show up here.
    for (QWidget* focus :
         {static_cast<QWidget*>(form->grid), static_cast<QWidget*>(form->cmdRotate), static_cast<QWidget*>(form->Color[40])})
        for (std::size_t row = 0; row < commands.size(); ++row)
            for (const QKeyCombination key : commands[row].keys) {
                focus->setFocus();
                std::vector<std::unique_ptr<QSignalSpy>> spies;
                // Every row is watched, not just the expected one, so a key that also triggers a
                // second row fails. The spies are made anew for each key and start from zero.
                for (std::size_t i = 0; i < commands.size(); ++i)
                    spies.push_back(std::make_unique<QSignalSpy>(form->CommandAction(i), &QAction::triggered));
                Press(focus, key);
                for (std::size_t i = 0; i < commands.size(); ++i)
                    EXPECT_EQ(spies[i]->count(), i == row ? 1 : 0)
                        << PortableKeyText(key).toStdString() << " on " << focus->accessibleName().toStdString() << ": row " << i;
                // A key may have opened a side window, which would then be the active one and
                // would keep the next key from the editor.
                BackToTheEditor();
            }
    // Each question is asked once for each of the three focused controls. The palette has two
    // questions, one for loading and one for saving, which makes 6.
    EXPECT_EQ(exports->asked, 3);
    EXPECT_EQ(palettes->asked, 6);
    EXPECT_EQ(sizes, 3);
    EXPECT_EQ(opacities, 3);
}

TEST_F(Commands, InTheTextBoxItsOwnKeysTypeOrEditAndTheOthersStillAct)
{
    const std::vector<Command>& commands = WindowCommands();
    for (std::size_t row = 0; row < commands.size(); ++row)
        for (const QKeyCombination key : commands[row].keys) {
            form->txtAlpha->setFocus();
            form->txtAlpha->clear();
            QSignalSpy spy(form->CommandAction(row), &QAction::triggered);
            Press(form->txtAlpha, key);
            // Qt numbers its printable keys below Key_Escape and its special keys from there up,
            // so this is true for 4 or X and false for F1 and Escape.
            const bool typing = key.keyboardModifiers() == Qt::NoModifier && key.key() < Qt::Key_Escape;
            // A key goes either to the box or to its row, never to both.
            EXPECT_EQ(spy.count(), TextBoxKeepsKey(key) ? 0 : 1) << PortableKeyText(key).toStdString();
            if (typing) {
                // A key sequence writes a letter as a capital, while the key without Shift types a
                // small one: X is expected as "x". Digits are unaffected.
                EXPECT_EQ(form->txtAlpha->text(), QKeySequence(key.key()).toString().toLower())
                    << PortableKeyText(key).toStdString();
            }
            BackToTheEditor();
        }
    // Shift and a letter types the capital, the keypad its digit.
    form->txtAlpha->setFocus();
    form->txtAlpha->clear();
    QTest::keyClick(form->txtAlpha, 'I', Qt::ShiftModifier);
    QTest::keyClick(form->txtAlpha, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(form->txtAlpha->text(), QStringLiteral("I7"));
    EXPECT_EQ(form->Tool, ToolText);
}

TEST_F(Commands, AStrokeHeldOnTheGridHoldsBackWhatWouldChangeTheImageTheToolOrTheClip)
{
    PaintDistinct();
    form->grid->setFocus();
    form->grid_MouseMove(0, 0, Centre(3), Centre(3));
    form->grid_MouseDown(1, 0, Centre(3), Centre(3));
    // Taken after the press, so whatever the press itself painted is part of the comparison and
    // only later changes count.
    const QImage midStroke = Image().Image();
    const Paint left = form->LeftColor->BackColor(), right = form->RightColor->BackColor();

    // A tool digit from the main block and one from the keypad, then undo, then the keys of the
    // dialogs counted below. None of them may act while the button is down.
    Press(form->grid, Key(Qt::NoModifier, Qt::Key_4));
    Press(form->grid, Key(Qt::KeypadModifier, Qt::Key_5));
    Press(form->grid, Key(Qt::ControlModifier, Qt::Key_Z));
    Press(form->grid, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_E));
    Press(form->grid, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_O));
    Press(form->grid, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S));
    Press(form->grid, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_N));
    Press(form->grid, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A));
    EXPECT_EQ(form->Tool, ToolDraw);
    EXPECT_EQ(Image().Image(), midStroke);
    EXPECT_EQ(exports->asked, 0);
    EXPECT_EQ(palettes->asked, 0);
    EXPECT_EQ(sizes, 0);
    EXPECT_EQ(opacities, 0);

    // The swap and the side windows do not wait.
    Press(form->grid, Key(Qt::NoModifier, Qt::Key_X));
    EXPECT_EQ(form->LeftColor->BackColor(), right);
    EXPECT_EQ(form->RightColor->BackColor(), left);
    Press(form->grid, Key(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P));
    EXPECT_TRUE(form->Preview()->isVisible());

    form->grid_MouseUp(1, 0, Centre(3), Centre(3));
    // The same key that was held back above now picks its tool, which shows that the stroke was
    // the reason and that releasing the button ends it.
    Press(form->grid, Key(Qt::NoModifier, Qt::Key_4));
    EXPECT_EQ(form->Tool, ToolFilledRectangle);
}

TEST_F(Commands, ASecondButtonStillHeldAfterTheFirstIsReleasedKeepsTheToolKeysBack)
{
    form->grid->setFocus();
    form->grid_MouseDown(1, 0, Centre(3), Centre(3));
    form->grid_MouseDown(2, 0, Centre(3), Centre(3));
    // One button is still down here, so the grid must go on counting as held. Ending the hold at
    // the first release would let the next key change the tool.
    form->grid_MouseUp(1, 0, Centre(3), Centre(3));
    Press(form->grid, Key(Qt::NoModifier, Qt::Key_2));
    EXPECT_EQ(form->Tool, ToolDraw);
    form->grid_MouseUp(2, 0, Centre(3), Centre(3));
    Press(form->grid, Key(Qt::NoModifier, Qt::Key_2));
    EXPECT_EQ(form->Tool, ToolLine);
}

} // namespace
