// Apple's icons (ICNS): written and read back in every PNG type, the packed
// types decoded from bytes made by hand, damage refused, and what one is to
// the rest: the entry "&Abrir" and --entry take, the entries' window, and
// the merge of an ICO, which refuses it.
#include "Icns.h"
#include "../OtherReaders.h"
#include "IconExport.h"
#include "IconFile.h"
#include "PictureOpening.h"
#include "PngEncoder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using Kind = IconEntry::Kind;

const FormatChecks Checks = {IsIcns, LookAtIcns};

// Blocks of five colours, one half transparent and one fully transparent
// over a colour of its own, in another order for each seed.
QImage Blocks(int side, int seed)
{
    const QRgb colours[]
        = {qRgb(200, 30, 40), qRgba(10, 120, 250, 128), qRgba(77, 66, 55, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, colours[(x * 8 / side + y * 8 / side + seed) % 5]);
    return image;
}

// Every channel in runs and in bytes that change at every pixel, long runs
// past 130 among them, alpha 0 too, and colour under it.
QImage Varied(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int blue = y < side / 2 ? 0x33 : (x * 5) & 0xFF;
            image.setPixel(x, y, qRgba((x / 4 * 40 + y * 3) & 0xFF, (x * y + 7) & 0xFF, blue, x % 3 ? 255 : (y * 4) & 0xFF));
        }
    return image;
}

QImage Opaque(QImage image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, image.pixel(x, y) | 0xFF000000u);
    return image;
}

// A PNG's bits a pixel, as the export's encoder writes the image.
int PngBits(const QImage& image)
{
    const PngEncoding png = EncodePng(image);
    return png.bitDepth * (png.colourType == 2 ? 3 : png.colourType == 4 ? 2 : png.colourType == 6 ? 4 : 1);
}

IconFile Read(const QByteArray& bytes)
{
    IconFile icon;
    const FileResult read = ReadIconFile(bytes, &icon);
    EXPECT_TRUE(read.ok()) << read.message().toStdString();
    EXPECT_EQ(icon.container, IconFile::Container::Icns);
    return icon;
}

QImage Decoded(const QByteArray& bytes, const IconEntry& entry)
{
    QImage picture;
    const FileResult decoded = DecodeIconEntry(bytes, entry, &picture);
    EXPECT_TRUE(decoded.ok()) << decoded.message().toStdString();
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    return picture;
}

TEST(Icns, WritesEveryPngTypeAndReadsItBack)
{
    std::vector<IcnsImage> images;
    for (const IcnsType& t : IcnsPngTypes)
        images.push_back({t.type, Blocks(t.side, int(images.size()))});
    const QByteArray icns = IcnsBytes(images);
    ASSERT_FALSE(icns.isEmpty());

    // The lengths add up, big-endian: the file's, the table of contents'
    // (a copy of each element's header), each element's.
    const auto be32 = [&icns](qsizetype at) { return qFromBigEndian<quint32>(icns.constData() + at); };
    EXPECT_EQ(icns.left(4), "icns");
    EXPECT_EQ(be32(4), quint32(icns.size()));
    EXPECT_EQ(icns.mid(8, 4), "TOC ");
    const qsizetype toc = 8 + 8 * qsizetype(images.size());
    EXPECT_EQ(be32(12), quint32(toc));
    qsizetype at = 8 + toc;
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].type.toStdString());
        ASSERT_LE(at + 8, icns.size());
        EXPECT_EQ(icns.mid(at, 8), icns.mid(16 + 8 * qsizetype(i), 8)) << "the table of contents' row";
        EXPECT_EQ(icns.mid(at, 4), images[i].type);
        const qsizetype length = be32(at + 4);
        EXPECT_EQ(icns.mid(at + 8, length - 8), PngBytes(images[i].image)) << "as small as the export's PNG";
        at += length;
    }
    EXPECT_EQ(at, icns.size());

    const IconFile icon = Read(icns);
    ASSERT_EQ(icon.entries.size(), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].type.toStdString());
        const IconEntry& e = icon.entries[i];
        EXPECT_EQ(e.type, images[i].type);
        EXPECT_EQ(e.kind, Kind::Png);
        EXPECT_EQ(e.size, images[i].image.size());
        EXPECT_EQ(e.bits, PngBits(images[i].image)) << "the PNG's own";
        EXPECT_EQ(FirstDifference(Decoded(icns, e), images[i].image), "");
    }
}

