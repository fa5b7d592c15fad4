// Palettes in the window: a file fills the swatches from the first on, a
// refused one changes nothing, and the swatches are written as a file.
#include "PaletteCommands.h"
#include "PaletteFile.h"
#include "Transparency.h"
#include "WidgetWatch.h"
#include "WindowFixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Answers the palette commands' questions from a script.
class ScriptedPalettePrompts : public PalettePrompts {
public:
    // The answer to both questions, load and save alike. A null string stands for a cancelled
    // dialog.
    QString file;
    // Every path offered, in the order of the questions, so back() is the newest offer.
    QStringList proposed;
    QString ChooseToLoad(QWidget*, const QString& offered) override
    {
        proposed << offered;
        return file;
    }
    QString ChooseToSave(QWidget*, const QString& offered) override
    {
        proposed << offered;
        return file;
    }
};

class Palettes : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        auto scripted = std::make_unique<ScriptedPalettePrompts>();
        // The raw pointer has to be taken before the move, which leaves `scripted` null. The
        // window's palettes own the object from then on, so `prompts` is valid as long as they
        // keep it.
        prompts = scripted.get();
        form->Palettes().SetPrompts(std::move(scripted));
        // Button 1 takes swatch 12 into the left colour and button 2 takes swatch 9 into the right
        // one. ExpectButtonsKept compares with the two paints read back here.
        form->Color_MouseDown(12, 1);
        form->Color_MouseDown(9, 2);
        left = form->LeftColor->BackColor();
        right = form->RightColor->BackColor();
    }
    std::vector<Colour> Swatches() const
    {
        std::vector<Colour> colours;
        for (const PictureBox* swatch : form->Color)
            colours.push_back(swatch->BackColor().Value());
        return colours;
    }
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The local QFile closes on return, so the bytes are on disk before a command opens the
        // path. The check is an EXPECT because an ASSERT cannot be used in a function that returns
        // a value.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }
    void Load(const QString& path)
    {
        // The answer must be in place before the command asks. It also stays there afterwards, so
        // a later SavePalette() is answered with the same path unless a test changes it.
        prompts->file = path;
        form->LoadPalette();
    }
    void ExpectButtonsKept() const
    {
        EXPECT_EQ(form->LeftColor->BackColor(), left);
        EXPECT_EQ(form->RightColor->BackColor(), right);
    }
    // A .hex list of n colours, each one apart from the swatches' own.
    static QByteArray HexList(int n, std::vector<Colour>* colours)
    {
        QByteArray bytes;
        for (int i = 0; i < n; ++i) {
            // Red i * 3 stays within a byte up to i = 85, and the largest list made here has 64
            // colours. For i = 2 the colour is RGB(6, 253, 7).
            const Colour c = RGB(i * 3, 255 - i, 7);
            colours->push_back(c);
            // The same colour as rrggbb. The padding restores leading zeros that number() drops: i
            // = 0 gives "ff07", written as "00ff07", and i = 5 gives "ffa07", written as "0ffa07".
            bytes += QByteArray::number((i * 3) << 16 | (255 - i) << 8 | 7, 16).rightJustified(6, '0') + '\n';
        }
        return bytes;
    }

    ScriptedPalettePrompts* prompts = nullptr;
    QTemporaryDir dir;
    Paint left, right;
};

TEST_F(Palettes, AFileFillsTheSwatchesFromTheFirstAndTheRestKeepTheirColours)
{
    const std::vector<Colour> before = Swatches();
    // What the set-up posted is delivered before the steps are counted, and the same is done after
    // the load. Equal counts then mean that loading a palette adds no step to undo.
    QCoreApplication::sendPostedEvents();
    const int steps = form->ImageHistory().Steps();
    std::vector<Colour> listed;
    Load(Write("cinco.hex", HexList(5, &listed)));
    EXPECT_TRUE(dialog->errors.empty());
    const std::vector<Colour> after = Swatches();
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], i < listed.size() ? listed[i] : before[i]) << "swatch " << i;
    ExpectButtonsKept();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->ImageHistory().Steps(), steps);
    // A press on a loaded swatch gives its colour, as any swatch's.
    form->Color_MouseDown(2, 1);
    EXPECT_EQ(form->LeftColor->BackColor(), listed[2]);
}

