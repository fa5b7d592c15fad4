#include "IconExport.h"

#include "ByteFields.h"
#include "OtherReaders.h"
#include "PictureFile.h"
#include "SampleDrawing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr QRgb Key = qRgb(255, 255, 255);

// Distinct colours everywhere but a band of the key colour across rows 8 to
// 11 and a lone key pixel beside a red one in the 2 × 2 block at (20, 2):
// once keyed out, transparency meets colour along edges that every scale cuts
// differently.
QImage Pattern()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, y >= 8 && y < 12 && x >= 4 ? Key : qRgb(x * 8, y * 8, 100 + (x ^ y)));
    image.setPixel(20, 2, qRgb(255, 0, 0));
    image.setPixel(21, 2, Key);
    image.setPixel(20, 3, Key);
    image.setPixel(21, 3, Key);
    return image;
}

quint16 U16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 U32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint8 U8(const QByteArray& b, qsizetype at) { return quint8(b[at]); }

struct Entry {
    int side;
    QByteArray data;
};

// The entries as the directory lays them out, checked field by field.
std::vector<Entry> Directory(const QByteArray& ico)
{
    std::vector<Entry> entries;
    EXPECT_GE(ico.size(), 6);
    if (ico.size() < 6)
        return entries;
    EXPECT_EQ(U16(ico, 0), 0) << "reserved";
    EXPECT_EQ(U16(ico, 2), 1) << "type: icon";
    const int count = U16(ico, 4);
    quint32 next = quint32(6 + 16 * count);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(U8(ico, at), U8(ico, at + 1)) << "square";
        EXPECT_EQ(U8(ico, at + 2), 0) << "colour count";
        EXPECT_EQ(U8(ico, at + 3), 0) << "reserved";
        EXPECT_EQ(U16(ico, at + 4), 1) << "planes";
        EXPECT_EQ(U16(ico, at + 6), 32) << "bit count";
        const quint32 size = U32(ico, at + 8), offset = U32(ico, at + 12);
        EXPECT_EQ(offset, next) << "each entry's data follows the one before";
        next = offset + size;
        EXPECT_LE(qsizetype(next), ico.size());
        entries.push_back({U8(ico, at) ? U8(ico, at) : 256, ico.mid(offset, size)});
    }
    EXPECT_EQ(qsizetype(next), ico.size()) << "nothing after the last entry";
    return entries;
}

// One entry as an icon file of its own, for the loader to read.
QByteArray AloneInIcon(const Entry& e)
{
    const char side = char(e.side == 256 ? 0 : e.side);
    return Le16(0) + Le16(1) + Le16(1) + QByteArray(1, side) + QByteArray(1, side) + QByteArray(2, '\0') + Le16(1) + Le16(32)
        + Le32(quint32(e.data.size())) + Le32(22) + e.data;
}

// The defined mean of the source pixels the target pixel covers, in real
// numbers: area-weighted, on premultiplied colour; colour given back
// non-premultiplied, alpha as mean coverage.
std::array<double, 4> Mean(const QImage& source, int side, int tx, int ty)
{
    const double step = double(source.width()) / side;
    double a = 0, r = 0, g = 0, b = 0;
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) {
            const double w = std::max(0.0, std::min(sx + 1.0, (tx + 1) * step) - std::max(double(sx), tx * step))
                * std::max(0.0, std::min(sy + 1.0, (ty + 1) * step) - std::max(double(sy), ty * step));
            const QRgb p = source.pixel(sx, sy);
            a += w * qAlpha(p);
            r += w * qAlpha(p) * qRed(p);
            g += w * qAlpha(p) * qGreen(p);
            b += w * qAlpha(p) * qBlue(p);
        }
    const double area = step * step;
    return {a > 0 ? r / a : 0, a > 0 ? g / a : 0, a > 0 ? b / a : 0, a / area};
}

// The picture at side × side as the sizes are defined: blocks for a whole
// multiple, exact; otherwise within 1 of the mean. Straight colour is
// compared only where anything covers it; a premultiplied reader (Qt's of
// icons) has the mean's premultiplied colour to meet instead.
void ExpectScaled(const QImage& keyed, const QImage& got, int side, bool premultiplied = false)
{
    ASSERT_EQ(got.size(), QSize(side, side));
    const QImage picture = got.convertToFormat(QImage::Format_ARGB32);
    const bool multiple = side % keyed.width() == 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (multiple) {
                const int n = side / keyed.width();
                ASSERT_EQ(p, keyed.pixel(x / n, y / n)) << side << ": " << x << "," << y;
                continue;
            }
            std::array<double, 4> want = Mean(keyed, side, x, y);
            std::array<double, 3> have = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
            ASSERT_LE(std::abs(qAlpha(p) - want[3]), 1.0) << side << ": alpha at " << x << "," << y;
            if (premultiplied) {
                const QRgb q = qPremultiply(p);
                have = {double(qRed(q)), double(qGreen(q)), double(qBlue(q))};
                for (int c = 0; c < 3; ++c)
                    want[c] = want[c] * want[3] / 255;
            } else if (qAlpha(p) == 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(std::abs(have[c] - want[c]), 1.0) << side << ": channel " << c << " at " << x << "," << y;
        }
}