TEST(Icns, TheWriterRefusesWhatItCannotWriteAsGiven)
{
    const struct {
        const char* name;
        std::vector<IcnsImage> images;
    } cases[] = {
        {"nothing", {}},
        {"a 16 as ic07, of 128", {{"ic07", Blocks(16, 0)}}},
        {"a type that holds no PNG", {{"is32", Blocks(16, 0)}}},
        {"a type of no icon", {{"ic99", Blocks(16, 0)}}},
        {"a type twice", {{"icp4", Blocks(16, 0)}, {"icp5", Blocks(32, 0)}, {"icp4", Blocks(16, 1)}}},
        {"no picture", {{"icp4", QImage()}}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(IcnsBytes(c.images).isEmpty()) << c.name;
}

// Each packed element as a writer of its kind lays it out, every channel
// packed alone, its mask as it is.
TEST(Icns, DecodesThePackedTypesFromBytesMadeByHand)
{
    const QImage v16 = Varied(16), v32 = Varied(32), v48 = Varied(48), v128 = Varied(128);
    QByteArray raw;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (const int shift : {16, 8, 0})
                raw += char(v16.pixel(x, y) >> shift);
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
        int bits;
        QImage picture;
    } cases[] = {
        {"it32 after its four zero bytes, and t8mk",
         Icns({IcnsElement("it32", QByteArray(4, '\0') + PackedRgb(v128)), IcnsElement("t8mk", Plane(v128, 24))}), Kind::Rle24,
         32, v128},
        {"s8mk before its is32", Icns({IcnsElement("s8mk", Plane(v16, 24)), IcnsElement("is32", PackedRgb(v16))}), Kind::Rle24,
         32, v16},
        {"ih32 and h8mk", Icns({IcnsElement("ih32", PackedRgb(v48)), IcnsElement("h8mk", Plane(v48, 24))}), Kind::Rle24, 32, v48},
        {"il32 without a mask: opaque", Icns({IcnsElement("il32", PackedRgb(v32))}), Kind::Rle24, 24, Opaque(v32)},
        {"is32 of 16 · 16 · 3 bytes, its colours as they are", Icns({IcnsElement("is32", raw)}), Kind::Rle24, 24, Opaque(v16)},
        {"ic04 of ARGB", Icns({IcnsElement("ic04", PackedArgb(v16))}), Kind::Argb, 32, v16},
        {"sb24 of ARGB", Icns({IcnsElement("sb24", PackedArgb(Varied(24)))}), Kind::Argb, 32, Varied(24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IconFile icon = Read(c.bytes);
        ASSERT_EQ(icon.entries.size(), 1u) << "a mask is no entry";
        const IconEntry& e = icon.entries[0];
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.size, c.picture.size());
        EXPECT_EQ(e.bits, c.bits);
        EXPECT_EQ(FileResult(e.fault).message().toStdString(), "");
        EXPECT_EQ(FirstDifference(Decoded(c.bytes, e), c.picture), "");
        QImage opened;
        ASSERT_TRUE(ReadPictureData(c.bytes, &opened).ok());
        EXPECT_EQ(FirstDifference(opened, c.picture), "") << "through the loader";
    }
}

// Refused as a whole where the lengths do not add up, else entry by entry
// with the reason, which the open of an icon of that one entry gives;
// nothing allocated for what a header claims beyond the bytes.
TEST(Icns, RefusesDamage)
{
    const QImage v16 = Varied(16);
    const QByteArray good = Icns({IcnsElement("is32", PackedRgb(v16)), IcnsElement("s8mk", Plane(v16, 24))});
    const qsizetype first = 8;
    // Blue's last record, three bytes short of its end: a run of four, or two bytes given.
    const QByteArray most = PackBits(Plane(v16, 16)) + PackBits(Plane(v16, 8)) + PackBits(Plane(v16, 0).chopped(3));
    const QByteArray pastRun = most + "\x81\x33", pastLiteral = most + QByteArray("\x03\x11\x22\x33\x44", 5);
    QByteArray huge = Encoded(Blocks(16, 0), "png");
    huge = Patched(huge, 16, Be32(65536) + Be32(65536));
    const struct {
        const char* name;
        QByteArray bytes;
        FileFault read;  // the file's, or None
        FileFault entry; // its one entry's, when the file reads
    } cases[] = {
        {"the total past the end", Patched(good, 4, Be32(quint32(good.size() + 1))), FileFault::Damaged, {}},
        {"a total shorter than the header", Patched(good, 4, Be32(7)), FileFault::Damaged, {}},
        {"an element of 7 bytes", Patched(good, first + 4, Be32(7)), FileFault::Damaged, {}},
        {"an element past the total", Patched(good, first + 4, Be32(quint32(good.size()))), FileFault::Damaged, {}},
        {"a total ending inside an element's header",
         Patched(good, 4, Be32(quint32(first + 8 + PackedRgb(v16).size() + 4))),
         FileFault::Damaged,
         {}},
        {"no image: a table of contents and a version",
         Icns({IcnsElement("TOC ", "icnV" + Be32(12)), IcnsElement("icnV", Be32(0x3F800000))}),
         FileFault::NoReadableImages,
         {}},
        {"only the classic Mac OS's 1-bit icon and mask",
         Icns({IcnsElement("ICN#", QByteArray(256, '\x55'))}),
         FileFault::NoReadableImages,
         {}},
        {"a run past its channel's end", Icns({IcnsElement("is32", pastRun)}), {}, FileFault::Damaged},
        {"bytes as they are past the channel's end", Icns({IcnsElement("is32", pastLiteral)}), {}, FileFault::Damaged},
        {"a channel short", Icns({IcnsElement("is32", PackedRgb(v16).chopped(2))}), {}, FileFault::Damaged},
        {"ARGB without its last channel", Icns({IcnsElement("ic04", PackedArgb(v16).chopped(5))}), {}, FileFault::Damaged},
        {"a mask of 255 bytes",
         Icns({IcnsElement("is32", PackedRgb(v16)), IcnsElement("s8mk", Plane(v16, 24).chopped(1))}),
         {},
         FileFault::Damaged},
        {"a PNG of 65536 × 65536", Icns({IcnsElement("ic10", huge)}), {}, FileFault::Damaged},
        {"a PNG of another side than its type's",
         Icns({IcnsElement("icp5", Encoded(Blocks(16, 0), "png"))}),
         {},
         FileFault::Damaged},
        {"a JPEG 2000",
         Icns({IcnsElement("ic08", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12) + QByteArray(40, '\0'))}),
         {},
         FileFault::Jpeg2000},
        {"a JPEG 2000 codestream",
         Icns({IcnsElement("ic09", QByteArray("\xff\x4f\xff\x51", 4) + QByteArray(40, '\0'))}),
         {},
         FileFault::Jpeg2000},
        {"neither PNG, JPEG 2000 nor ARGB", Icns({IcnsElement("ic07", QByteArray(64, 'z'))}), {}, FileFault::Damaged},
    };
    std::vector<BadFile> refused;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFile icon;
        const FileResult read = ReadIconFile(c.bytes, &icon);
        EXPECT_EQ(read.message().toStdString(), FileResult(c.read).message().toStdString());
        if (read.ok()) {
            ASSERT_EQ(icon.entries.size(), 1u);
            EXPECT_EQ(FileResult(icon.entries[0].fault).message().toStdString(), FileResult(c.entry).message().toStdString());
            QImage picture;
            EXPECT_FALSE(DecodeIconEntry(c.bytes, icon.entries[0], &picture).ok());
        }
        const FileFault fault = c.read != FileFault::None ? c.read : c.entry;
        refused.push_back({c.name, c.bytes, FileResult(fault).message(), fault});
    }
    Checks.ExpectRefused(refused);
    EXPECT_EQ(FileResult(FileFault::Jpeg2000).message(), QStringLiteral("es una imagen JPEG 2000, que no se puede leer"));
}

