// The ways in for a file besides "&Abrir": the command line and drops.
#include "CommandLine.h"
#include "PixelText.h"
#include "Tools.h"
#include "Version.h"
#include "WindowFixture.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

TEST(CommandLine, EachFormOfTheArguments)
{
    // Relative names are expected as absolute paths from the current directory, with ".."
    // resolved: sub/../dos.png becomes dos.png there, whether or not sub exists.
    const QString here = QDir::currentPath();
    struct Case {
        QStringList arguments;
        CommandLine::Action action;
        QString file;
        const char* error;
    } cases[] = {
        {{}, CommandLine::Run, {}, ""},
        {{"/tmp/icono.ico"}, CommandLine::Run, "/tmp/icono.ico", ""},
        {{"icono.ico"}, CommandLine::Run, here + "/icono.ico", ""},
        {{"sub/../dos.png"}, CommandLine::Run, here + "/dos.png", ""},
        {{"--", "-raro.png"}, CommandLine::Run, here + "/-raro.png", ""},
        // Qt's options of the display are left for QApplication.
        {{"-platform", "offscreen", "/tmp/a.bmp"}, CommandLine::Run, "/tmp/a.bmp", ""},
        {{"--help"}, CommandLine::Help, {}, ""},
        {{"-h", "a.ico"}, CommandLine::Help, {}, ""},
        {{"--version"}, CommandLine::Version, {}, ""},
        {{"-v"}, CommandLine::Version, {}, ""},
        {{"--abrir", "a.ico"}, CommandLine::Wrong, {}, "opción desconocida: --abrir"},
        {{"a.ico", "b.ico"}, CommandLine::Wrong, {}, "sobra un argumento: b.ico (se abre un solo archivo)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The parser expects the whole argument list, program name first, so the name is put
        // before each case. Without it the first argument would be taken for the name.
        const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("tesela")} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
        // The messages contain accented letters, which are stored as UTF-8 in the source.
        EXPECT_EQ(line.error, QString::fromUtf8(c.error));
    }
}

TEST(CommandLine, TheHelpIsSpanishAndBeginsWithTheUsage)
{
    const QString help = HelpText();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Uso: tesela [opciones] [ARCHIVO | --new N]\n")));
    for (const char* line : {"-h, --help", "-v, --version", "ARCHIVO"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(line))) << line;
    EXPECT_EQ(VersionText(), QStringLiteral("Tesela " TESELA_VERSION "\n"));
}

// A picture on disk, red in its top-left cell.
class Desktop : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        good = dir.filePath(QStringLiteral("rojo.bmp"));
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        ASSERT_TRUE(picture.save(good, "BMP"));
        bad = dir.filePath(QStringLiteral("roto.png"));
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The PNG signature makes the file look like a PNG, but what follows cannot be decoded.
        file.write("\x89PNG\r\n\x1a\n not really");
        file.close();
        // This cell lies outside the 2 x 2 picture, so it shows whether an open also clears what
        // the picture does not cover.
        Image().PSet(5, 5, RGB(0, 128, 0));
    }
    // What an open may change: the image, the window title and the remembered file name. Comparing
    // them as one value lets a test say that nothing changed.
    struct State {
        QImage image;
        QString caption, file;
        bool operator==(const State&) const = default;
    };
    State Now() const { return {form->Ikon->Drawing().Image(), form->windowTitle(), form->cd.FileName}; }

    // Drag and drop as a file manager does: enter, move, drop; answers
    // whether the window took the drag.
    bool Drop(QWidget* target, const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
              Qt::DropAction* taken = nullptr)
    {
        // The drag events only point to this data, so it has to outlive both of them.
        QMimeData data;
        data.setUrls(urls);
        // File managers offer the addresses as text too.
        QStringList text;
        for (const QUrl& url : urls)
            text << url.toString();
        if (!text.isEmpty())
            data.setText(text.join(u'\n'));
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // As in a real drag, a target that refuses the entry never gets the drop; taken then keeps
        // the caller's value.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        if (taken)
            *taken = drop.dropAction();
        // Lets events queued by the drop run before the caller looks at the window.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }
    static QUrl File(const QString& path) { return QUrl::fromLocalFile(path); }
    QString Expected(const QString& path, const char* why) const
    {
        // Both values go in with one call to arg, so a percent sign in the path is not taken for a
        // second placeholder.
        return QStringLiteral("No se pudo abrir el archivo «%1»: %2.").arg(path, QString::fromUtf8(why));
    }

    QTemporaryDir dir;
    QString good, bad;
};

} // namespace