TEST_F(Palettes, SixtyFourColoursGiveTheFirstFortyEightAndAMessageOfTheSixteenLeftOut)
{
    std::vector<Colour> listed;
    const QString path = Write("grande.hex", HexList(64, &listed));
    Load(path);
    // The file already holds all 64 colours, so cutting the list now leaves the 48 that fit. The
    // other 64 - 48 = 16 are those the message has to count.
    listed.resize(48);
    EXPECT_EQ(Swatches(), listed);
    ASSERT_EQ(dialog->errors.size(), 1u);
    const QString message = dialog->errors.front();
    for (const QString& part : {path, QStringLiteral("64"), QStringLiteral("48"), QStringLiteral("16")})
        EXPECT_TRUE(message.contains(part)) << message.toStdString();
    ExpectButtonsKept();
}

TEST_F(Palettes, ARefusedFileChangesNoSwatchAndSaysWhy)
{
    struct Case {
        // The extension is part of the case, since each one is written in a different format.
        const char* name;
        QByteArray bytes;
        // A fragment of the expected message in UTF-8, so it is converted with fromUtf8 to keep
        // accents such as the one in "número".
        const char* reason;
    };
    // In turn: a header announcing 3 colours over 2 rows, a component of 256 on the fourth line,
    // text with no colour in it, and 100 bytes where an .act table needs 256 * 3 = 768.
    const Case cases[] = {
        {"cuenta.pal", "JASC-PAL\r\n0100\r\n3\r\n0 0 0\r\n255 255 255\r\n", "el número de colores no coincide"},
        {"fuera.gpl", "GIMP Palette\nName: x\n0 0 0\n256 0 0\n", "(línea 4)"},
        {"nada.txt", "hola\n", "no es una paleta reconocible"},
        {"corta.act", QByteArray(100, '\x10'), "incompleta"},
    };
    const std::vector<Colour> before = Swatches();
    for (const Case& c : cases) {
        dialog->errors.clear();
        const QString path = Write(c.name, c.bytes);
        Load(path);
        // The first rows of cuenta.pal and fuera.gpl are valid colours, and they must not reach
        // the swatches either: a file is taken whole or not at all.
        EXPECT_EQ(Swatches(), before) << c.name;
        ASSERT_EQ(dialog->errors.size(), 1u) << c.name;
        EXPECT_TRUE(dialog->errors.front().startsWith(QStringLiteral("No se pudo cargar la paleta «%1»").arg(path)));
        EXPECT_TRUE(dialog->errors.front().contains(QString::fromUtf8(c.reason))) << dialog->errors.front().toStdString();
    }
    // A file that is not there, and a cancelled dialog.
    dialog->errors.clear();
    Load(dir.filePath(QStringLiteral("no-esta.gpl")));
    EXPECT_EQ(dialog->errors.size(), 1u);
    // The errors are not cleared after the missing file, so a count still at 1 shows that
    // cancelling adds no message.
    Load(QString());
    EXPECT_EQ(dialog->errors.size(), 1u);
    EXPECT_EQ(Swatches(), before);
    ExpectButtonsKept();
}