ExportChoice Ico(std::vector<int> sides, std::optional<QRgb> transparent = Key)
{
    ExportChoice c;
    c.format = ExportChoice::Format::Ico;
    c.sides = std::move(sides);
    c.transparent = transparent;
    return c;
}

ExportChoice Png(int scale, std::optional<QRgb> transparent = Key)
{
    ExportChoice c;
    c.scale = scale;
    c.transparent = transparent;
    return c;
}

TEST(IconExport, EverySizeOfTheIconReadsBackAsDefined)
{
    const QImage keyed = WithTransparency(Pattern(), Key);
    const std::vector<int> all(IconSides.begin(), IconSides.end());
    const std::vector<Entry> entries = Directory(ExportBytes(Pattern(), Ico(all)));
    ASSERT_EQ(entries.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]);
        EXPECT_EQ(entries[i].side, all[i]);
        QImage read;
        ASSERT_EQ(ReadPictureData(AloneInIcon(entries[i]), &read).message(), QString());
        ExpectScaled(keyed, read, all[i], true);
        EXPECT_EQ(FirstDifference(read, ScaledIcon(keyed, all[i])), "") << "our reader gives each entry back exactly";
        ExpectScaled(keyed, ScaledIcon(keyed, all[i]), all[i]);
    }
}

TEST(IconExport, EveryScaleOfThePngReadsBackExactly)
{
    const QImage keyed = WithTransparency(Pattern(), Key);
    for (int scale : {1, 2, 3, 7, 16}) {
        SCOPED_TRACE(scale);
        const QImage read = QImage::fromData(ExportBytes(Pattern(), Png(scale)), "PNG");
        ExpectScaled(keyed, read, 32 * scale);
    }
}

// Half the side is the plain mean of each 2 × 2 block: a red pixel among
// three keyed out stays pure red, a quarter covered, never paled by the key
// colour under the transparency.
TEST(IconExport, ATransparentPixelDoesNotTintItsNeighbour)
{
    const QImage small = ScaledIcon(WithTransparency(Pattern(), Key), 16);
    EXPECT_EQ(small.pixel(10, 1), qRgba(255, 0, 0, 64));
    // Wholly keyed out: nothing, not even a colour under it.
    EXPECT_EQ(small.pixel(10, 4), 0u);
    const QImage untouched = ScaledIcon(Pattern(), 16);
    EXPECT_EQ(untouched.pixel(10, 1), qRgba(255, 191, 191, 255)) << "without a transparent colour the key is white";
}

// The bitmaps' alpha and AND mask say exactly which pixels are transparent.
TEST(IconExport, TheBitmapsAlphaAndMaskMatchBitForBit)
{
    const std::vector<int> sides{16, 24, 32, 48, 64, 128};
    const std::vector<Entry> entries = Directory(ExportBytes(Pattern(), Ico(sides)));
    ASSERT_EQ(entries.size(), sides.size());
    const QImage keyed = WithTransparency(Pattern(), Key);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.side);
        const int s = e.side, maskRow = (s + 31) / 32 * 4;
        const QByteArray& d = e.data;
        ASSERT_EQ(d.size(), 40 + s * s * 4 + s * maskRow);
        EXPECT_EQ(U32(d, 0), 40u);
        EXPECT_EQ(qint32(U32(d, 4)), s);
        EXPECT_EQ(qint32(U32(d, 8)), 2 * s) << "the height counts the mask";
        EXPECT_EQ(U16(d, 12), 1);
        EXPECT_EQ(U16(d, 14), 32);
        EXPECT_EQ(U32(d, 16), 0u) << "uncompressed";
        const QImage want = ScaledIcon(keyed, s);
        int transparent = 0;
        for (int y = 0; y < s; ++y) {
            const int row = s - 1 - y; // bottom-up
            for (int x = 0; x < s; ++x) {
                const QRgb p = want.pixel(x, y);
                const qsizetype at = 40 + (qsizetype(row) * s + x) * 4;
                ASSERT_EQ(U8(d, at), qBlue(p));
                ASSERT_EQ(U8(d, at + 1), qGreen(p));
                ASSERT_EQ(U8(d, at + 2), qRed(p));
                ASSERT_EQ(U8(d, at + 3), qAlpha(p)) << x << "," << y;
                const bool masked = U8(d, 40 + s * s * 4 + row * maskRow + x / 8) & (0x80 >> (x % 8));
                ASSERT_EQ(masked, qAlpha(p) == 0) << x << "," << y;
                transparent += masked;
            }
            for (int x = s; x < maskRow * 8; ++x)
                ASSERT_FALSE(U8(d, 40 + s * s * 4 + row * maskRow + x / 8) & (0x80 >> (x % 8))) << "padding";
        }
        EXPECT_GT(transparent, 0);
    }
}

