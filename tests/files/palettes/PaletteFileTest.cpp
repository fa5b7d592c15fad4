// Palette files: every format read from small fixtures, good and bad, the
// four written formats read back, and the file's own limits.
#include "PaletteFile.h"
#include "PaletteFixtures.h"
#include "SaveAsNobody.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

// What a failed read must leave as it was.
const PaletteColours Untouched = {{qRgb(1, 2, 3)}, 99};

QString Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectColours(const PaletteColours& palette, const std::vector<QRgb>& colours, qint64 total)
{
    EXPECT_EQ(palette.colours, colours);
    EXPECT_EQ(palette.total, total);
}

void ExpectRefused(const FileResult& read, const PaletteColours& palette, const std::string& refusal)
{
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.message().toStdString(), refusal);
    ExpectColours(palette, Untouched.colours, Untouched.total);
}

TEST(ReadPalette, EachFormatGivesItsColoursInOrder)
{
    for (const PaletteCase& c : GoodPalettes()) {
        SCOPED_TRACE(c.what);
        const qint64 total = qint64(c.colours.size());
        PaletteColours all;
        const FileResult read = ReadPaletteData(c.bytes, c.fileName, 1000, &all);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        ExpectColours(all, c.colours, total);
        // What the caller cannot use is counted, not kept.
        PaletteColours first;
        ASSERT_TRUE(ReadPaletteData(c.bytes, c.fileName, 2, &first).ok());
        ExpectColours(first, std::vector<QRgb>(c.colours.begin(), c.colours.begin() + std::min<qint64>(2, total)), total);
    }
}

TEST(ReadPalette, BadFilesAreRefusedSayingWhy)
{
    for (const PaletteCase& c : BadPalettes()) {
        SCOPED_TRACE(c.what);
        PaletteColours palette = Untouched;
        ExpectRefused(ReadPaletteData(c.bytes, c.fileName, 48, &palette), palette, c.refusal);
    }
}

// Read from disk, a file gives what its bytes give, its name telling only a
// colour table; what cannot be read at all says why.
TEST(ReadPalette, FilesAreReadAsTheirBytes)
{
    QTemporaryDir dir;
    for (const PaletteCase& c : GoodPalettes()) {
        SCOPED_TRACE(c.what);
        PaletteColours palette;
        const FileResult read = ReadPaletteFile(Put(dir.filePath(c.fileName), c.bytes), 48, &palette);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        EXPECT_EQ(palette.total, qint64(c.colours.size()));
    }
    const QString fifo = dir.filePath("fifo.gpl");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const auto& [path, refusal] : std::vector<std::pair<QString, std::string>>{
             {dir.filePath("ninguna.gpl"), "el archivo no existe"},
             {dir.path(), "no es un archivo normal"},
             {fifo, "no es un archivo normal"},
             {Put(dir.filePath("vacia.gpl"), {}), "el archivo está vacío"},
             {Put(dir.filePath("corta.act"), Act().left(300)), ShortTable},
         }) {
        SCOPED_TRACE(path.toStdString());
        PaletteColours palette = Untouched;
        ExpectRefused(ReadPaletteFile(path, 48, &palette), palette, refusal);
    }
}