// One family of PNG, packed and JPEG 2000 elements, as "&Abrir", --entry,
// the entries' window and the merge of an ICO take it.
class IcnsFamily : public testing::Test {
protected:
    const QImage png16 = Blocks(16, 0), packed32 = Varied(32), argb32 = Blocks(32, 2), png128 = Blocks(128, 3);
    const QByteArray bytes = Icns({
        IcnsElement("TOC ", QByteArray(40, '\0')),
        IcnsElement("icnV", Be32(0x3F800000)),
        IcnsElement("icp4", PngBytes(png16)),
        IcnsElement("il32", PackedRgb(packed32)),
        IcnsElement("l8mk", Plane(packed32, 24)),
        IcnsElement("ic05", PackedArgb(argb32)),
        IcnsElement("ic07", PngBytes(png128)),
        IcnsElement("ic08", QByteArray("\0\0\0\x0cjP  \r\n\x87\n", 12) + QByteArray(40, '\0')),
        IcnsElement("name", "aplicación"),
    });
};

TEST_F(IcnsFamily, OpensAsAnIcoOpens)
{
    const IconFile icon = Read(bytes);
    std::vector<QByteArray> types;
    for (const IconEntry& e : icon.entries)
        types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<QByteArray>{"icp4", "il32", "ic05", "ic07", "ic08"}));
    // The 32 of the most bits, the first of them: the packed one and its mask.
    EXPECT_EQ(icon.DesignEntry(), 1);
    Checks.ExpectTaken(bytes);
    QImage opened;
    ASSERT_TRUE(ReadPictureData(bytes, &opened).ok());
    EXPECT_EQ(FirstDifference(opened, packed32), "");
    // An ICNS whose only image cannot be read says why.
    const QByteArray jpeg2000 = Icns({IcnsElement("ic08", QByteArray("\xff\x4f\xff\x51", 4))});
    EXPECT_EQ(ReadPictureData(jpeg2000, &opened).message(), FileResult(FileFault::Jpeg2000).message());

    const struct {
        int side;
        const char* error;
        QImage picture;
    } sides[] = {
        {16, "", png16},
        {32, "", packed32},
        {20, "el icono no tiene ninguna imagen de 20 × 20; sus imágenes son de 16 × 16, 32 × 32, 128 × 128 y 256 × 256", {}},
        {128, "no se abre ninguna imagen de más de 64 × 64 píxeles; se pueden abrir las de 16 × 16 y 32 × 32", {}},
    };
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        QImage picture;
        const FileResult read = ReadIconEntryOfSide(bytes, s.side, &picture);
        EXPECT_EQ(read.message().toStdString(), s.error);
        if (read.ok()) {
            EXPECT_EQ(FirstDifference(picture, s.picture), "");
        }
    }
}