TEST_F(Desktop, OpenFileLeavesTheWindowAsTheOpenMenuDoes)
{
    form->OpenFile(good);
    // Kept as the reference for the second half, where the same file is opened through the menu
    // after the image has been cleared.
    const State direct = Now();
    EXPECT_EQ(direct.caption, QStringLiteral("Tesela - ") + good);
    EXPECT_EQ(direct.file, good);
    EXPECT_EQ(Image().Point(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Image().Point(5, 5), RGB(255, 255, 255)) << "the rest is cleared as an open clears it";
    ExpectGridShowsImage();

    // The same file through the menu gives the same window.
    form->cmdClear_MouseDown(1);
    // The answer is queued before the click, because the menu's handler asks for the file while it
    // runs.
    dialog->answers.push_back(ScriptedDialog::ChooseFile(good));
    form->mnuFileOpen_Click();
    EXPECT_EQ(Now(), direct);
    EXPECT_TRUE(dialog->errors.empty());
}

TEST_F(Desktop, AFileThatCannotBeOpenedGetsTheOpenMenusMessageAndChangesNothing)
{
    form->OpenFile(good);
    // An edit made after opening sets the image apart from its file. A failed open that cleared
    // the image or loaded the old file again would lose this pixel.
    Image().PSet(7, 7, RGB(0, 0, 0));
    const State before = Now();
    struct Case {
        QString path;
        const char* why;
    } cases[] = {
        {bad, "la imagen está dañada o incompleta"},
        {dir.filePath(QStringLiteral("no-está.ico")), "el archivo no existe"},
        {dir.path(), "no es un archivo normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Emptied before each attempt, so a size of 1 means one message from this attempt alone.
        dialog->errors.clear();
        form->OpenFile(c.path);
        ASSERT_EQ(dialog->errors.size(), 1u);
        EXPECT_EQ(dialog->errors[0], Expected(c.path, c.why));
        EXPECT_EQ(Now(), before);

        // The menu says the same of the same file.
        dialog->errors.clear();
        dialog->answers.push_back(ScriptedDialog::ChooseFile(c.path));
        form->mnuFileOpen_Click();
        ASSERT_EQ(dialog->errors.size(), 1u);
        EXPECT_EQ(dialog->errors[0], Expected(c.path, c.why));
        EXPECT_EQ(Now(), before);
    }
}

TEST_F(Desktop, ADroppedLocalFileOpensAsTheOpenMenuWould)
{
    // Starts as a value that the test would reject, so the copy seen below must come from the drop
    // itself. The source offers both copy and move.
    Qt::DropAction taken = Qt::IgnoreAction;
    EXPECT_TRUE(Drop(form.get(), {File(good)}, Qt::CopyAction | Qt::MoveAction, &taken));
    EXPECT_EQ(taken, Qt::CopyAction) << "a move would let the file manager delete the file";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tesela - ") + good);
    EXPECT_EQ(form->cd.FileName, good);
    EXPECT_EQ(Image().Point(0, 0), RGB(255, 0, 0));
    ExpectGridShowsImage();
}

TEST_F(Desktop, OfSeveralDroppedAddressesTheFirstLocalFileOpens)
{
    const QString other = dir.filePath(QStringLiteral("otro.bmp"));
    QImage green(1, 1, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(green.save(other, "BMP"));

    // The drops land on the grid and on a palette cell, so the window has to take files over its
    // child controls too.
    EXPECT_TRUE(Drop(form->grid, {File(good), File(other)}));
    EXPECT_EQ(form->cd.FileName, good);
    // The web address comes first and is passed over; the local file after it is the one opened.
    EXPECT_TRUE(Drop(form->Color[3], {QUrl(QStringLiteral("https://example.org/a.png")), File(other)}));
    EXPECT_EQ(form->cd.FileName, other);
    EXPECT_EQ(Image().Point(0, 0), RGB(0, 255, 0));
}

TEST_F(Desktop, WhatIsNotALocalFileIsRefusedAtTheDoor)
{
    const State before = Now();
    EXPECT_FALSE(Drop(form.get(), {QUrl(QStringLiteral("https://example.org/icono.png"))}));
    EXPECT_FALSE(Drop(form.get(), {}));
    // A source that only lets the file be moved is refused too.
    EXPECT_FALSE(Drop(form.get(), {File(good)}, Qt::MoveAction));
    EXPECT_EQ(Now(), before);
    // A refused drag is silent: the pointer already shows the refusal, and no message follows.
    EXPECT_TRUE(dialog->errors.empty());
}

TEST_F(Desktop, ADroppedBadFileGetsTheMessageAndChangesNothing)
{
    const State before = Now();
    // The drop is accepted although the file is damaged. Entry is decided by the address, and the
    // contents are only read on opening, where the message comes from.
    EXPECT_TRUE(Drop(form.get(), {File(bad)}));
    ASSERT_EQ(dialog->errors.size(), 1u);
    EXPECT_EQ(dialog->errors[0], Expected(bad, "la imagen está dañada o incompleta"));
    EXPECT_EQ(Now(), before);
}

TEST_F(Desktop, AFileDroppedOnTheTextBoxOpensAndLeavesItsText)
{
    form->txtAlpha->setText(QStringLiteral("Hola"));
    // Drop also offers the address as text, which a line edit would normally insert. The unchanged
    // "Hola" shows that the window took the drop before the box could.
    EXPECT_TRUE(Drop(form->txtAlpha, {File(good)}));
    EXPECT_EQ(form->txtAlpha->text(), QStringLiteral("Hola"));
    EXPECT_EQ(form->cd.FileName, good);
}
