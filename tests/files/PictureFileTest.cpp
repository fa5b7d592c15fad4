#include "PictureFile.h"

#include "PictureBytes.h"
#include "PixelText.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

void EncodingFailed(const char* format) { ADD_FAILURE() << "Qt cannot write " << format; }

namespace {

// Qt's own allocation limit lifted, as QT_IMAGEIO_MAXALLOC=0 does for a user:
// only our caps stand between a lying header and gigabytes. Set before main,
// since Qt reads the variable once.
const bool NoQtAllocationLimit = qputenv("QT_IMAGEIO_MAXALLOC", "0");

constexpr Colour Back = RGB(1, 2, 3);

// The icon as text: PixelText's letters, ' ' for Back, '?' for anything else.
Rows IconText(const Surface& s)
{
    Rows rows = ReadText(s, 0, 0, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.Point(x, y) == Back)
                rows[y][x] = ' ';
    return rows;
}

// A picture drawn from the top-left of an icon of Back.
Rows OnBack(const Rows& picture)
{
    Rows rows(32, std::string(32, ' '));
    for (std::size_t y = 0; y < picture.size() && y < 32; ++y)
        for (std::size_t x = 0; x < picture[y].size() && x < 32; ++x)
            rows[y][x] = picture[y][x];
    return rows;
}

Surface Fresh() { return Surface(32, 32, Surface::Scale::Pixels, Back); }

// No picture here has these colours, so any pixel a failed open touches shows.
Surface Patterned()
{
    Surface s = Fresh();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            s.PSet(x, y, RGB(x * 8 + 1, y * 8 + 1, 77));
    return s;
}

QString Write(const QString& path, const QByteArray& bytes)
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

QStringList Entries(const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden); }

// Opens and checks that a refusal changed nothing and said why.
struct Outcome {
    bool opened;
    QString error;
    bool unchanged;
};

Outcome OpenOver(const std::function<bool(Surface&, QString*)>& open)
{
    Surface s = Patterned();
    const QImage before = s.Image();
    int changes = 0;
    s.SetChangeHandler([&changes](const QRect&) { ++changes; });
    QString error;
    const bool opened = open(s, &error);
    return {opened, error, s.Image() == before && changes == 0};
}

struct GoodFile {
    const char* name;
    QByteArray bytes;
    Rows picture;
    int tolerance = 0;
};

int MaxDifference(const Surface& s, const Rows& expected)
{
    int worst = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb want = expected[y][x] == ' ' ? ToQRgb(Back) : Rgb(expected[y][x]);
            const QRgb got = ToQRgb(s.Point(x, y));
            worst = std::max({worst, std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                std::abs(qBlue(want) - qBlue(got))});
        }
    return worst;
}

void ExpectOpens(const GoodFile& c)
{
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // A misleading name: pictures are recognised by content.
    const QString path = Write(dir.filePath("picture.txt"), c.bytes);
    Surface s = Fresh();
    QString error;
    ASSERT_TRUE(OpenPicture(path, s, &error)) << error.toStdString();
    EXPECT_EQ(s.Picture().format(), QImage::Format_ARGB32);
    if (c.tolerance == 0)
        EXPECT_EQ(IconText(s), OnBack(c.picture));
    else
        EXPECT_LE(MaxDifference(s, OnBack(c.picture)), c.tolerance);
}