TEST_F(IcnsFamily, TheEntriesWindowListsEachImage)
{
    const std::vector<ListedEntry> listed = ListEntries(bytes, Read(bytes));
    const struct {
        QSize size;
        int bits;
        const char* refused;
        QImage picture;
    } rows[] = {
        {{16, 16}, PngBits(png16), "", png16},
        {{32, 32}, 32, "", packed32},
        {{32, 32}, 32, "", argb32},
        {{128, 128}, PngBits(png128), "mayor que 64 × 64", {}},
        {{256, 256}, 32, "es una imagen JPEG 2000, que no se puede leer", {}},
    };
    ASSERT_EQ(listed.size(), std::size(rows));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].size, rows[i].size);
        EXPECT_EQ(listed[i].bits, rows[i].bits);
        EXPECT_EQ(listed[i].refused.toStdString(), rows[i].refused);
        EXPECT_EQ(listed[i].picture.isNull(), rows[i].picture.isNull());
        if (!rows[i].picture.isNull()) {
            EXPECT_EQ(FirstDifference(listed[i].picture, rows[i].picture), "");
        }
    }
}

// An Apple icon is no Windows icon: a merge would lose it; the file stays as it is.
TEST_F(IcnsFamily, TheMergeOfAnIcoRefusesIt)
{
    const std::string reason = "es un icono de macOS (ICNS), no un icono de Windows";
    QByteArray merged = "untouched";
    EXPECT_EQ(MergedIcoBytes(bytes, {Blocks(16, 1)}, &merged).message().toStdString(), reason);
    EXPECT_EQ(merged, "untouched");
    QTemporaryDir dir;
    const QString path = Write(dir.filePath("app.ico"), bytes);
    EXPECT_EQ(CanKeepOthers(path).message().toStdString(), reason);
    ExportChoice choice;
    choice.format = ExportChoice::Format::Ico;
    choice.sides = {16};
    EXPECT_EQ(ExportIconKeepingOthers(Blocks(16, 1), choice, path).message().toStdString(), reason);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

} // namespace
