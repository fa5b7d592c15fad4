// One table of device-independent bitmaps, a row for each header, depth,
// compression and kind of mask, each with the pixels it must give, opened
// both as a BMP file and as an icon's entry; and one of damaged ones, which
// both refuse.
#include "IconFile.h"
#include "OtherReaders.h"
#include "PictureOpening.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A letter of a picture: the bits the file holds for it (a palette index, or
// the pixel as the masks lay it out) and the colour it must come back as,
// straight ARGB.
struct Ink {
    // Of hands these bits to Pack. A bitmap whose data comes ready coded never reaches Of, so its
    // inks may leave them 0 and only the colour counts.
    quint32 bits;
    // Alpha is part of the comparison: a colour made with qRgb carries alpha 255, so its pixel
    // must come back opaque.
    QRgb shown;
};
using Inks = std::map<char, Ink>;

// A bitmap without pixel data has the picture's rows packed as its depth
// packs them, bottom-up unless asked.
struct Case {
    const char* name;
    // Empty pixels here mean that the test packs them from the picture and the inks; pixels
    // already present, such as an RLE stream or an embedded PNG, are used as they stand.
    Dib dib;
    Rows picture;
    Inks inks;
    // Read only when the rows are packed by Of; a bitmap with its own pixel data takes its row
    // order from the height it already has.
    bool topDown = false;
};

// Paints the expected image, top row first however the file stores its rows. The first row sets
// the width, so every row must be as long; a letter without an ink makes at() throw rather than
// pass as some default colour.
QImage Shown(const Rows& rows, const Inks& inks)
{
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, inks.at(rows[std::size_t(y)][std::size_t(x)]).shown);
    return image;
}

// The bitmap of the picture, its rows packed as the depth packs them.
Dib Of(Dib dib, const Rows& rows, const Inks& inks, bool topDown = false)
{
    dib.width = int(rows[0].size());
    // A negative height is the format's mark for rows stored top-down. Pack gets the same flag
    // below, so the sign and the order of the packed rows can't disagree.
    dib.height = topDown ? -int(rows.size()) : int(rows.size());
    dib.pixels = Pack(
        rows, dib.bits, [&inks](char ch) { return inks.at(ch).bits; }, topDown);
    return dib;
}

// Leaves the size, palette and pixels for the caller to fill, through Of or Coded and by setting
// the palette directly. Masks matter with compression 3 or 6, the two bit-field kinds.
Dib Header(quint32 size, quint16 bits, quint32 compression = 0, std::vector<quint32> masks = {})
{
    Dib dib;
    dib.headerSize = size;
    dib.bits = bits;
    dib.compression = compression;
    dib.masks = std::move(masks);
    return dib;
}

// The same bitmap with its pixel data as given, its size as given.
Dib Coded(Dib dib, int width, int height, const QByteArray& pixels)
{
    // Nothing checks the size against the data, which lets the damage table pair a sound stream
    // with a size it doesn't fit.
    dib.width = width;
    dib.height = height;
    dib.pixels = pixels;
    return dib;
}

// qRgb sets alpha to 255, so the table masks these with RGB_MASK where they serve as file bits:
// Teal is 0xFF0A141E as a colour and 0x0A141E as a 24-bit pixel.
const QRgb Teal = qRgb(10, 20, 30), Sand = qRgb(200, 150, 100), Plum = qRgb(120, 40, 90), Moss = qRgb(60, 90, 20);

// Palette indexes: 0 is z, the colour an RLE stream's skipped pixels take.
const std::vector<QRgb> Four = {qRgb(1, 2, 3), Teal, Sand, Plum};
// Each index must stay the position of its colour in Four, since bitmaps with that palette are
// checked against these inks.
const Inks Indexed = {{'z', {0, qRgb(1, 2, 3)}}, {'t', {1, Teal}}, {'s', {2, Sand}}, {'p', {3, Plum}}};

// Makes the source pictures for the embedded PNG and JPEG. Each digit is an index into the colours
// ('2' - '0' is 2), so a row may hold only digits below their count.
QImage PictureOf(const Rows& rows, const std::vector<QRgb>& colours)
{
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[std::size_t(rows[std::size_t(y)][std::size_t(x)] - '0')]);
    return image;
}

// The rows come in two sorts: those with a bare header and perhaps a palette, packed later from
// their letters, and those made by Coded, whose letters only say what the given bytes must decode
// to.
std::vector<Case> GoodBitmaps()
{
    Dib core1 = Header(12, 1);
    core1.palette = {Teal, Sand};
    Dib os2 = Header(16, 8);
    os2.palette = Four;
    Dib two = Header(40, 2);
    two.palette = Four;
    // Twelve of the sixteen colours that 4 bits can index, so the pixels must be looked for right
    // after the twelfth. Index 4 is a real black, the ink k.
    Dib twelve = Header(40, 4);
    twelve.palette = {Moss,          Teal,          Sand,          Plum,          qRgb(0, 0, 0), qRgb(1, 1, 1),
                      qRgb(2, 2, 2), qRgb(3, 3, 3), qRgb(4, 4, 4), qRgb(5, 5, 5), qRgb(6, 6, 6), qRgb(7, 7, 7)};
    // Two colours where 8 bits can index 256: the row's index 7 points past them.
    Dib pair = Header(40, 8);
    pair.palette = {Teal, Sand};
    Dib single = Header(40, 1);
    single.palette = {Sand};

    // Compression 1 is RLE of 8-bit indexes and 2, below, RLE of 4-bit ones; each goes with its
    // own depth.
    Dib rle8 = Header(40, 8, 1);
    rle8.palette = Four;
    Dib rle4 = Header(40, 4, 2);
    rle4.palette = Four;
    // The first colour is wholly transparent yet keeps 10, 20, 30, so the row also proves that
    // colour under zero alpha survives the reading.
    const QByteArray png = Encoded(PictureOf({"012", "210"}, {qRgba(10, 20, 30, 0), qRgba(200, 150, 100, 128), Plum}), "png");
    // One row of eight black and eight white pixels, stretched to 8 rows. JPEG codes blocks of 8 ×
    // 8, so the edge falls between two flat blocks and, at quality 100, the exact comparison with
    // pure black and white can hold.
    const QByteArray jpeg
        = Encoded(PictureOf({"0000000011111111"}, {qRgb(0, 0, 0), qRgb(255, 255, 255)}).scaled(16, 8), "jpeg", 100);

    // White in 5-5-5 is fifteen set bits with the top one clear. The red ink of that row, 0xFC00,
    // sets the top bit and must still be plain opaque red.
    const Ink white16 = {0x7FFF, qRgb(255, 255, 255)}, black = {0, qRgb(0, 0, 0)};
    // Masked channels scale to 0..255 by their own maximum, rounded. In 3-10-3, 4 of 7 gives 146,
    // 512 of 1023 gives 128 and 3 of 7 gives 109; in 10-10-10-2, 0x7FF55400 has alpha 1 of 3, so
    // 85, and green 341 of 1023, also 85. RLE streams start with the bottom row: in the RLE4 one,
    // 4 and 0x12 alternate indexes 1 and 2 into tsts, the lower row, and after the end of row an
    // absolute run of four reads 3, 1, 2, 3 as ptsp.
    return {
        {"core header, 1 bit", core1, {"0110", "1001", "0000", "1111"}, {{'0', {0, Teal}}, {'1', {1, Sand}}}},
        {"OS/2 2.x header of 16 bytes, 8 bits", os2, {"zts", "psz"}, Indexed},
        {"2 bits, of Windows CE", two, {"ztsp", "pstz"}, Indexed},
        {"4 bits, 12 colours",
         twelve,
         {"mts", "pkm"},
         {{'m', {0, Moss}}, {'t', {1, Teal}}, {'s', {2, Sand}}, {'p', {3, Plum}}, {'k', {4, qRgb(0, 0, 0)}}}},
        // As the browsers and GIMP show it.
        {"8 bits, an index past the palette opaque black",
         pair,
         {"ts", "xt"},
         {{'t', {0, Teal}}, {'s', {1, Sand}}, {'x', {7, qRgb(0, 0, 0)}}}},
        {"1 bit, a palette of one colour: the other black", single, {"sx", "xs"}, {{'s', {0, Sand}}, {'x', {1, qRgb(0, 0, 0)}}}},
        // Each channel widened by scaling: 16 of 5 bits is 132, not a shift's 128.
        {"16 bits, 5-5-5, the top bit unused",
         Header(40, 16),
         {"wh", "rk"},
         {{'w', white16}, {'h', {16 << 10 | 8 << 5 | 1, qRgb(132, 66, 8)}}, {'r', {0xFC00, qRgb(255, 0, 0)}}, {'k', black}}},
        {"16 bits, bit fields 5-6-5",
         Header(40, 16, 3, {0xF800, 0x07E0, 0x001F}),
         {"wh", "hk"},
         {{'w', {0xFFFF, qRgb(255, 255, 255)}}, {'h', {16 << 11 | 32 << 5 | 1, qRgb(132, 130, 8)}}, {'k', black}}},
        {"16 bits, V3 header, 5-5-5 and one bit of alpha",
         Header(56, 16, 3, {0x7C00, 0x03E0, 0x001F, 0x8000}),
         {"wc", "hw"},
         {{'w', {0xFFFF, qRgba(255, 255, 255, 255)}},
          {'c', {0x7FFF, qRgba(255, 255, 255, 0)}},
          {'h', {0x8000 | 16 << 10 | 8 << 5 | 1, qRgb(132, 66, 8)}}}},
        {"16 bits, V4 header, 4-4-4-4",
         Header(108, 16, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}),
         {"ak", "ka"},
         {{'a', {0x8F84, qRgba(255, 136, 68, 136)}}, {'k', {0xF000, qRgb(0, 0, 0)}}}},
        {"16 bits, bit fields 3-10-3",
         Header(40, 16, 3, {0xE000, 0x1FF8, 0x0007}),
         {"hw"},
         {{'h', {4 << 13 | 512 << 3 | 3, qRgb(146, 128, 109)}}, {'w', {0xFFFF, qRgb(255, 255, 255)}}}},
        {"24 bits",
         Header(40, 24),
         {"tsp", "mkt"},
         {{'t', {Teal & RGB_MASK, Teal}},
          {'s', {Sand & RGB_MASK, Sand}},
          {'p', {Plum & RGB_MASK, Plum}},
          {'m', {Moss & RGB_MASK, Moss}},
          {'k', black}}},
        {"24 bits, top-down, OS/2 2.x header of 64 bytes",
         Header(64, 24),
         {"ts", "pm"},
         {{'t', {Teal & RGB_MASK, Teal}},
          {'s', {Sand & RGB_MASK, Sand}},
          {'p', {Plum & RGB_MASK, Plum}},
          {'m', {Moss & RGB_MASK, Moss}}},
         true},
        // Readers take an all-zero fourth byte as no alpha.
        {"32 bits, every fourth byte 0: opaque",
         Header(40, 32),
         {"ts", "st"},
         {{'t', {Teal & RGB_MASK, Teal}}, {'s', {Sand & RGB_MASK, Sand}}}},
        {"32 bits, a fourth byte not 0: alpha",
         Header(40, 32),
         {"ha", "ah"},
         {{'h', {0x80102030, qRgba(16, 32, 48, 128)}}, {'a', {0x00405060, qRgba(64, 80, 96, 0)}}}},
        {"32 bits, V2 header, bit fields in another order",
         Header(52, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}),
         {"ts"},
         {{'t', {0x0A141E00, Teal}}, {'s', {0xC8966400, Sand}}}},
        {"32 bits, bit fields 11-11-10",
         Header(40, 32, 3, {0xFFE00000, 0x001FFC00, 0x000003FF}),
         {"hw"},
         {{'h', {0x801FFC00, qRgb(128, 255, 0)}}, {'w', {0xFFFFFFFF, qRgb(255, 255, 255)}}}},
        {"32 bits, V5 header, 10-10-10-2",
         Header(124, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}),
         {"aw"},
         {{'a', {0x7FF55400, qRgba(255, 85, 0, 85)}}, {'w', {0xFFFFFFFF, qRgba(255, 255, 255, 255)}}}},
        {"32 bits, V3 header, an alpha mask",
         Header(56, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
         {"ha", "aw"},
         {{'h', {0x40FF8000, qRgba(255, 128, 0, 64)}},
          {'a', {0x00102030, qRgba(16, 32, 48, 0)}},
          {'w', {0xFFFFFFFF, qRgb(255, 255, 255)}}}},
        {"32 bits, alpha bit fields after a 40-byte header",
         Header(40, 32, 6, {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}),
         {"tw"},
         {{'t', {0x1E140A80, qRgba(10, 20, 30, 128)}}, {'w', {0xFFFFFFFF, qRgb(255, 255, 255)}}}},
        // A run, a run of one, an absolute run of five (padded), the end.
        {"RLE8", Coded(rle8, 5, 2, QByteArray("\3\1\1\3\1\2\0\0\0\5\1\2\3\1\2\0\0\1", 18)), {"tspts", "tttps"}, Indexed},
        // A run of one, a jump of two, a run of one, an early end of row,
        // and an early end: what they skip is palette index 0.
        {"RLE8, pixels skipped", Coded(rle8, 4, 2, QByteArray("\1\1\0\2\2\0\1\3\0\0\0\1", 12)), {"zzzz", "tzzp"}, Indexed},
        {"RLE4, two colours alternating and an absolute run",
         Coded(rle4, 4, 2, QByteArray("\4\x12\0\0\0\4\x31\x23\0\1", 10)),
         {"ptsp", "tsts"},
         Indexed},
        {"RLE24, OS/2 2.x header of 64 bytes: what it skips is black",
         Coded(Header(64, 24, 4), 4, 2,
               QByteArray("\2\x1e\x14\x0a\1\x64\x96\xc8\0\0\0\3\x64\x96\xc8\x5a\x28\x78\x1e\x14\x0a\0\0\1", 24)),
         {"spt#", "tts#"},
         {{'t', {0, Teal}}, {'s', {0, Sand}}, {'p', {0, Plum}}, {'#', {0, qRgb(0, 0, 0)}}}},
        {"PNG inside a V5 header",
         Coded(Header(124, 0, 5), 3, 2, png),
         {"012", "210"},
         {{'0', {0, qRgba(10, 20, 30, 0)}}, {'1', {0, qRgba(200, 150, 100, 128)}}, {'2', {0, Plum}}}},
        {"JPEG inside a V5 header",
         Coded(Header(124, 0, 4), 16, 8, jpeg),
         Rows(8, "kkkkkkkkwwwwwwww"),
         {{'k', {0, qRgb(0, 0, 0)}}, {'w', {0, qRgb(255, 255, 255)}}}},
    };
}

// Through the loader as a BMP file, and as an icon's only entry: read from
// its header alone, decoded, and opened.
TEST(Dib, EveryKindOpensTheSameAsAFileAndAsAnIconEntry)
{
    for (const Case& c : GoodBitmaps()) {
        SCOPED_TRACE(c.name);
        // Packing waits until here so that the table can list header and picture apart; the test
        // for empty pixels is what tells the two sorts of row apart.
        const Dib dib = c.dib.pixels.isEmpty() ? Of(c.dib, c.picture, c.inks, c.topDown) : c.dib;
        const QImage want = Shown(c.picture, c.inks);
        QImage opened;
        const FileResult read = ReadPictureData(dib.File(), &opened);
        // An ASSERT that fails leaves the whole test, so the later rows go unchecked; it stands
        // where the next steps need the result, and EXPECT where the row can go on.
        ASSERT_TRUE(read.ok()) << read.message().toStdString();
        // Straight, not premultiplied, alpha: premultiplying would lose the colours under low or
        // zero alpha that the table expects back.
        EXPECT_EQ(opened.format(), QImage::Format_ARGB32);
        EXPECT_EQ(FirstDifference(opened, want), "") << "as a BMP file";

        // Its directory row names no size: the entry's header gives it.
        const QByteArray icon = Ico({{0, dib.bits, dib.Entry()}});
        IconFile file;
        ASSERT_TRUE(ReadIconFile(icon, &file).ok());
        // Must come before entries[0] below, which would read past the end of an empty list.
        ASSERT_EQ(file.entries.size(), 1u);
        const IconEntry& entry = file.entries[0];
        // The file as a whole can read well while an entry carries a fault of its own, so ok()
        // above doesn't settle this.
        EXPECT_EQ(FileResult(entry.fault).message().toStdString(), "");
        // The picture's own height is wanted, not the doubled one that an icon's bitmap header
        // gives to count its AND mask.
        EXPECT_EQ(entry.size, want.size());
        // For the embedded PNG and JPEG the header says 0 bits, and 0 is what the entry must
        // report.
        EXPECT_EQ(entry.bits, dib.bits);
        QImage decoded;
        const FileResult entryRead = DecodeIconEntry(icon, entry, &decoded);
        ASSERT_TRUE(entryRead.ok()) << entryRead.message().toStdString();
        EXPECT_EQ(FirstDifference(decoded, want), "") << "as an icon's entry";
        QImage openedIcon;
        // The same bytes once more through the general loader, which has to recognise them as an
        // icon and choose the entry itself.
        ASSERT_TRUE(ReadPictureData(icon, &openedIcon).ok());
        EXPECT_EQ(FirstDifference(openedIcon, want), "") << "as an icon";
    }
}