TEST(OpenPicture, ReadsEveryBmpDepthAndCompression)
{
    Bmp one = Bmp8(Two);
    one.bits = 1;
    one.palette = ".#";
    one.pixels = Pack(Two, 1, IndexIn(".#"));
    Bmp four = Bmp8();
    four.bits = 4;
    four.pixels = Pack(Six, 4, IndexIn(SixColours));
    Bmp os2 = Bmp8();
    os2.infoSize = 12;
    const Bmp rgb555 = Bmp16Rgb555();
    const Bmp rgb565 = Bmp16Rgb565();
    Bmp topDown = Bmp24();
    topDown.height = -3;
    topDown.pixels = Pack(Six, 24, Bgr, true);
    Bmp bgrx = Bmp24();
    bgrx.bits = 32;
    bgrx.pixels = Pack(Six, 32, Bgr);
    Bmp v5 = bgrx;
    v5.infoSize = 124;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    v5.pixels = Pack(Six, 32, [](char ch) { return 0xFF000000 | Bgr(ch); });
    Bmp rle4 = four;
    rle4.compression = 2;
    rle4.pixels = Rle(Six, SixColours, true);
    // Skipped pixels (by a jump, an early end of line, an early end mark)
    // take colour 0 of the palette, 'y' here, never stray memory.
    Bmp skipping = Bmp8({"gbgy", "ryby"});
    skipping.palette = "yrgb";
    skipping.compression = 1;
    skipping.pixels = QByteArray("\1\1\0\2\1\0\1\3\0\0" "\0\3\2\3\2\0\0\1", 18);

    for (const GoodFile& c : std::vector<GoodFile>{
             {"1 bit", one.Bytes(), Two},
             {"4 bits", four.Bytes(), Six},
             {"8 bits", Bmp8().Bytes(), Six},
             {"8 bits, OS/2 header", os2.Bytes(), Six},
             // Qt widens 5 bits to 8 by a shift alone: 31 becomes 248.
             {"16 bits, 5-5-5", rgb555.Bytes(), Six, 7},
             {"16 bits, 5-6-5 bit fields", rgb565.Bytes(), Six, 7},
             {"24 bits", Bmp24().Bytes(), Six},
             {"24 bits, top-down", topDown.Bytes(), Six},
             {"32 bits", bgrx.Bytes(), Six},
             {"32 bits, V5 header with alpha", v5.Bytes(), Six},
             {"RLE8", Rle8().Bytes(), Six},
             {"RLE4", rle4.Bytes(), Six},
             {"RLE8 with skips", skipping.Bytes(), {"gbgy", "ryby"}},
         })
        ExpectOpens(c);
}

TEST(OpenPicture, ReadsOtherFormatsByContent)
{
    const Rows red = Solid(16, 'r');
    for (const GoodFile& c : std::vector<GoodFile>{
             {"PNG", Encoded(ImageOf(Six), "png"), Six},
             {"BMP by Qt", Encoded(ImageOf(Six), "bmp"), Six},
             {"ICO by Qt", Encoded(ImageOf(Six), "ico"), Six},
             {"PPM", Encoded(ImageOf(Six), "ppm"), Six},
             {"XPM", Encoded(ImageOf(Six), "xpm"), Six},
             {"XBM", Encoded(ImageOf(Two), "xbm"), Two},
             {"GIF", Gif(1, 1), {"r"}},
             {"JPEG", Encoded(ImageOf(red), "jpeg", 100), red, 8},
         })
        ExpectOpens(c);
}

TEST(OpenPicture, ChoosesTheIconEntry)
{
    struct Case {
        const char* name;
        std::vector<IcoImage> entries;
        Rows picture;
    };
    for (const Case& c : std::vector<Case>{
             {"16, 48 and 32: the 32",
                 {{16, 32, DibEntry(16, 32, 'r')}, {48, 32, DibEntry(48, 32, 'b')}, {32, 32, DibEntry(32, 32, 'g')}},
                 Solid(32, 'g')},
             {"PNG entries 16, 32 and 48: the 32",
                 {{16, 32, PngEntry(16, 'r')}, {32, 32, PngEntry(32, 'g')}, {48, 32, PngEntry(48, 'b')}},
                 Solid(32, 'g')},
             {"no 32: the largest",
                 {{16, 32, PngEntry(16, 'r')}, {24, 8, DibEntry(24, 8, 'b')}, {20, 32, PngEntry(20, 'g')}},
                 Solid(24, 'b')},
             {"several 32s: the deepest",
                 {{32, 8, DibEntry(32, 8, 'r')}, {32, 32, DibEntry(32, 32, 'b')}, {32, 4, DibEntry(32, 4, 'g')}},
                 Solid(32, 'b')},
             {"one-bit 16", {{16, 1, DibEntry(16, 1, 'y')}}, Solid(16, 'y')},
         }) {
        SCOPED_TRACE(c.name);
        Surface s = Fresh();
        QString error;
        ASSERT_TRUE(OpenPictureData(Ico(c.entries), s, &error)) << error.toStdString();
        EXPECT_EQ(IconText(s), OnBack(c.picture));
    }
}