// One palette written as each of its programs writes it (the .act as
// Photoshop saves a table of fewer than 256; the pictures strips of 8 × 8
// blocks, by ImageMagick): the same 24 colours from every file.
TEST(ReadPalette, EveryFormatOfOnePaletteGivesTheSameColours)
{
    const std::vector<QRgb> sunset = {
        qRgb(14, 12, 28),    qRgb(38, 30, 62),    qRgb(70, 46, 96),    qRgb(112, 58, 110),  qRgb(160, 72, 112),
        qRgb(204, 92, 104),  qRgb(236, 124, 96),  qRgb(248, 168, 104), qRgb(252, 212, 136), qRgb(255, 244, 200),
        qRgb(196, 228, 172), qRgb(128, 196, 140), qRgb(72, 152, 120),  qRgb(36, 104, 100),  qRgb(24, 64, 76),
        qRgb(20, 36, 48),    qRgb(84, 96, 132),   qRgb(120, 148, 188), qRgb(168, 200, 224), qRgb(232, 240, 248),
        qRgb(136, 96, 72),   qRgb(88, 60, 48),    qRgb(200, 160, 120), qRgb(180, 40, 56),
    };
    const QStringList samples = QDir(TESELA_PALETTE_SAMPLES).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(samples,
              (QStringList{"atardecer.act", "atardecer.bmp", "atardecer.gif", "atardecer.gpl", "atardecer.hex", "atardecer.pal",
                           "atardecer.png", "atardecer.txt"}));
    for (const QString& name : samples) {
        SCOPED_TRACE(name.toStdString());
        PaletteColours palette;
        const FileResult read = ReadPaletteFile(QDir(TESELA_PALETTE_SAMPLES).filePath(name), 48, &palette);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        ExpectColours(palette, sunset, 24);
    }
}

// A list of exactly a mebibyte is a palette; a byte more, as a file or as
// bytes, is not, whatever it holds.
TEST(ReadPalette, NothingOverAMebibyte)
{
    const QByteArray line = "a0b1c2\n";
    QByteArray list = line.repeated(MaxPaletteBytes / line.size());
    list += QByteArray(MaxPaletteBytes - list.size(), '\n');
    ASSERT_EQ(list.size(), MaxPaletteBytes);
    const qint64 lines = MaxPaletteBytes / line.size();
    const std::string tooBig = "el archivo es demasiado grande para ser una paleta";

    QTemporaryDir dir;
    PaletteColours palette;
    const FileResult read = ReadPaletteFile(Put(dir.filePath("grande.hex"), list), 48, &palette);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    ExpectColours(palette, std::vector<QRgb>(48, qRgb(0xa0, 0xb1, 0xc2)), lines);

    palette = Untouched;
    ExpectRefused(ReadPaletteFile(Put(dir.filePath("mayor.hex"), list + "\n"), 48, &palette), palette, tooBig);
    ExpectRefused(ReadPaletteData(list + "\n", "mayor.hex", 48, &palette), palette, tooBig);
}

TEST(ReadPalette, APictureOfEveryColourCountsThemAllAndKeepsTheFirst)
{
    const QByteArray png = EveryColourPng();
    ASSERT_LT(png.size(), MaxPaletteBytes);
    PaletteColours palette;
    const FileResult read = ReadPaletteData(png, "todos.png", 48, &palette);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    std::vector<QRgb> first;
    for (int i = 0; i < 48; ++i)
        first.push_back(qRgb(0, 0, i));
    ExpectColours(palette, first, qint64(1) << 24);
}

// 48 colours as the swatches may hold them: both ends of every channel,
// values of one, two and three digits, and colours repeated.
std::vector<QRgb> Swatches()
{
    std::vector<QRgb> colours = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; colours.size() < 46; ++i)
        colours.push_back(qRgb(i * 53 % 256, i * 7 % 256, 255 - i));
    colours.push_back(qRgb(255, 0, 0));
    colours.push_back(qRgb(0, 0, 0));
    return colours;
}

TEST(WritePalette, EachFormatReadsBackAsTheSameColours)
{
    const std::vector<QRgb> colours = Swatches();
    for (const char* name : {"a.gpl", "a.hex", "a.pal", "a.txt", "B.HEX", "b.Pal", "sin extension", "c.png"}) {
        SCOPED_TRACE(name);
        PaletteColours palette;
        const FileResult read = ReadPaletteData(PaletteBytes(colours, name), name, 48, &palette);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        ExpectColours(palette, colours, 48);
    }
}

