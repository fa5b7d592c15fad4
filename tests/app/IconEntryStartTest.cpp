// `tesela --entry N FILE`: the command line's reading of --entry and
// --keep-others, and the window started on an icon's entry.
#include "CommandLine.h"
#include "PictureBytes.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Checks how --entry and --keep-others are read and how the window opens one entry of an icon. A
// table of argument lists goes through ParseCommandLine without any window. The fixture tests then
// write small icons into a temporary directory and call the form's OpenFile with and without a
// side. They compare the drawing, the caption, the remembered file name and the errors collected
// by the dialog, and a refused open must leave the first three as they were. A picture format Qt
// cannot write is reported as a test failure.
void EncodingFailed(const char* format) { ADD_FAILURE() << "Qt cannot write " << format; }

namespace {

TEST(CommandLine, TheIconEntryOptions)
{
    // A Run row expects its file made absolute against the current directory, while an Export row
    // expects the name just as typed.
    const QString here = QDir::currentPath();
    const struct {
        QStringList arguments;
        CommandLine::Action action;
        QString file;
        // 0 means no entry was asked for, as in the d.bmp row, so a typed 0 is refused rather than
        // read as none.
        int entry;
        bool keepOthers;
        // Without --sizes the default sides are expected. A side outside the usual list passes
        // only when --entry names the same one: 20 goes with --entry 20 but is refused with
        // --entry 24.
        std::vector<int> sides;
        const char* error;
    } cases[] = {
        {{"--entry", "16", "app.ico"}, CommandLine::Run, here + "/app.ico", 16, false, {}, ""},
        {{"app.ico", "--entry=256"}, CommandLine::Run, here + "/app.ico", 256, false, {}, ""},
        {{"--export", "a.ico", "--entry", "1", "app.ico"}, CommandLine::Export, "app.ico", 1, false, DefaultIconSides, ""},
        {{"--export", "app.ico", "--keep-others", "--sizes", "16", "--entry", "16", "app.ico"},
         CommandLine::Export,
         "app.ico",
         16,
         true,
         {16},
         ""},
        {{"--export", "a.ico", "--sizes", "20,32", "--entry", "20", "app.ico"},
         CommandLine::Export,
         "app.ico",
         20,
         false,
         {20, 32},
         ""},
        {{"--export", "a.ico", "--keep-others", "d.bmp"}, CommandLine::Export, "d.bmp", 0, true, DefaultIconSides, ""},
        {{"--entry", "0", "app.ico"},
         CommandLine::Wrong,
         {},
         0,
         false,
         {},
         "el tamaño 0 de --entry no es un número entero de 1 a 256"},
        {{"--entry", "16"}, CommandLine::Wrong, {}, 0, false, {}, "falta el ARCHIVO para --entry"},
        {{"--keep-others", "app.ico"}, CommandLine::Wrong, {}, 0, false, {}, "falta --export SALIDA para --keep-others"},
        {{"--export", "a.png", "--keep-others", "app.ico"},
         CommandLine::Wrong,
         {},
         0,
         false,
         {},
         "--keep-others es para ICO; un PNG se reemplaza entero"},
        {{"--export", "a.ico", "--sizes", "20", "--entry", "24", "app.ico"},
         CommandLine::Wrong,
         {},
         0,
         false,
         {},
         "el tamaño «20» no es uno de 16, 24, 32, 48, 64, 128, 256"},
        {{"--export", "a.ico", "--sizes", "48", "--entry", "48", "app.ico"}, CommandLine::Export, "app.ico", 48, false, {48}, ""},
        {{"--help", "--entry", "16", "app.ico"}, CommandLine::Help, {}, 0, false, {}, ""},
        {{"--keep-others", "-v"}, CommandLine::Wrong, {}, 0, false, {}, "--version no va con --keep-others"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The parser expects the program's name first, so the rows leave it out and it is added
        // here.
        const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("tesela")} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error.toStdString(), c.error);
        // File and entry are compared only for Run and Export, each in its own part of the result;
        // in Wrong and Help rows those columns are mere fillers.
        if (c.action == CommandLine::Run) {
            EXPECT_EQ(line.file, c.file);
            EXPECT_EQ(line.entry, c.entry);
        }
        if (c.action == CommandLine::Export) {
            EXPECT_EQ(line.exported.file, c.file);
            EXPECT_EQ(line.exported.entry, c.entry);
            EXPECT_EQ(line.exported.keepOthers, c.keepOthers);
            EXPECT_EQ(line.exported.choice.sides, c.sides);
        }
    }
}