TEST(OpenPicture, TransparencyKeepsTheBackColour)
{
    // Red fully transparent, green opaque, blue half transparent.
    const Rows picture = {"rgb", "rrr", "rrr"};
    const auto bgra = [](char ch) { return ch == 'r' ? 0x00FF0000u : ch == 'g' ? 0xFF00FF00u : 0x800000FFu; };
    QImage png(3, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            png.setPixel(x, y, bgra(picture[y][x]));
    QByteArray dib = DibEntry(3, 32, 'r');
    dib.replace(40, 36, Pack(picture, 32, bgra));
    Bmp v5 = Bmp24(picture);
    v5.bits = 32;
    v5.infoSize = 124;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    v5.pixels = Pack(picture, 32, bgra);

    const QRgb back = ToQRgb(Back);
    const auto blend = [](int src, int dst) { return (src * 128 + dst * 127) / 255; };
    for (const auto& [name, bytes] : std::vector<std::pair<const char*, QByteArray>>{
             {"PNG", Encoded(png, "png")},
             {"ICO, 32-bit entry", Ico({{3, 32, dib}})},
             {"BMP, V5 header with alpha", v5.Bytes()},
         }) {
        SCOPED_TRACE(name);
        Surface s = Fresh();
        QString error;
        ASSERT_TRUE(OpenPictureData(bytes, s, &error)) << error.toStdString();
        EXPECT_EQ(s.Point(0, 0), Back);
        EXPECT_EQ(s.Point(1, 0), RGB(0, 255, 0));
        const QRgb half = ToQRgb(s.Point(2, 0));
        EXPECT_NEAR(qRed(half), blend(0, qRed(back)), 1);
        EXPECT_NEAR(qGreen(half), blend(0, qGreen(back)), 1);
        EXPECT_NEAR(qBlue(half), blend(255, qBlue(back)), 1);
        EXPECT_EQ(s.Point(3, 0), Back);
        EXPECT_EQ(s.Point(0, 1), Back);
    }
}

TEST(OpenPicture, SmallerPictureFillsTheTopLeft)
{
    Rows picture;
    for (int y = 0; y < 6; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x)
            row += ".#rgby"[(x + 2 * y) % 6];
        picture.push_back(row);
    }
    ExpectOpens({"10 × 6 PNG", Encoded(ImageOf(picture), "png"), picture});
}