TEST(WritePalette, EachFormatIsWrittenAsItsProgramsWriteIt)
{
    // The opacity goes only where the format holds one; .hex gives it only
    // to a list that needs it.
    const std::vector<QRgb> two = {qRgba(255, 128, 0, 10), qRgb(1, 22, 203)};
    const std::vector<QRgb> opaque = {qRgb(255, 128, 0), qRgb(1, 22, 203)};
    for (const auto& [colours, name, bytes] : std::vector<std::tuple<std::vector<QRgb>, const char*, QByteArray>>{
             {two, "p.gpl", "GIMP Palette\nName: Tesela\nColumns: 4\n#\n255 128   0\n  1  22 203\n"},
             {two, "p.HEX", "ff80000a\n0116cbff\n"},
             {opaque, "p.hex", "ff8000\n0116cb\n"},
             {two, "p.pal", "JASC-PAL\r\n0100\r\n2\r\n255 128 0\r\n1 22 203\r\n"},
             {two, "p.txt", "; paint.net Palette File\r\n0AFF8000\r\nFF0116CB\r\n"},
             {two, "p.act", "GIMP Palette\nName: Tesela\nColumns: 4\n#\n255 128   0\n  1  22 203\n"},
         }) {
        EXPECT_EQ(PaletteBytes(colours, name).toStdString(), bytes.toStdString()) << name;
    }
}

TEST(WritePalette, TheOpacityReadsBackWhereTheFormatHoldsOne)
{
    const std::vector<QRgb> colours = {qRgba(255, 0, 0, 128), qRgba(0, 0, 0, 0), qRgb(1, 2, 3), qRgba(9, 8, 7, 1)};
    for (const char* name : {"a.hex", "a.txt", "sin extension.HEX"}) {
        SCOPED_TRACE(name);
        PaletteColours palette;
        const FileResult read = ReadPaletteData(PaletteBytes(colours, name), name, 48, &palette);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        EXPECT_EQ(palette.colours, colours);
    }
}

// The name the save dialog shows before replacing a file is the one written.
TEST(WritePalette, ANameWithoutOneOfTheWrittenExtensionsGetsGpl)
{
    for (const auto& [chosen, written] : std::vector<std::pair<QString, QString>>{
             {"/p/paleta", "/p/paleta.gpl"},
             {"/p/paleta.gpl", "/p/paleta.gpl"},
             {"/p/paleta.HEX", "/p/paleta.HEX"},
             {"/p/paleta.pal", "/p/paleta.pal"},
             {"/p/paleta.Txt", "/p/paleta.Txt"},
             {"/p/paleta.", "/p/paleta.gpl"},
             {"/p/paleta.png", "/p/paleta.png.gpl"},
             {"/p/paleta.act", "/p/paleta.act.gpl"},
             {"/p/v1.2/paleta", "/p/v1.2/paleta.gpl"},
         })
        EXPECT_EQ(PaletteFileName(chosen).toStdString(), written.toStdString());
}

TEST(SavePalette, WritesTheFormatOfItsExtension)
{
    QTemporaryDir dir;
    const std::vector<QRgb> colours = Swatches();
    const QString path = Put(dir.filePath("paleta.TXT"), "an older, longer file, to be replaced whole");
    const FileResult saved = SavePaletteFile(colours, path);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_EQ(Read(path), PaletteBytes(colours, "x.txt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"paleta.TXT"});
}

// Where the folder refuses the new file and the old one is not ours to
// write, the old one stays as it was and the reason is the bitmap save's.
TEST(SavePalette, AnUnwritableFolderKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString folder = OpenFolder(dir, "cerrada");
    const QByteArray old = "GIMP Palette\n1 2 3\n";
    const QString path = Put(folder + "/paleta.gpl", old);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    for (const auto& [target, refusal] : std::vector<std::pair<QString, std::string>>{
             {path, "no se pudo crear el archivo"},
             {folder + "/nueva.hex", "no hay permiso para escribir en esa carpeta"},
         }) {
        SCOPED_TRACE(target.toStdString());
        const QString to = target;
        const SaveOutcome o = SaveAsNobody([&to] { return SavePaletteFile(Swatches(), to); });
        EXPECT_FALSE(o.saved);
        EXPECT_EQ(o.error, refusal);
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"paleta.gpl"});
    }
    chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace
