// An icon's entries: what each holds, read from its payload; the one "&Abrir"
// takes and the one --entry takes; each decoded exactly; directories that
// cannot be read.
#include "IconFile.h"

#include "IconExport.h"
#include "OtherReaders.h"
#include "PictureOpening.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

using Kind = IconEntry::Kind;

// Straight colours, with the alpha Qt's reader of icons would round: 'a' is
// blue 200, green 100, red 50 at alpha 128, which premultiplied comes back
// as blue 199.
const std::map<char, QRgb> Colours = {
    {'a', qRgba(50, 100, 200, 128)}, {'b', qRgba(1, 2, 3, 1)},  {'c', qRgba(255, 254, 253, 254)},
    {'d', qRgba(10, 20, 30, 0)},     {'o', qRgb(50, 100, 200)}, {'p', qRgb(7, 8, 9)},
    {'w', qRgb(255, 255, 255)},      {'k', qRgb(0, 0, 0)},      {'.', 0},
};

// Makes one pixel from each character, looking its colour up in Colours. The first row sets the
// width, so there must be at least one row and the rows must be equally long. A character missing
// from the map makes at() throw.
QImage Straight(const Rows& rows)
{
    // ARGB32 is not premultiplied, so setPixel stores the four channels as given: 'd' keeps its
    // 10, 20, 30 under alpha 0, and stays different from '.', which is 0 throughout.
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Colours.at(rows[std::size_t(y)][std::size_t(x)]));
    return image;
}

// As a bitmap entry holds them: 0xAARRGGBB is B, G, R, A in the file.
quint32 Bgra(char ch) { return Colours.at(ch); }
// The colour alone, alpha zero: the AND mask has to say what is opaque.
quint32 NoAlpha(char ch) { return Colours.at(ch) & RGB_MASK; }

// Goes in step with PaletteChars: a character's position there is its index here, and the colour
// is the one Colours gives it. 'p' is at position 1 and Palette[1] is 7, 8, 9. Change the two
// together.
const std::vector<QRgb> Palette = {qRgb(50, 100, 200), qRgb(7, 8, 9), qRgb(255, 255, 255)};
const std::string PaletteChars = "opw";

// A mask that hides nothing: '.' leaves a pixel showing, where an 'x' makes it transparent.
Rows Unmasked(int width, int height) { return Rows(std::size_t(height), std::string(std::size_t(width), '.')); }

// Writes the real alpha through Bgra, so a mask given here can disagree with it. The tests of soft
// alpha use that to show which of the two is followed.
QByteArray Dib32(const Rows& rows, const Rows& mask) { return DibOf(rows, 32, Bgra, mask); }

// Each directory entry read as the file has it.
std::vector<IconEntry> Entries(const QByteArray& bytes)
{
    // The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
    // After a failed read the vector may be empty, so a caller must check its size before indexing
    // it.
    IconFile icon;
    const FileResult read = ReadIconFile(bytes, &icon);
    EXPECT_TRUE(read.ok()) << read.message().toStdString();
    return icon.entries;
}

// The directory rows are made to disagree with the payloads in several cases, so that size and
// depth can only have come from the payload. A damaged entry still counts as one: the read
// succeeds and the fault is kept on the entry. The row's own size and depth appear only when the
// payload has no header to give them, as with the 64 bytes of 'z'.
TEST(IconFile, ReadsEachEntryFromItsPayload)
{
    struct Seen {
        Kind kind;
        QSize size;
        int bits;
        FileFault fault;
    };
    // Two bitmaps that differ only in alpha, 128 against 0. With the same mask cut short, the
    // first is still usable and the second is damaged.
    const QByteArray soft = DibEntry(16, 32, 'r', 128), clear = DibEntry(16, 32, 'r', 0);
    QByteArray compressed = DibEntry(16, 8, 'g');
    // Bytes 16 to 19 of a bitmap header hold its compression, and 1 means 8-bit RLE. The rows
    // after it stay uncompressed, so the header promises a stream that isn't there.
    compressed.replace(16, 4, Le32(1));
    // The lambda ignores its character and gives 0x03E0, the five green bits of a 5-5-5 pixel. The
    // case below puts it under a row that says 24 bits, and 16 is expected.
    const QByteArray sixteen = DibOf(
        Solid(16, 'g'), 16, [](char) { return 0x03E0u; }, Rows(16, std::string(16, '.')));
    // The cuts follow the layout at the end of a bitmap payload. A 16 × 16 AND mask has 16 rows of
    // 4 bytes, since rows are padded to 32 bits, making 64: chopped(1) leaves the mask short and
    // chopped(64) removes it whole. At 8 bits a colour row is 16 bytes, so chopped(80) takes the
    // mask and one row of colour.
    const struct {
        const char* name;
        QByteArray bytes;
        bool cursor;
        std::vector<Seen> entries;
    } cases[] = {
        {"every depth, and a PNG",
         Ico({{16, 1, DibEntry(16, 1, 'y')},
              {16, 4, DibEntry(16, 4, 'g')},
              {24, 8, DibEntry(24, 8, 'b')},
              {32, 24, DibEntry(32, 24, 'r')},
              {32, 32, DibEntry(32, 32, 'g')},
              {48, 32, PngEntry(48, 'b')}}),
         false,
         {{Kind::Bitmap, {16, 16}, 1, FileFault::None},
          {Kind::Bitmap, {16, 16}, 4, FileFault::None},
          {Kind::Bitmap, {24, 24}, 8, FileFault::None},
          {Kind::Bitmap, {32, 32}, 24, FileFault::None},
          {Kind::Bitmap, {32, 32}, 32, FileFault::None},
          {Kind::Png, {48, 48}, 24, FileFault::None}}},
        {"a directory that misnames a PNG's size and depth",
         Ico({{16, 8, PngEntry(20, 'r')}}),
         false,
         {{Kind::Png, {20, 20}, 24, FileFault::None}}},
        {"a bitmap of 256, whose directory says 0",
         Ico({{256, 32, DibEntry(256, 32, 'r')}}),
         false,
         {{Kind::Bitmap, {256, 256}, 32, FileFault::None}}},
        {"a cursor",
         Cur({{16, 32, DibEntry(16, 32, 'b')}, {32, 0, PngEntry(32, 'r')}}),
         true,
         {{Kind::Bitmap, {16, 16}, 32, FileFault::None}, {Kind::Png, {32, 32}, 24, FileFault::None}}},
        // Windows reads a 32-bit bitmap by its alpha: the mask is needed
        // only where every alpha byte is 0.
        {"a short AND mask under soft alpha",
         Ico({{16, 32, soft.chopped(1)}}),
         false,
         {{Kind::Bitmap, {16, 16}, 32, FileFault::None}}},
        {"no AND mask under soft alpha",
         Ico({{16, 32, soft.chopped(64)}}),
         false,
         {{Kind::Bitmap, {16, 16}, 32, FileFault::None}}},
        {"a short AND mask under an alpha of zeros",
         Ico({{16, 32, clear.chopped(1)}}),
         false,
         {{Kind::Bitmap, {16, 16}, 32, FileFault::Damaged}}},
        {"a short AND mask of 24 bits",
         Ico({{16, 24, DibEntry(16, 24, 'r').chopped(1)}}),
         false,
         {{Kind::Bitmap, {16, 16}, 24, FileFault::Damaged}}},
        {"colour rows past the payload",
         Ico({{16, 8, DibEntry(16, 8, 'r').chopped(80)}}),
         false,
         {{Kind::Bitmap, {16, 16}, 8, FileFault::Damaged}}},
        {"rows that are no RLE stream under an RLE header",
         Ico({{16, 8, compressed}}),
         false,
         {{Kind::Bitmap, {16, 16}, 8, FileFault::Damaged}}},
        {"16 bits a pixel", Ico({{16, 24, sixteen}}), false, {{Kind::Bitmap, {16, 16}, 16, FileFault::None}}},
        // The entry's own header decides, as Windows reads an icon.
        {"a bitmap under a directory of another size and depth",
         Ico({{48, 8, DibEntry(16, 32, 'r')}}),
         false,
         {{Kind::Bitmap, {16, 16}, 32, FileFault::None}}},
        {"a payload neither bitmap nor PNG",
         Ico({{24, 8, QByteArray(64, 'z')}}),
         false,
         {{Kind::Bitmap, {24, 24}, 8, FileFault::Damaged}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFile icon;
        const FileResult read = ReadIconFile(c.bytes, &icon);
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        EXPECT_EQ(icon.cursor, c.cursor);
        // Stops here on a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(icon.entries.size(), c.entries.size());
        // Payloads start after the 6-byte header and one 16-byte row per entry: for the six
        // entries of the first case, at 6 + 96 = 102.
        qint64 at = 6 + 16 * qint64(c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            SCOPED_TRACE(i);
            const IconEntry& e = icon.entries[i];
            EXPECT_EQ(e.kind, c.entries[i].kind);
            EXPECT_EQ(e.size, c.entries[i].size);
            EXPECT_EQ(e.bits, c.entries[i].bits);
            EXPECT_EQ(FileResult(e.fault).message(), FileResult(c.entries[i].fault).message());
            // The raw row is kept as it was in the file, even where it misnames the payload's size
            // or depth.
            EXPECT_EQ(e.directory, c.bytes.mid(6 + 16 * qsizetype(i), 16));
            EXPECT_EQ(e.at, at) << "Ico() lays the payloads one after the other";
            at += e.length;
        }
        // The lengths have to add up to the end of the file, so no payload byte is left outside an
        // entry.
        EXPECT_EQ(at, c.bytes.size());
    }
}

TEST(IconFile, RefusesADirectoryItCannotRead)
{
    // With two entries the second row starts at byte 6 + 16 = 22. The patches below use offsets
    // within that row: 8 for the payload's length and 12 for its position. The count of entries is
    // at byte 4 of the file.
    const QByteArray two = Ico({{16, 32, DibEntry(16, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}});
    const struct {
        const char* name;
        QByteArray bytes;
        FileFault fault;
    } cases[] = {
        {"no bytes", {}, FileFault::NotAnIcon},
        {"a PNG", PngEntry(16, 'r'), FileFault::NotAnIcon},
        {"a BMP", Bmp24().Bytes(), FileFault::NotAnIcon},
        {"an icon of no entries", Patched(two, 4, Le16(0)), FileFault::NotAnIcon},
        {"more entries claimed than the file holds", Patched(two, 4, Le16(5000)), FileFault::Damaged},
        {"an entry past the end", Patched(two, 6 + 16 + 8, Le32(quint32(two.size()))), FileFault::Damaged},
        {"an entry over the directory", Patched(two, 6 + 16 + 12, Le32(6)), FileFault::Damaged},
        {"cut inside the last payload", two.chopped(1), FileFault::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFile icon;
        // Three blank entries are a count that none of these files would give, since the icon they
        // are patched from has two. A reader that cleared or filled the list before refusing would
        // show.
        icon.entries.resize(3);
        const FileResult read = ReadIconFile(c.bytes, &icon);
        EXPECT_EQ(read.message().toStdString(), FileResult(c.fault).message().toStdString());
        EXPECT_EQ(icon.entries.size(), 3u) << "a refusal leaves the icon as it was";
    }
    // No case above ends in this fault, so its text is checked directly. Reading stops at the
    // limit without an error; it is the merge that answers with this message, as the next test
    // shows.
    EXPECT_EQ(FileResult(FileFault::TooManyEntries).message(), QStringLiteral("el icono tiene más de 256 imágenes"));
}

// Read as Windows reads an icon: the directory's bit count is a hint, the
// rows past the first 256 are not read, and entries sharing bytes open as
// they are; only a merge, which would copy each, refuses what it cannot
// keep, saying why.
TEST(IconFile, OpensWhatWindowsOpensAndOnlyTheMergeRefuses)
{
    QByteArray mono = Ico({{5, 32, Encoded(ImageOf(Two).convertToFormat(QImage::Format_Mono), "png")}});
    // Byte 6 of a directory row is its bit count, and the first row starts at byte 6.
    mono = Patched(mono, 6 + 6, Le16(500));
    std::vector<IcoImage> rows(300, {1, 32, DibEntry(1, 32, 'b')});
    // The entry just past the limit is 32 × 32, the size opening prefers. If it were read, the
    // green picture would open instead of the 1 × 1 blue one.
    rows[MaxIconEntries] = {32, 32, DibEntry(32, 32, 'g')};
    const QByteArray two = Ico({{16, 32, DibEntry(16, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}});
    // Where the two payloads start: the first at 38, after the header and two rows. Writing length
    // second - first and position first into the second row makes both rows name the same bytes,
    // and both entries are then 16 × 16. Position second - 4 makes the second payload begin inside
    // the last four bytes of the first, so it no longer starts with a header and the red entry is
    // the one that opens.
    const quint32 first = 6 + 2 * 16, second = first + quint32(DibEntry(16, 32, 'r').size());
    const struct {
        const char* name;
        QByteArray bytes;
        std::size_t entries;
        Rows picture;
        const char* merge;
    } cases[] = {
        {"a 1-bit PNG under a row of 500 bits", mono, 1, Two, nullptr},
        // Its 32 × 32 entry, the 257th, is not read.
        {"300 rows", Ico(rows), MaxIconEntries, Solid(1, 'b'), "el icono tiene más de 256 imágenes"},
        {"two rows of one payload", Patched(two, 6 + 16 + 8, Le32(second - first) + Le32(first)), 2, Solid(16, 'r'),
         "el icono tiene imágenes que comparten sus datos"},
        {"a row over part of another's payload", Patched(two, 6 + 16 + 12, Le32(second - 4)), 2, Solid(16, 'r'),
         "el icono tiene imágenes que comparten sus datos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Entries(c.bytes).size(), c.entries);
        Surface s = Fresh();
        const FileResult opened = OpenPictureData(c.bytes, s);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        EXPECT_EQ(IconText(s), OnBack(c.picture));
        if (c.merge) {
            QImage fresh(16, 16, QImage::Format_ARGB32);
            fresh.fill(qRgb(1, 2, 3));
            // Set beforehand so that a refused merge can be seen to leave its output alone.
            QByteArray merged = "untouched";
            EXPECT_EQ(MergedIcoBytes(c.bytes, {fresh}, &merged).message().toStdString(), c.merge);
            EXPECT_EQ(merged, "untouched");
        }
    }
    const std::vector<IconEntry> mixed = Entries(mono);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].kind, Kind::Png);
    EXPECT_EQ(mixed[0].bits, 1) << "the PNG's own depth, not the row's";
}

// Each entry decoded as the file holds it, and the loader's open of an icon
// whose choice it is gives the same picture.
TEST(IconFile, DecodesEachEntryExactly)
{
    const Rows soft = {"abc", "dao", "cba"};
    // An 'x' hides the pixel under it. Over "opw" the row "x.." gives ".pw", the first row of
    // masked. The hidden pixel comes out as 0, with its colour gone too, unlike a 32-bit pixel of
    // alpha 0, which keeps its colour.
    const Rows masks = {"x..", ".x.", "..x"};
    const Rows opaque = {"opw", "pwo", "wop"};
    const Rows masked = {".pw", "p.o", "wo."};
    QImage png = Straight({"abcd", "dabc", "cdab", "bcda"});
    // The palette index is the character's position in PaletteChars, so 'w' becomes 2.
    const auto index = [](char ch) { return quint32(PaletteChars.find(ch)); };
    // Two colours, as a 1-bit bitmap can address. Used at 8 bits it also leaves index 2 without a
    // colour, so "opw" has to come back as "opk".
    std::vector<QRgb> pair = {Palette[0], Palette[1]};
    const struct {
        const char* name;
        QByteArray bytes;
        Rows picture;
    } cases[] = {
        {"32 bits of soft alpha, colour under none kept", Ico({{3, 32, Dib32(soft, Unmasked(3, 3))}}), soft},
        {"32 bits of soft alpha: the mask is not read", Ico({{3, 32, Dib32(soft, masks)}}), soft},
        {"32 bits with an alpha of zeros: the mask decides", Ico({{3, 32, DibOf(opaque, 32, NoAlpha, masks)}}), masked},
        {"24 bits and its mask", Ico({{3, 24, DibOf(opaque, 24, NoAlpha, masks)}}), masked},
        {"8 bits and its mask", Ico({{3, 8, DibOf(opaque, 8, index, masks, Palette)}}), masked},
        {"4 bits and its mask", Ico({{3, 4, DibOf(opaque, 4, index, masks, Palette)}}), masked},
        {"1 bit and its mask", Ico({{3, 1, DibOf({"opo", "ppo", "oop"}, 1, index, masks, pair)}}), {".po", "p.o", "oo."}},
        // As the browsers and GIMP show it.
        {"an index past the palette is opaque black",
         Ico({{3, 8, DibOf(opaque, 8, index, Unmasked(3, 3), pair)}}),
         {"opk", "pko", "kop"}},
        {"a PNG of soft alpha", Ico({{4, 32, Encoded(png, "png")}}), {"abcd", "dabc", "cdab", "bcda"}},
        {"a cursor's bitmap", Cur({{3, 32, Dib32(soft, masks)}}), soft},
        {"a bitmap of 256", Ico({{256, 32, Dib32(Rows(256, std::string(256, 'a')), Unmasked(256, 256))}}),
         Rows(256, std::string(256, 'a'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<IconEntry> entries = Entries(c.bytes);
        ASSERT_EQ(entries.size(), 1u);
        QImage picture;
        const FileResult decoded = DecodeIconEntry(c.bytes, entries[0], &picture);
        ASSERT_TRUE(decoded.ok()) << decoded.message().toStdString();
        // The format matters as well as the pixels: a premultiplied image could not hold these
        // soft colours exactly.
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
        EXPECT_EQ(FirstDifference(picture, Straight(c.picture)), "");
        QImage opened;
        ASSERT_TRUE(ReadPictureData(c.bytes, &opened).ok());
        EXPECT_EQ(FirstDifference(opened, Straight(c.picture)), "") << "through the loader";
    }
}

// The expected order for opening is a usable 32 × 32 first, otherwise the largest size, and within
// a size the deepest, with the earlier entry winning a tie. In the first case entry 3, 32 × 32 at
// 24 bits, beats both the 4-bit one and the deeper 48 × 48.
TEST(IconFile, TheEntryOpenTakesAndTheDeepestOfEachSize)
{
    // The deepest by its bits, yet damaged: its alpha is zero throughout, so the mask is needed,
    // and the mask is a byte short. Both choices must pass it over for the 8-bit entry.
    const QByteArray bad = DibEntry(16, 32, 'r', 0).chopped(1);
    const struct {
        const char* name;
        std::vector<IcoImage> entries;
        // An index into entries, or -1 when there is nothing to open. The pairs in deepest use -1
        // in the same way, for a side that is absent or has only damaged entries.
        int design;
        std::vector<std::pair<int, int>> deepest; // side, entry
    } cases[] = {
        {"sizes and depths mixed",
         {{16, 8, DibEntry(16, 8, 'r')},
          {16, 32, DibEntry(16, 32, 'g')},
          {32, 4, DibEntry(32, 4, 'b')},
          {32, 24, DibEntry(32, 24, 'y')},
          {48, 32, DibEntry(48, 32, 'r')}},
         3,
         {{16, 1}, {32, 3}, {48, 4}, {24, -1}}},
        {"the deepest cannot be opened", {{16, 32, bad}, {16, 8, DibEntry(16, 8, 'g')}}, 1, {{16, 1}}},
        {"equal depths: the first", {{16, 32, DibEntry(16, 32, 'r')}, {16, 32, DibEntry(16, 32, 'g')}}, 0, {{16, 0}}},
        {"no 32: the largest, then the deepest",
         {{16, 32, PngEntry(16, 'r')}, {24, 4, DibEntry(24, 4, 'b')}, {24, 8, DibEntry(24, 8, 'g')}},
         2,
         {{16, 0}, {24, 2}, {32, -1}}},
        {"a PNG of 32 against a bitmap of 32", {{32, 8, DibEntry(32, 8, 'r')}, {32, 32, PngEntry(32, 'g')}}, 1, {{32, 1}}},
        {"nothing usable", {{16, 32, bad}}, -1, {{16, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IconFile icon;
        ASSERT_TRUE(ReadIconFile(Ico(c.entries), &icon).ok());
        EXPECT_EQ(icon.DesignEntry(), c.design);
        for (const auto& [side, entry] : c.deepest)
            EXPECT_EQ(icon.DeepestEntry(side), entry) << side;
    }
}

// --entry's reading: the picture, or a reason that names what the icon has;
// nothing larger than a drawing can be, and nothing that is not square.
TEST(IconFile, TheEntryOfASideOrWhyNot)
{
    // Stored as 48, 16, 32 so that the message, which lists the sizes from small to large, shows
    // that it sorts them.
    const QByteArray three = Ico({{48, 32, DibEntry(48, 32, 'b')}, {16, 8, DibEntry(16, 8, 'r')}, {32, 32, PngEntry(32, 'g')}});
    const QByteArray large = Ico({{16, 32, DibEntry(16, 32, 'r')}, {64, 32, PngEntry(64, 'g')}, {128, 32, PngEntry(128, 'b')}});
    // 64 wide and 128 high under a row that says 64, so the side matches by width and the shape
    // has to be what refuses it.
    const QByteArray tall
        = Ico({{16, 32, DibEntry(16, 32, 'r')}, {64, 32, Encoded(ImageOf(Rows(128, std::string(64, 'g'))), "png")}});
    // The error text is the contract here. A size held twice is named once, though the wording
    // stays plural: the cursor with two 16 × 16 entries gets "sus imágenes son de 16 × 16". When
    // the side exists but can't be opened, only openable sizes are offered, so asking large for
    // 128 suggests 16 and 64.
    const struct {
        const char* name;
        QByteArray bytes;
        int side;
        const char* error;
        Rows picture;
    } cases[] = {
        {"a bitmap", three, 16, "", Solid(16, 'r')},
        {"a PNG", three, 32, "", Solid(32, 'g')},
        {"no such size",
         three,
         20,
         "el icono no tiene ninguna imagen de 20 × 20; sus imágenes son de 16 × 16, 32 × 32 y 48 × 48",
         {}},
        {"no such size in an icon of one",
         Ico({{16, 8, DibEntry(16, 8, 'r')}}),
         32,
         "el icono no tiene ninguna imagen de 32 × 32; su imagen es de 16 × 16",
         {}},
        {"no such size in a cursor",
         Cur({{16, 32, DibEntry(16, 32, 'r')}, {16, 8, DibEntry(16, 8, 'g')}}),
         24,
         "el cursor no tiene ninguna imagen de 24 × 24; sus imágenes son de 16 × 16",
         {}},
        {"the only one of that size is damaged",
         Ico({{16, 32, DibEntry(16, 32, 'r', 0).chopped(1)}, {32, 8, DibEntry(32, 8, 'g')}}),
         16,
         "la imagen está dañada o incompleta",
         {}},
        {"64, the largest a drawing can be", large, 64, "", Solid(64, 'g')},
        {"larger than a drawing",
         large,
         128,
         "no se abre ninguna imagen de más de 64 × 64 píxeles; se pueden abrir las de 16 × 16 y 64 × 64",
         {}},
        {"only a non-square entry of the side",
         tall,
         64,
         "la imagen de 64 × 128 no es cuadrada; se puede abrir la de 16 × 16",
         {}},
        {"not an icon", Bmp24().Bytes(), 16, "no es un icono", {}},
        {"a cut icon", three.chopped(1), 16, "la imagen está dañada o incompleta", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture;
        const FileResult read = ReadIconEntryOfSide(c.bytes, c.side, &picture);
        EXPECT_EQ(read.message().toStdString(), c.error);
        // The picture is compared only after a success; the refused cases have no rows to compare
        // with.
        if (read.ok()) {
            EXPECT_EQ(FirstDifference(picture, ImageOf(c.picture)), "");
        }

        QTemporaryDir dir;
        const QString path = Write(dir.filePath("icono.ico"), c.bytes);
        // The same request made through a file and over an existing surface. It must agree with
        // the direct read in result and message, and a refusal must leave the surface unchanged.
        const Outcome o = OpenOver([&](Surface& s) { return OpenPicture(path, s, c.side); });
        EXPECT_EQ(o.opened, read.ok());
        EXPECT_EQ(o.error, read.message());
        EXPECT_EQ(o.unchanged, !read.ok());
        if (read.ok()) {
            // Opened again on a surface of its own, whose pixels can then be read.
            Surface s = Fresh();
            ASSERT_TRUE(OpenPicture(path, s, c.side).ok());
            EXPECT_EQ(IconText(s), c.picture) << "the image made the entry's size, and the entry in it";
        }
    }
    // With no file to read, the answer is about the file and not about the side asked for.
    Surface s = Fresh();
    EXPECT_EQ(OpenPicture(QStringLiteral("/no/such/icon.ico"), s, 16).message(), QStringLiteral("el archivo no existe"));
}

} // namespace