TEST(OpenPicture, RefusesBadInputAndChangesNothing)
{
    ASSERT_TRUE(NoQtAllocationLimit);
    ASSERT_EQ(QImageReader::allocationLimit(), 0);
    const QString damaged = "la imagen está dañada o incompleta", tooBig = "la imagen es demasiado grande";

    const QByteArray six24 = Bmp24().Bytes();
    Bmp huge = Bmp24();
    huge.width = huge.height = 100000;
    Bmp planes = Bmp24();
    planes.planes = 2;
    Bmp bits = Bmp24();
    bits.bits = 7;
    Bmp colours = Bmp8();
    colours.coloursUsed = 300;
    Bmp offset = Bmp24();
    offset.dataOffset = 100000;
    Bmp overrun = Rle8();
    overrun.pixels = QByteArray("\xc8\1\0\1", 4);
    Bmp jump = Rle8();
    jump.pixels = QByteArray("\1\1\0\2\0\x0a\0\1", 8);
    Bmp unended = Rle8();
    unended.pixels.chop(2);

    const QByteArray icon = Ico({{16, 32, DibEntry(16, 32, 'r')}});
    QByteArray hugePng = PngEntry(32, 'g');
    hugePng.replace(16, 8, Be32(10000) + Be32(10000));
    QByteArray noBits = DibEntry(16, 32, 'r');
    noBits.replace(14, 2, Le16(0));
    const QByteArray hugeXpm = "/* XPM */\nstatic const char *x[] = {\n\"30000 30000 1 1\",\n\"a c #ff0000\",\n\"a\"};\n";

    struct Case {
        const char* name;
        std::function<QString(const QDir&)> make;
        QString error;
    };
    const auto file = [](const QByteArray& bytes) {
        return [bytes](const QDir& dir) { return Write(dir.filePath("bad"), bytes); };
    };
    const std::vector<Case> cases = {
        {"empty file", file({}), "el archivo está vacío"},
        {"text", file("just some words\n"), "no es una imagen reconocible"},
        {"folder", [](const QDir& dir) { return dir.path(); }, "no es un archivo normal"},
        {"FIFO",
            [](const QDir& dir) {
                const QString path = dir.filePath("fifo");
                EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                return path;
            },
            "no es un archivo normal"},
        {"missing file", [](const QDir& dir) { return dir.filePath("none.ico"); }, "el archivo no existe"},
        {"over 64 MiB",
            [&six24](const QDir& dir) {
                QFile f(Write(dir.filePath("big"), six24));
                EXPECT_TRUE(f.resize(64 * 1024 * 1024 + 1));
                return f.fileName();
            },
            tooBig},
        {"truncated BMP", file(six24.left(six24.size() - 5)), damaged},
        {"BMP of 100000 × 100000", file(huge.Bytes()), tooBig},
        {"BMP with two planes", file(planes.Bytes()), damaged},
        {"BMP of 7 bits per pixel", file(bits.Bytes()), damaged},
        {"8-bit BMP using 300 colours", file(colours.Bytes()), damaged},
        {"BMP data offset past the end", file(offset.Bytes()), damaged},
        {"RLE8 run past the row", file(overrun.Bytes()), damaged},
        {"RLE8 jump past the picture", file(jump.Bytes()), damaged},
        {"RLE8 without its end", file(unended.Bytes()), damaged},
        {"ICO image past the end", file(Patched(icon, 18, Le32(quint32(icon.size()) + 100))), damaged},
        {"ICO entry of 0xFFFFFFFF bytes", file(Patched(icon, 14, Le32(0xFFFFFFFF))), damaged},
        {"ICO claiming 65535 entries", file(Patched(icon, 4, Le16(65535))), damaged},
        {"ICO holding a PNG of 10000 × 10000", file(Ico({{32, 32, hugePng}})), tooBig},
        {"ICO entry without a bit count", file(Ico({{16, 0, noBits}})), damaged},
        {"ICO entry smaller than its directory says", file(Ico({{32, 32, DibEntry(16, 32, 'r')}})), damaged},
        {"ICO entry larger than its directory says", file(Ico({{16, 32, DibEntry(32, 32, 'r')}})), damaged},
        {"PNG of 100000 × 100000", file(Patched(PngEntry(4, 'r'), 16, Be32(100000) + Be32(100000))), tooBig},
        {"GIF with a 65535 × 65535 screen", file(Gif(65535, 65535)), tooBig},
        {"GIF without a picture", file(Gif(1, 1, false)), damaged},
        {"XPM of 30000 × 30000", file(hugeXpm), tooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = c.make(QDir(dir.path()));
        const Outcome o = OpenOver([&path](Surface& s, QString* e) { return OpenPicture(path, s, e); });
        EXPECT_FALSE(o.opened);
        EXPECT_EQ(o.error.toStdString(), c.error.toStdString());
        EXPECT_TRUE(o.unchanged);
    }
}

// Every cut and many changed bytes of good files: each open either succeeds
// or fails with a reason and no pixel changed. Cut BMPs and ICOs are always
// recognised as cut.
TEST(OpenPictureData, SurvivesDamagedCopiesOfGoodFiles)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool cutIsDetected;
    };
    for (const Case& c : std::vector<Case>{
             {"BMP, 24 bits", Bmp24().Bytes(), true},
             {"BMP, 8 bits", Bmp8().Bytes(), true},
             {"BMP, RLE8", Rle8().Bytes(), true},
             {"ICO, BMP entries", Ico({{16, 4, DibEntry(16, 4, 'r')}, {16, 32, DibEntry(16, 32, 'g')}}), true},
             {"ICO, PNG entry", Ico({{16, 32, PngEntry(16, 'r')}}), true},
             {"PNG", Encoded(ImageOf(Six), "png"), false},
             {"GIF", Gif(1, 1), false},
             {"JPEG", Encoded(ImageOf(Solid(8, 'b')), "jpeg"), false},
         }) {
        std::vector<int> wrongCuts, wrongChanges;
        for (int n = 0; n < c.bytes.size(); ++n) {
            const Outcome o = OpenOver([&](Surface& s, QString* e) { return OpenPictureData(c.bytes.left(n), s, e); });
            if ((o.opened && c.cutIsDetected) || (!o.opened && (o.error.isEmpty() || !o.unchanged)))
                wrongCuts.push_back(n);
        }
        for (int i = 0; i < c.bytes.size(); ++i)
            for (const char change : {'\0', '\xff', '\x80'}) {
                QByteArray bytes = c.bytes;
                bytes[i] = char(bytes[i] ^ change);
                const Outcome o = OpenOver([&](Surface& s, QString* e) { return OpenPictureData(bytes, s, e); });
                if (!o.opened && (o.error.isEmpty() || !o.unchanged))
                    wrongChanges.push_back(i);
            }
        EXPECT_EQ(wrongCuts, std::vector<int>{}) << c.name;
        EXPECT_EQ(wrongChanges, std::vector<int>{}) << c.name;
    }
}