TEST_F(Palettes, TheSwatchesSavedInEachFormatLoadBackInOrder)
{
    // Distinct colours in every swatch, so that any change of order shows.
    for (int i = 0; i < 48; ++i)
        form->Color[std::size_t(i)]->SetBackColor(RGB(i * 5, 200 - i * 4, i * i % 256));
    // The colours just set run from RGB(0, 200, 0) to RGB(235, 12, 161). Red alone, i * 5, differs
    // in each swatch, and no component leaves the range of a byte.
    const std::vector<Colour> saved = Swatches();
    for (const char* name : {"todas.gpl", "todas.hex", "todas.pal", "todas.txt", "sin-extension"}) {
        prompts->file = dir.filePath(QString::fromLatin1(name));
        form->SavePalette();
        ASSERT_TRUE(dialog->errors.empty()) << dialog->errors.front().toStdString();
        // The name written can differ from the one chosen: "sin-extension" becomes
        // "sin-extension.gpl". Loading has to use the written one.
        const QString written = PaletteFileName(prompts->file);
        ASSERT_TRUE(QFile::exists(written)) << written.toStdString();
        // None of the saved colours is white, so a swatch that the load skips stays white and
        // fails the comparison.
        for (PictureBox* swatch : form->Color)
            swatch->SetBackColor(White);
        Load(written);
        EXPECT_EQ(Swatches(), saved) << name;
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sin-extension.gpl"))));
    // The last file is proposed next.
    form->SavePalette();
    // Load() left the written path as the prompt's answer, so this last save goes to the same
    // file. The check is on what was offered, not on what was answered.
    EXPECT_EQ(prompts->proposed.back(), dir.filePath(QStringLiteral("sin-extension.gpl")));
}

TEST_F(Palettes, ASwatchLoadedWithAnOpacityGivesItsPaintShowsItOverTheCheckerAndSavesIt)
{
    // Here the opacity comes first, as aarrggbb: 80FF0000 is red at 0x80 = 128, 00123456 is fully
    // transparent whatever its other digits, and FF00FF00 equals plain opaque green.
    Load(Write("alfa.txt", "; paint.net Palette File\r\n80FF0000\r\n00123456\r\nFF00FF00\r\n"));
    ASSERT_TRUE(dialog->errors.empty()) << dialog->errors.front().toStdString();
    const Paint half = Paint::Of(RGB(255, 0, 0), 128);
    EXPECT_EQ(form->Color[0]->BackColor(), half);
    EXPECT_EQ(form->Color[1]->BackColor(), Paint::Transparent());
    EXPECT_EQ(form->Color[2]->BackColor(), RGB(0, 255, 0));
    // Names count from 1, so Color[0] is "Color 1", and 128 of 255 rounds to 50 %.
    EXPECT_EQ(form->Color[0]->accessibleName(), QStringLiteral("Color 1: rojo al 50 %"));
    EXPECT_EQ(form->Color[1]->accessibleName(), QStringLiteral("Color 2: transparente"));
    const QImage& shown = form->Color[0]->Drawing().Pixels();
    // This pixel and the one a CheckerSide further right lie in neighbouring squares, so the paint
    // is checked over both tones of the checker.
    EXPECT_EQ(shown.pixel(0, 0), Over(half.Straight(), CheckerAt(0, 0, Surface::CheckerSide)));
    EXPECT_EQ(shown.pixel(Surface::CheckerSide, 0),
              Over(half.Straight(), CheckerAt(Surface::CheckerSide, 0, Surface::CheckerSide)));

    // The design's press: the index and the button, and the paint follows.
    form->Color_MouseDown(0, 1);
    EXPECT_EQ(form->LeftColor->BackColor(), half);
    form->Color_MouseDown(1, 2);
    EXPECT_EQ(form->RightColor->BackColor(), Paint::Transparent());

    prompts->file = dir.filePath(QStringLiteral("vuelta.hex"));
    form->SavePalette();
    ASSERT_TRUE(dialog->errors.empty()) << dialog->errors.front().toStdString();
    QFile saved(prompts->file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The .hex file puts the opacity last, as rrggbbaa, so half red is ff000080. The transparent
    // swatch comes out as zeros, without the 123456 it was read with. The other swatches follow,
    // hence startsWith.
    EXPECT_TRUE(saved.readAll().startsWith("ff000080\n00000000\n00ff00ff\n"));
}

TEST_F(Palettes, ASaveThatCannotBeWrittenSaysWhyAndLeavesWhatWasThere)
{
    const QString folder = dir.filePath(QStringLiteral("carpeta.gpl"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The folder must exist before this, as the file is written inside it. Its bytes, read back at
    // the end, show whether a failed save touched the folder that has the chosen name.
    const QString old = Write("carpeta.gpl/vieja.gpl", "GIMP Palette\n1 2 3\n");
    // Two ways to fail: the path is itself a folder, or its parent folder does not exist.
    for (const QString& path : {folder, dir.filePath(QStringLiteral("no-hay/paleta.gpl"))}) {
        dialog->errors.clear();
        prompts->file = path;
        form->SavePalette();
        ASSERT_EQ(dialog->errors.size(), 1u) << path.toStdString();
        EXPECT_TRUE(dialog->errors.front().startsWith(QStringLiteral("No se pudo grabar la paleta «%1»: ").arg(path)))
            << dialog->errors.front().toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QFile kept(old);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("GIMP Palette\n1 2 3\n"));
}

TEST_F(Palettes, TheKeysAndTheIconsMenuReachBothCommands)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::vector<Colour> listed;
    // The answer is set before the key is pressed, because the command asks and finishes within
    // keyClick: the swatch is checked right after it.
    prompts->file = Write("dos.hex", HexList(2, &listed));
    QTest::keyClick(form->grid, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Color[1]->BackColor(), listed[1]);
    prompts->file = dir.filePath(QStringLiteral("por-tecla.gpl"));
    QTest::keyClick(form->grid, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QFile::exists(prompts->file));

    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), form->Ikon->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(form->Ikon, &event);
    // The menu is a child of the icon box and is already there when sendEvent returns, so opening
    // it does not block the test.
    QMenu* menu = form->Ikon->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList items, keys;
    for (const QAction* action : menu->actions()) {
        items << action->text();
        keys << action->shortcut().toString(QKeySequence::NativeText);
    }
    menu->close();
    EXPECT_EQ(
        items,
        (QStringList{"Exportar…", "Imágenes del icono…", "Tamaño del dibujo…", "Espejo, eje vertical", "Espejo, eje horizontal",
                     "Opacidad…", "Atajos de teclado", "Vista previa", "Cargar paleta…", "Guardar paleta…"}));
    // From index 8 on, just the two palette entries are compared.
    EXPECT_EQ(keys.mid(8), (QStringList{"Ctrl+Mayús+O", "Ctrl+Mayús+S"}));
}

// The save dialog gives a name without a palette's extension ".gpl" before
// it asks about replacing a file, so it asks about the file it will write.
TEST_F(Palettes, TheSaveDialogAsksAboutTheNameItWillWrite)
{
    const auto typeAndAccept = [](PaletteFileDialog& files) {
        EXPECT_EQ(files.windowTitle(), QStringLiteral("Guardar paleta"));
        files.show();
        // "fileNameEdit" is the object name that Qt's own file dialog gives its name box, so this
        // works on the widget dialog and not on a platform's native one.
        auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("mia"));
        files.accept();
    };
    {
        // The inner scope destroys this dialog before the second one is made. The typed "mia"
        // replaces the offered name and has no extension, so accept() has to add it.
        PaletteFileDialog files(form.get(), dir.filePath(QStringLiteral("paleta.gpl")));
        typeAndAccept(files);
        EXPECT_EQ(files.result(), QDialog::Accepted);
        EXPECT_EQ(files.selectedFiles(), QStringList{dir.filePath(QStringLiteral("mia.gpl"))});
    }
    // mia.gpl is there now: the question names it, and "No" keeps the dialog open.
    QFile old(dir.filePath(QStringLiteral("mia.gpl")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QString asked;
    // The reply has to be arranged before accept(), which does not return until the question is
    // answered.
    AnswerNextQuestion(QMessageBox::No, &asked);
    PaletteFileDialog files(form.get(), dir.filePath(QStringLiteral("paleta.gpl")));
    typeAndAccept(files);
    EXPECT_TRUE(asked.contains(QStringLiteral("mia.gpl"))) << asked.toStdString();
    EXPECT_NE(files.result(), QDialog::Accepted);
}

} // namespace