TEST(IconExport, The256EntryIsAPngAndTheRestBitmaps)
{
    const std::vector<Entry> entries = Directory(ExportBytes(Pattern(), Ico(DefaultIconSides)));
    ASSERT_EQ(entries.size(), 4u);
    for (const Entry& e : entries)
        EXPECT_EQ(e.data.startsWith("\x89PNG\r\n\x1a\n"), e.side == 256) << e.side;
}

// Windows reads a PNG inside an icon only as 8-bit RGBA: icotool unpacks
// the 256 entry to exactly those bytes, which ImageMagick reads back to the
// pixels, whatever fewer colours or bits the pixels would allow.
TEST(IconExport, IcotoolUnpacksThe256EntryAsRgbaOf8Bits)
{
    const struct {
        const char* name;
        QImage icon;
        QRgb transparent;
    } cases[] = {{"pattern", Pattern(), Key}, {"sample", SampleDrawing(), SampleGround}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = ExportBytes(c.icon, Ico({32, 256}, c.transparent));
        const std::vector<Entry> entries = Directory(bytes);
        ASSERT_EQ(entries.size(), 2u);
        const QByteArray& png = entries[1].data;
        ASSERT_GE(png.size(), 26);
        EXPECT_EQ(png.mid(12, 4), "IHDR");
        EXPECT_EQ(png.mid(24, 2), QByteArray("\x08\x06", 2)) << "8 bits a channel, RGBA";

        const ScratchFile ico(bytes, QStringLiteral("icono.ico"));
        const Ran unpacked
            = RunProgram(QStringLiteral("icotool"), {QStringLiteral("-x"), QStringLiteral("-o"), ico.folder(), ico.path()});
        ASSERT_EQ(unpacked.exit, 0) << unpacked.err.toStdString();
        const QString path = ico.folder() + QStringLiteral("/icono_2_256x256x32.png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "icotool unpacked no 256 entry";
        EXPECT_EQ(file.readAll(), png);
        const QImage want = ScaledIcon(WithTransparency(c.icon, c.transparent), 256);
        EXPECT_EQ(FirstDifference(MagickPixels(path, QSize(256, 256)), want), "");
    }
}

// The bitmaps below 256 are what they were when the icon's PNG entry was
// first written by an encoder of our own: the digests of their bytes, taken
// from that encoder's output, hold them to it byte for byte.
TEST(IconExport, TheBitmapEntriesKeepTheirBytes)
{
    const struct {
        const char* name;
        QImage icon;
        QRgb transparent;
        const char* sha256;
    } cases[] = {
        {"pattern", Pattern(), Key, "65d398cecf369c9e78d02b2bed8742525ae0b878ca79cc4143d8bd8ee6d40e0a"},
        {"sample", SampleDrawing(), SampleGround, "aab2ad68ebf5b4c00e8edcf1e57143a9a81731662de4c46c897463a8fd913c67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bitmaps;
        for (const Entry& e : Directory(ExportBytes(c.icon, Ico({16, 24, 32, 48, 64, 128, 256}, c.transparent))))
            if (e.side < 256)
                bitmaps += e.data;
        EXPECT_EQ(QCryptographicHash::hash(bitmaps, QCryptographicHash::Sha256).toHex().toStdString(), c.sha256);
    }
}

// A guard on the size: the sample drawing's files, as the libpng writer of
// 1.3.0 made them, are the largest the export may ever make of it (the
// first encoder of our own made 1956, 2959, 4543, 10172 and 19645 bytes).
TEST(IconExport, TheSampleNeverGrowsPastItsFirstSize)
{
    const struct {
        const char* name;
        ExportChoice choice;
        qsizetype size;
    } cases[] = {
        {"PNG ×1", Png(1, SampleGround), 349},
        {"PNG ×4", Png(4, SampleGround), 477},
        {"PNG ×8", Png(8, SampleGround), 652},
        {"PNG ×16", Png(16, SampleGround), 1102},
        {"default ICO", Ico(DefaultIconSides, SampleGround), 16624},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = ExportBytes(SampleDrawing(), c.choice);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_LE(bytes.size(), c.size);
    }
}

// A bitmap entry's colour rows, bottom-up BGRA, as an image.
QImage BitmapPixels(const Entry& e)
{
    QImage image(e.side, e.side, QImage::Format_ARGB32);
    if (e.data.size() < 40 + e.side * e.side * 4)
        return {};
    for (int y = 0; y < e.side; ++y)
        for (int x = 0; x < e.side; ++x) {
            const qsizetype at = 40 + (qsizetype(e.side - 1 - y) * e.side + x) * 4;
            image.setPixel(x, y, qRgba(U8(e.data, at + 2), U8(e.data, at + 1), U8(e.data, at), U8(e.data, at + 3)));
        }
    return image;
}

// Our pixel art, as drawn and with its ground (the top-left pixel's colour)
// keyed out, exported at every scale and as the default icon: each file
// reads back to the very pixels it was made from, a block of the picture's
// pixel at every whole scale (nothing under full transparency), whichever
// form and trial made the smallest file.
TEST(IconExport, TheBundledPicturesReadBackExactlyAtEveryScale)
{
    const QDir resources(QStringLiteral(TESELA_RESOURCES));
    const QStringList files = resources.entryList({QStringLiteral("*.xpm")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    for (const QString& file : files) {
        const QImage icon = AsOpened(QImage(resources.filePath(file)));
        ASSERT_FALSE(icon.isNull()) << file.toStdString();
        for (const std::optional<QRgb> key : {std::optional<QRgb>(), std::optional<QRgb>(icon.pixel(0, 0))}) {
            SCOPED_TRACE(file.toStdString() + (key ? " keyed" : ""));
            const QImage keyed = WithTransparency(icon, key);
            for (int scale = 1; scale <= MaxPngScale; ++scale) {
                const QImage read
                    = QImage::fromData(ExportBytes(icon, Png(scale, key)), "PNG").convertToFormat(QImage::Format_ARGB32);
                ASSERT_EQ(read.size(), QSize(32 * scale, 32 * scale)) << "×" << scale;
                for (int y = 0; y < read.height(); ++y)
                    for (int x = 0; x < read.width(); ++x) {
                        const QRgb p = keyed.pixel(x / scale, y / scale);
                        ASSERT_EQ(read.pixel(x, y), qAlpha(p) ? p : 0u) << "×" << scale << " at " << x << "," << y;
                    }
            }
            const std::vector<Entry> entries = Directory(ExportBytes(icon, Ico(DefaultIconSides, key)));
            ASSERT_EQ(entries.size(), DefaultIconSides.size());
            for (const Entry& e : entries) {
                const QImage read = e.side == 256 ? QImage::fromData(e.data, "PNG") : BitmapPixels(e);
                EXPECT_EQ(FirstDifference(read, ScaledIcon(keyed, e.side)), "") << "the icon's " << e.side;
            }
        }
    }
}

// Nothing of the moment or the machine gets in: the same image and choice
// give the same bytes.
TEST(IconExport, TheSameImageGivesTheSameBytes)
{
    for (const ExportChoice& choice : {Png(1), Png(16, std::nullopt), Ico(DefaultIconSides), Ico({24, 48}, std::nullopt)}) {
        const QByteArray first = ExportBytes(Pattern(), choice);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(ExportBytes(Pattern(), choice), first);
    }
}

TEST(IconExport, TheExtensionNamesTheFormatInAnyCase)
{
    using F = ExportChoice::Format;
    const struct {
        const char* name;
        std::optional<F> format;
    } cases[] = {{"a.png", F::Png},       {"/x/B.PNG", F::Png},  {"c.Ico", F::Ico},           {"d.ico", F::Ico},
                 {"e.bmp", std::nullopt}, {"png", std::nullopt}, {"f.png.txt", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatOfName(QString::fromLatin1(c.name)), c.format) << c.name;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IconExport, AWriteReplacesTheFileOrChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("icono.ico");
    ASSERT_TRUE(ExportIcon(Pattern(), Ico({16}), path).ok());
    ASSERT_TRUE(ExportIcon(Pattern(), Ico({16, 32}), path).ok());
    const QByteArray old = Read(path);
    EXPECT_EQ(old, ExportBytes(Pattern(), Ico({16, 32})));

    const struct {
        QString path;
        ExportChoice choice;
        const char* error;
    } cases[] = {
        {path, Ico({}), "no se pudo preparar la imagen"},
        {path, Ico({20}), "no se pudo preparar la imagen"},
        {path, Png(17), "no se pudo preparar la imagen"},
        {dir.path(), Png(1), "es una carpeta"},
        {dir.filePath("no/hay.png"), Png(1), "la carpeta no existe"},
        {QString(), Png(1), "falta el nombre del archivo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileResult written = ExportIcon(Pattern(), c.choice, c.path);
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.message(), QString::fromUtf8(c.error));
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"icono.ico"});
    }
}

} // namespace