TEST(SavePicture, WritesABmpThatOpensTheSame)
{
    QTemporaryDir dir;
    Surface drawn(32, 32, Surface::Scale::Pixels, White);
    DrawText(drawn, Six);
    drawn.Line(0, 31, 31, 0, RGB(0, 0, 255));
    drawn.PSet(31, 31, RGB(255, 0, 0));
    const QString path = Write(dir.filePath("x.ico"), "an older file, to be replaced");
    QString error;
    ASSERT_TRUE(SavePicture(drawn, path, &error)) << error.toStdString();

    const QByteArray bytes = Read(path);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), 32);
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 22), 32);
    EXPECT_EQ(QImage::fromData(bytes).size(), QSize(32, 32));
    EXPECT_EQ(Entries(dir.path()), QStringList{"x.ico"});

    Surface opened(32, 32, Surface::Scale::Pixels, RGB(200, 100, 50));
    ASSERT_TRUE(OpenPicture(path, opened, &error)) << error.toStdString();
    EXPECT_EQ(IconText(opened), IconText(drawn));
    EXPECT_TRUE(opened.Image() == drawn.Image());
}

TEST(SavePicture, BlankIconHoldsTheBackColour)
{
    QTemporaryDir dir;
    const Colour back = RGB(10, 200, 30);
    const QString path = dir.filePath("blank");
    QString error;
    ASSERT_TRUE(SavePicture(Surface(32, 32, Surface::Scale::Pixels, back), path, &error)) << error.toStdString();
    const QImage saved = QImage::fromData(Read(path), "BMP");
    ASSERT_EQ(saved.size(), QSize(32, 32));
    int others = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            others += FromQRgb(saved.pixel(x, y)) != back;
    EXPECT_EQ(others, 0);
}

Surface Drawn()
{
    Surface s(32, 32, Surface::Scale::Pixels, White);
    DrawText(s, Six);
    return s;
}

TEST(SavePicture, RefusesPathsItCannotWriteAndKeepsWhatIsThere)
{
    QTemporaryDir dir;
    const QByteArray old = Bmp24().Bytes();
    QDir(dir.path()).mkdir("folder");
    const QString kept = Write(dir.filePath("folder/kept.bmp"), old);
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {dir.filePath("no such folder/x.ico"), dir.filePath("folder"), fifo}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(SavePicture(Drawn(), path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Read(kept), old);
        EXPECT_EQ(Entries(dir.path()), (QStringList{"fifo", "folder"}));
        EXPECT_EQ(Entries(dir.filePath("folder")), QStringList{"kept.bmp"});
    }
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}

struct SaveOutcome {
    bool saved = false;
    std::string error;
};

// Saves in a child, as nobody when we are root, whom permission bits do not
// stop; what came of it returns through a pipe.
SaveOutcome SaveAsNobody(const Surface& ikon, const QString& path)
{
    int ends[2];
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe: " << strerror(errno);
        return {};
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork: " << strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return {};
    }
    if (child == 0) {
        close(ends[0]);
        constexpr uid_t Nobody = 65534;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(10);
        QString error;
        const bool saved = SavePicture(ikon, path, &error);
        const QByteArray said = (saved ? "1" : "0") + error.toUtf8();
        _exit(write(ends[1], said.constData(), size_t(said.size())) == said.size() ? 0 : 11);
    }
    close(ends[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            said.append(buffer, std::size_t(n));
        else if (errno != EINTR)
            break;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) {
        ADD_FAILURE() << "the saving child failed, status " << status;
        return {};
    }
    return {said[0] == '1', said.substr(1)};
}