// Each case spoils one thing in an otherwise sound bitmap, so that a refusal can be put down to
// that thing. Both containers must give the same error.
TEST(Dib, DamageIsRefusedAsAFileAndAsAnIconEntry)
{
    // The base of most cases. Copies are changed after Of has packed the pixels, so a new depth,
    // width or compression leaves the data as it was for 2 × 2 at 24 bits.
    const Dib good = Of(Header(40, 24), {"tt", "tt"}, {{'t', {Teal & RGB_MASK, Teal}}});
    Dib bad66 = good;
    bad66.headerSize = 66;
    // Sound as it is; the table cuts it to 100 of the header's 124 bytes, after the 14 bytes of
    // file header in the BMP.
    Dib v5 = good;
    v5.headerSize = 124;
    // A row of two 24-bit pixels takes 6 bytes, padded to 8. Even one byte missing at the end
    // counts as damage.
    Dib cut = good;
    cut.pixels.chop(1);
    // The pixels are all zero bits, valid under whatever masks, which leaves the masks or the
    // depth as the only fault.
    const auto fields = [&](std::vector<quint32> masks, quint16 bits = 16) {
        return Of(Header(40, bits, 3, std::move(masks)), {"tt"}, {{'t', {0, 0}}});
    };
    Dib bits7 = good;
    bits7.bits = 7;
    Dib unknown = good;
    unknown.compression = 9;
    // The stream itself is good, a run of two and the end; only its pairing with a depth of 4 is
    // wrong.
    Dib rle8At4 = Coded(Header(40, 4, 1), 2, 1, QByteArray("\2\1\0\1", 4));
    rle8At4.palette = Four;
    Dib narrow = good;
    narrow.width = 0;
    // Only the height may be negative, as the mark of top-down rows; a width has no such meaning.
    Dib negative = good;
    negative.width = -2;
    // The pixels remain those of the 2 × 2 picture, far too few, yet TooBig is expected and not
    // Damaged: the size has to be judged before the length of the data.
    Dib huge = good;
    huge.width = huge.height = 100000;
    Dib rle8 = Header(40, 8, 1);
    rle8.palette = Four;
    const auto both = [](const Dib& dib) { return std::pair(dib.File(), dib.Entry()); };
    // What is wrong in the less plain rows: 0xFF00 and 0x0FF0 share the bits 0x0F00; 0xF0F0 is
    // split, though the other masks fit its gaps without overlap; 0x1F0000 lies above 16 bits. In
    // pictures 2 wide and 2 high, the run and the absolute run each write 3 pixels, and the jump
    // of 0, 5 goes five rows on. The stream cut short ends on a count without its value, and the
    // RLE24 run has two of its three colour bytes.
    const struct {
        const char* name;
        std::pair<QByteArray, QByteArray> bytes; // as a BMP file, as an icon's entry
        QString error;
    } cases[] = {
        {"a header of 66 bytes, no version's", both(bad66), Damaged},
        {"a header longer than the bytes", {v5.File().left(14 + 100), v5.Entry().left(100)}, Damaged},
        {"rows cut short", both(cut), Damaged},
        {"masks that overlap", both(fields({0xFF00, 0x0FF0, 0x000F})), Damaged},
        {"a mask of two runs", both(fields({0xF0F0, 0x0F00, 0x000F})), Damaged},
        {"a mask past the pixel", both(fields({0x1F0000, 0x07E0, 0x001F})), Damaged},
        {"bit fields of 24 bits", both(fields({0xFF0000, 0xFF00, 0xFF}, 24)), Damaged},
        {"7 bits a pixel", both(bits7), Damaged},
        {"an unknown compression", both(unknown), Damaged},
        {"RLE8 of 4 bits", both(rle8At4), Damaged},
        {"no width", both(narrow), Damaged},
        {"a negative width", both(negative), Damaged},
        // Its AND mask would take a gigabyte: left out, the size is refused first.
        {"100000 × 100000", {huge.File(), huge.Entry(QByteArray())}, TooBig},
        {"an RLE run past its row", both(Coded(rle8, 2, 2, QByteArray("\3\1\0\0\0\1", 6))), Damaged},
        {"an absolute run past its row", both(Coded(rle8, 2, 2, QByteArray("\0\3\1\1\1\0\0\1", 8))), Damaged},
        {"an RLE jump past the picture", both(Coded(rle8, 2, 2, QByteArray("\1\1\0\2\0\5\0\1", 8))), Damaged},
        {"an RLE stream cut short", both(Coded(rle8, 2, 2, QByteArray("\2\1\0\0\2", 5))), Damaged},
        {"an RLE24 run cut short", both(Coded(Header(64, 24, 4), 2, 1, QByteArray("\2\1\2", 3))), Damaged},
        {"a PNG inside that is none", both(Coded(Header(124, 0, 5), 3, 2, QByteArray(40, 'x'))), Damaged},
        {"a PNG inside of another size than the header's", both(Coded(Header(124, 0, 5), 3, 2, PngEntry(4, 'r'))), Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory row says 16 and 24 for every case, whatever the bitmap holds, so the
        // refusal has to come from the entry's own bytes.
        ExpectRefused({{"as a BMP file", c.bytes.first, c.error}, {"as an icon", Ico({{16, 24, c.bytes.second}}), c.error}});
    }
}

// A header may count a palette at any depth; past 8 bits it only helps a
// display of few colours, and the pixels follow it. A palette counted past
// the bytes is damage there; at 8 bits, one counted over 256 is read as 256.
TEST(Dib, PixelsFollowThePaletteTheHeaderCounts)
{
    // Both letters stand in each row and swap places in the next, so pixels read from a wrong
    // offset or rows in the wrong order show up.
    const Rows picture = {"ts", "st"};
    const Inks rgb = {{'t', {Teal & RGB_MASK, Teal}}, {'s', {Sand & RGB_MASK, Sand}}};
    const Inks indexed = {{'t', {0, Teal}}, {'s', {1, Sand}}};
    const Inks fields = {{'t', {0xF800, qRgb(255, 0, 0)}}, {'s', {0x001F, qRgb(0, 0, 255)}}};
    // Palette and count are set apart, so a header can claim more or fewer colours than are given.
    // Of changes only size and pixels and keeps both.
    const auto counted = [&](Dib dib, const Inks& inks, std::vector<QRgb> palette, std::optional<quint32> count) {
        dib.palette = std::move(palette);
        dib.coloursUsed = count;
        return Of(dib, picture, inks);
    };
    // Moss and Plum are in none of the expected pictures: a reader that doesn't step over the two
    // counted colours takes them for pixels and fails. At 100000 counted, the palette would need
    // 400000 bytes, far more than the file has.
    const std::vector<QRgb> two = {Moss, Plum}, colours = {Teal, Sand, Plum};
    const struct {
        const char* name;
        Dib dib;
        Inks inks;
        bool opens;
    } cases[] = {
        {"24 bits, none counted", counted(Header(40, 24), rgb, {}, 0), rgb, true},
        {"24 bits, 2 counted", counted(Header(40, 24), rgb, two, 2), rgb, true},
        {"24 bits, more counted than the bytes hold", counted(Header(40, 24), rgb, two, 100000), rgb, false},
        {"32 bits, none counted", counted(Header(40, 32), rgb, {}, 0), rgb, true},
        {"32 bits, 2 counted", counted(Header(40, 32), rgb, two, 2), rgb, true},
        {"32 bits, more counted than the bytes hold", counted(Header(40, 32), rgb, two, 100000), rgb, false},
        {"16 bits, bit fields after the header, then 2 counted",
         counted(Header(40, 16, 3, {0xF800, 0x07E0, 0x001F}), fields, two, 2), fields, true},
        {"8 bits, none counted: all 256", counted(Header(40, 8), indexed, colours, 0), indexed, true},
        {"8 bits, 2 counted", counted(Header(40, 8), indexed, colours, 2), indexed, true},
        {"8 bits, 300 counted: 256", counted(Header(40, 8), indexed, colours, 300), indexed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = c.dib.File(), icon = Ico({{0, c.dib.bits, c.dib.Entry()}});
        // A refused case has no picture to compare, so it ends here, with Damaged expected from
        // both containers.
        if (!c.opens) {
            ExpectRefused({{"as a BMP file", file, Damaged}, {"as an icon", icon, Damaged}});
            continue;
        }
        // Built from the case's own inks, as the same letters stand for red and blue in the
        // bit-field row and for Teal and Sand elsewhere.
        const QImage want = Shown(picture, c.inks);
        for (const QByteArray& bytes : {file, icon}) {
            QImage opened;
            const FileResult read = ReadPictureData(bytes, &opened);
            ASSERT_TRUE(read.ok()) << read.message().toStdString();
            // The loop walks over copies in the list, so the label is found by comparing contents
            // with the file's bytes.
            EXPECT_EQ(FirstDifference(opened, want), "") << (bytes == file ? "as a BMP file" : "as an icon");
        }
    }
}

} // namespace