class IconEntryStart : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        icon = dir.filePath(QStringLiteral("app.ico"));
        // Being local, the file is flushed and closed when SetUp returns, before a test opens it.
        QFile file(icon);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two entries have side 16 and the 8-bit one comes first, so taking the first match would
        // show 'g' instead of 'r'.
        file.write(Ico({{32, 32, DibEntry(32, 32, 'b')}, {16, 8, DibEntry(16, 8, 'g')}, {16, 32, DibEntry(16, 32, 'r')}}));
    }
    // What a refused open must not touch; the images are compared by their pixels.
    struct State {
        QImage image;
        QString caption, file;
        bool operator==(const State&) const = default;
    };
    State Now() const { return {form->Ikon->Drawing().Image(), form->windowTitle(), form->cd.FileName}; }

    QTemporaryDir dir;
    QString icon;
};

TEST_F(IconEntryStart, TheDeepestEntryOfTheSideOpensAsOpenFileOpensAPicture)
{
    form->OpenFile(icon, 16);
    EXPECT_TRUE(dialog->errors.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tesela - ") + icon);
    EXPECT_EQ(form->cd.FileName, icon);
    EXPECT_EQ(form->DrawingSide(), 16) << "a drawing of the entry's own size";
    EXPECT_EQ(ReadText(Image(), 0, 0, 16, 16), Solid(16, 'r')) << "the 32-bit entry, not the 8-bit one";
    ExpectGridShowsImage();
    // Against the open's own choice, the 32, into the design's drawing.
    form->OpenFile(icon);
    EXPECT_EQ(form->DrawingSide(), 32);
    EXPECT_EQ(ReadText(Image(), 0, 0, 32, 32), Solid(32, 'b'));
}

TEST_F(IconEntryStart, AnEntryUpTo64OpensAtItsOwnSizeAndNothingLargerIsCutDown)
{
    const QString large = dir.filePath(QStringLiteral("grande.ico"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Ico({{48, 32, DibEntry(48, 32, 'g')}, {64, 32, PngEntry(64, 'b')}, {128, 32, PngEntry(128, 'r')}}));
    // The file object outlives the opens below, so it must be closed here for its buffered bytes
    // to reach the disk.
    file.close();
    form->OpenFile(large, 48);
    EXPECT_EQ(form->DrawingSide(), 48);
    EXPECT_EQ(ReadText(Image(), 0, 0, 48, 48), Solid(48, 'g'));
    form->OpenFile(large, 64);
    EXPECT_EQ(form->DrawingSide(), 64);
    EXPECT_EQ(ReadText(Image(), 0, 0, 64, 64), Solid(64, 'b'));
    ExpectGridShowsImage();
    // Taken with the 64 drawing open, so the refusal of 128 has to leave that one in place.
    const State before = Now();
    form->OpenFile(large, 128);
    ASSERT_EQ(dialog->errors.size(), 1u);
    EXPECT_TRUE(dialog->errors[0].contains(QStringLiteral("más de 64 × 64"))) << dialog->errors[0].toStdString();
    EXPECT_EQ(Now(), before);
    // "&Abrir" of it: the design's 32 drawing, what lies past 32 not part of it.
    form->OpenFile(large);
    // The 'r' shows that the 128 entry was chosen, though asking for it by side was refused.
    EXPECT_EQ(form->DrawingSide(), 32);
    EXPECT_EQ(ReadText(Image(), 0, 0, 32, 32), Solid(32, 'r'));
}

TEST_F(IconEntryStart, AMissingEntryIsRefusedNamingTheSizesAndChangesNothing)
{
    // One painted pixel makes the drawing differ from a blank one, so a refusal that reset it
    // would be noticed.
    Image().PSet(3, 3, RGB(1, 2, 3));
    const State before = Now();
    const struct {
        QString path;
        int side;
        // The sizes are expected in ascending order and without repeats: the icon holds 32, 16 and
        // 16, and the message names 16 and 32.
        const char* why;
    } cases[] = {
        {icon, 48, "el icono no tiene ninguna imagen de 48 × 48; sus imágenes son de 16 × 16 y 32 × 32"},
        {dir.filePath(QStringLiteral("no-está.ico")), 16, "el archivo no existe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Errors pile up in the dialog, so each row starts from none to count just its own.
        dialog->errors.clear();
        form->OpenFile(c.path, c.side);
        ASSERT_EQ(dialog->errors.size(), 1u);
        EXPECT_EQ(dialog->errors[0],
                  QStringLiteral("No se pudo abrir el archivo «%1»: %2.").arg(c.path, QString::fromUtf8(c.why)));
        EXPECT_EQ(Now(), before);
    }
}

} // namespace