// A folder of a temporary one that everyone may enter, as nobody must.
QString OpenFolder(const QTemporaryDir& dir, const char* name)
{
    EXPECT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    EXPECT_TRUE(QDir(dir.path()).mkdir(name));
    return dir.filePath(name);
}

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A folder that refuses new files: a file in it that may be written is
// rewritten in place, whole, however long the old one was, keeping its
// mode; any other save fails, saying why, and changes nothing.
TEST(SavePicture, ReadOnlyFolderRewritesOnlyAWritableFileInPlace)
{
    const Surface ikon = Drawn();
    QTemporaryDir scratch;
    QString error;
    ASSERT_TRUE(SavePicture(ikon, scratch.filePath("new.bmp"), &error)) << error.toStdString();
    const QByteArray bmp = Read(scratch.filePath("new.bmp"));
    ASSERT_GT(bmp.size(), 100);

    struct Case {
        const char* name;
        std::optional<QByteArray> old;
        mode_t mode;
        bool saves;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {"writable, longer than the new", QByteArray(3 * bmp.size(), 'x'), 0666, true, ""},
             {"writable, shorter than the new", QByteArray("old"), 0666, true, ""},
             {"writable and empty", QByteArray(), 0606, true, ""},
             {"read-only", Bmp24().Bytes(), 0444, false, "no se pudo crear el archivo"},
             {"none", std::nullopt, 0, false, "no hay permiso para escribir en esa carpeta"},
         }) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = OpenFolder(dir, "locked"), path = folder + "/x.ico";
        if (c.old) {
            Write(path, *c.old);
            ASSERT_EQ(chmod(QFile::encodeName(path).constData(), c.mode), 0);
        }
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        const SaveOutcome o = SaveAsNobody(ikon, path);
        EXPECT_EQ(o.saved, c.saves);
        EXPECT_EQ(o.error, c.error);
        if (c.old) {
            EXPECT_EQ(Read(path), c.saves ? bmp : *c.old);
            EXPECT_EQ(ModeOf(path), c.mode);
        }
        EXPECT_EQ(Entries(folder), c.old ? QStringList{"x.ico"} : QStringList{});
        chmod(QFile::encodeName(folder).constData(), 0755);
    }
}

// A tmpfs of 64 KiB, filled to the last byte.
class FullDisk {
public:
    explicit FullDisk(const QString& where) : path_(QFile::encodeName(where))
    {
        mounted_ = mount("tmpfs", path_.constData(), "tmpfs", 0, "size=64k") == 0;
        reason_ = strerror(errno);
    }
    ~FullDisk()
    {
        if (mounted_)
            umount2(path_.constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    std::string Reason() const { return reason_; }

    void Fill() const
    {
        QFile filler(QFile::decodeName(path_) + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {}
        while (filler.write("f", 1) == 1) {}
    }

private:
    QByteArray path_;
    bool mounted_ = false;
    std::string reason_;
};

TEST(SavePicture, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString where = dir.filePath("disk");
    ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
    const FullDisk disk(where);
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Reason();
    const QString path = where + "/x.ico";
    QString error;
    ASSERT_TRUE(SavePicture(Drawn(), path, &error)) << error.toStdString();
    const QByteArray old = Read(path);
    ASSERT_FALSE(old.isEmpty());
    disk.Fill();
    QFile probe(where + "/probe");
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_NE(probe.write("p", 1), 1) << "the disk is not full";
    probe.remove();

    Surface changed = Drawn();
    changed.Cls();
    EXPECT_FALSE(SavePicture(changed, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Entries(where), (QStringList{"filler", "x.ico"}));
}

// Rewriting in place, the room for the whole bitmap is taken before the old
// file changes: on a full disk the empty old file stays empty.
TEST(SavePicture, FullDiskInAReadOnlyFolderKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString where = OpenFolder(dir, "disk");
    const FullDisk disk(where);
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Reason();
    const QString path = Write(where + "/x.ico", {});
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);
    disk.Fill();
    ASSERT_EQ(chmod(QFile::encodeName(where).constData(), 0555), 0);

    const SaveOutcome o = SaveAsNobody(Drawn(), path);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.error, "no se pudo escribir el archivo; puede que el disco esté lleno");
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(Entries(where), (QStringList{"filler", "x.ico"}));
    chmod(QFile::encodeName(where).constData(), 0755);
}

} // namespace
