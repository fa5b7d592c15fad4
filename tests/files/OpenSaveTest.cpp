#include "PixelText.h"
#include "Tools.h"
#include "WindowFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class OpenSave : public WindowFixture {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Save(const QString& path)
    {
        dialog->answers.push_back(ScriptedDialog::ChooseFile(path));
        form->mnuFileSave_Click();
    }
    void Open(const QString& path)
    {
        dialog->answers.push_back(ScriptedDialog::ChooseFile(path));
        form->mnuFileOpen_Click();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(OpenSave, SaveAsIcoThenOpenGivesTheSamePixelsAndNamesTheFile)
{
    for (int i = 0; i < 32; ++i)
        Image().PSet(i, (i * 7) % 32, RGB(i * 8, 255 - i * 8, 40));
    // The bitmap holds what the icon shows: its blank ground comes back opaque.
    const QImage drawn = Image().Shown();
    Save(Path("dibujo.ico"));
    ASSERT_TRUE(dialog->errors.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tesela - ") + Path("dibujo.ico"));
    EXPECT_EQ(dialog->calls.back().Flags, 2);
    EXPECT_EQ(dialog->calls.back().Filter, QStringLiteral("Icon Files (*.ico)|*.ico"));
    EXPECT_TRUE(dialog->calls.back().FileName.isEmpty());

    form->cmdClear_MouseDown(1);
    Open(Path("dibujo.ico"));
    EXPECT_EQ(Image().Shown(), drawn);
    ExpectGridShowsImage();
    EXPECT_EQ(dialog->calls.back().kind, "open");
    EXPECT_EQ(dialog->calls.back().Filter, QStringLiteral("Icon Files (*.ico)|*.ico"));
}

TEST_F(OpenSave, TheCaptionChangesOnlyWhenTheNameDoes)
{
    Save(Path("a.ico"));
    const QString first = form->windowTitle();
    EXPECT_EQ(first, QStringLiteral("Tesela - ") + Path("a.ico"));
    // The dialog proposes the last name; keeping it keeps the caption.
    form->setWindowTitle(QStringLiteral("marca"));
    Save(Path("a.ico"));
    EXPECT_EQ(dialog->calls.back().FileName, Path("a.ico"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("marca"));
    // A change of letter case alone is a different name.
    Save(Path("A.ico"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tesela - ") + Path("A.ico"));
    // Open always writes it.
    form->setWindowTitle(QStringLiteral("marca"));
    Open(Path("A.ico"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tesela - ") + Path("A.ico"));
}

TEST_F(OpenSave, CancelledDialogsChangeNothing)
{
    Image().PSet(3, 3, Black);
    const QImage before = Image().Image();
    dialog->answers = {ScriptedDialog::Cancel(), ScriptedDialog::Cancel()};
    form->mnuFileOpen_Click();
    form->mnuFileSave_Click();
    EXPECT_EQ(Image().Image(), before);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Editor de Iconos"));
    EXPECT_TRUE(dialog->FileName.isEmpty());
    EXPECT_TRUE(dir.isValid() && QDir(dir.path()).isEmpty());
}

TEST_F(OpenSave, ASaveRightAfterStartHoldsTheBlankImage)
{
    Save(Path("blanco.bmp"));
    QImage saved(Path("blanco.bmp"), "BMP");
    ASSERT_EQ(saved.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(FromQRgb(saved.pixel(x, y)), ResolveColour(SystemColour(9)));
}

TEST_F(OpenSave, ASmallerPictureFillsTheTopLeftOverTheBackColour)
{
    QImage small(10, 6, QImage::Format_ARGB32);
    small.fill(qRgb(0, 128, 0));
    small.setPixel(9, 5, qRgba(0, 0, 0, 0)); // transparent keeps the back colour
    ASSERT_TRUE(small.save(Path("small.png")));
    form->cmdClear_MouseDown(1);
    Open(Path("small.png"));
    const Colour back = ResolveColour(SystemColour(9));
    EXPECT_EQ(Image().Point(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(Image().Point(8, 5), RGB(0, 128, 0));
    EXPECT_EQ(Image().Point(9, 5), back);
    EXPECT_EQ(Image().Point(10, 0), back);
    EXPECT_EQ(Image().Point(0, 6), back);
    EXPECT_EQ(Image().Point(31, 31), back);
    ExpectGridShowsImage();
}

TEST_F(OpenSave, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    Save(Path("bueno.ico"));
    const QString caption = form->windowTitle();
    QFile text(Path("texto.ico"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("esto no es una imagen\n");
    text.close();
    Image().PSet(4, 4, RGB(255, 0, 0));
    form->RefreshGrid();
    const QImage before = Image().Image(), gridBefore = form->grid->Drawing().Image();

    for (const QString& bad : {Path("texto.ico"), Path("no-existe.ico"), dir.path()}) {
        Open(bad);
        ASSERT_FALSE(dialog->errors.empty());
        EXPECT_TRUE(dialog->errors.back().contains(bad)) << dialog->errors.back().toStdString();
        EXPECT_EQ(Image().Image(), before);
        EXPECT_EQ(form->grid->Drawing().Image(), gridBefore);
        EXPECT_EQ(form->windowTitle(), caption);
        // The next dialog proposes the file that is really open.
        EXPECT_EQ(dialog->FileName, Path("bueno.ico"));
    }
}

TEST_F(OpenSave, AFailedSaveKeepsTheCaptionAndTheNameShown)
{
    Save(Path("bueno.ico"));
    const QString caption = form->windowTitle();
    Save(Path("no-hay-carpeta/x.ico"));
    ASSERT_EQ(dialog->errors.size(), 1u);
    EXPECT_TRUE(dialog->errors[0].contains(QStringLiteral("no-hay-carpeta")));
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(dialog->FileName, Path("bueno.ico"));
}

TEST_F(OpenSave, NeitherCommandTouchesToolPaletteClipFontOrGridLines)
{
    form->picModeSel_Click(ToolFill);
    form->Color_MouseDown(12, 1);
    auto state = [this] {
        return std::tuple(form->Tool, form->LeftColor->BackColor(), form->RightColor->BackColor(),
                          form->picCap->Drawing().Image(), form->cmdGrid->text(), Image().Font.family(), form->cmdFont->text());
    };
    const auto before = state();
    Save(Path("x.bmp"));
    Open(Path("x.bmp"));
    EXPECT_EQ(state(), before);
}
