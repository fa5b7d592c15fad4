// BMP files: every depth and compression, what only a file has (its data
// offset, a palette shorter or longer than its header says), and the
// headers and RLE streams that would make a decoder read past the data or
// leave pixels unwritten. Every kind of bitmap inside is DibTest's.
#include "Bmp.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsBmp, LookAtBmp};

TEST(Bmp, ReadsEveryDepthAndCompression)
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
    const Bmp skipping = Rle8Skipping();

    for (const GoodFile& c : std::vector<GoodFile>{
             {"1 bit", one.Bytes(), Two},
             {"4 bits", four.Bytes(), Six},
             {"8 bits", Bmp8().Bytes(), Six},
             {"8 bits, OS/2 header", os2.Bytes(), Six},
             // 31 of 5 bits is 255, not a shift's 248.
             {"16 bits, 5-5-5", rgb555.Bytes(), Six},
             {"16 bits, 5-6-5 bit fields", rgb565.Bytes(), Six},
             {"24 bits", Bmp24().Bytes(), Six},
             {"24 bits, top-down", topDown.Bytes(), Six},
             {"32 bits", bgrx.Bytes(), Six},
             {"32 bits, V5 header with alpha", v5.Bytes(), Six},
             {"RLE8", Rle8().Bytes(), Six},
             {"RLE4", rle4.Bytes(), Six},
             {"RLE8 with skips", skipping.Bytes(), {"gbgy", "ryby"}},
         })
        Checks.ExpectOpens(c);
}

// Where a file's pixel data starts is its header's to say: a palette ends
// there, and bytes between are skipped.
TEST(Bmp, ThePixelDataWhereTheFileHeaderSays)
{
    // OS/2 1.x writers gave only the colours used: the palette ends where the data starts.
    Dib shortOs2;
    shortOs2.headerSize = 12;
    shortOs2.bits = 8;
    shortOs2.width = 5;
    shortOs2.height = 3;
    for (const char ch : SixColours)
        shortOs2.palette.push_back(Rgb(ch));
    shortOs2.pixels = Pack(Six, 8, IndexIn(SixColours));
    Bmp gap = Bmp8();
    gap.dataOffset = 14 + 40 + 6 * 4 + 8;
    gap.pixels = QByteArray(8, '\x55') + gap.pixels;
    // More colours counted than 8 bits index.
    Bmp longPalette = Bmp8();
    longPalette.coloursUsed = 300;
    Bmp inside = Bmp24();
    inside.dataOffset = 20;
    Bmp negative = Bmp24();
    negative.dataOffset = 0xFFFFFFF0;
    for (const GoodFile& c : std::vector<GoodFile>{
             {"OS/2 1.x, a palette of six", shortOs2.File(), Six},
             {"bytes between the palette and the pixels", gap.Bytes(), Six},
             {"a palette of 300 colours", longPalette.Bytes(), Six},
             {"an offset inside the headers, ignored", inside.Bytes(), Six},
             {"a negative offset, ignored", negative.Bytes(), Six},
         })
        Checks.ExpectOpens(c);
}

TEST(Bmp, RefusesCraftedHeaders)
{
    const QByteArray six24 = Bmp24().Bytes();
    Bmp huge = Bmp24();
    huge.width = huge.height = 100000;
    Bmp planes = Bmp24();
    planes.planes = 2;
    Bmp bits = Bmp24();
    bits.bits = 7;
    Bmp offset = Bmp24();
    offset.dataOffset = 100000;
    Bmp overrun = Rle8();
    overrun.pixels = QByteArray("\xc8\1\0\1", 4);
    Bmp jump = Rle8();
    jump.pixels = QByteArray("\1\1\0\2\0\x0a\0\1", 8);
    Bmp unended = Rle8();
    unended.pixels.chop(2);
    Checks.ExpectRefused({
        {"truncated BMP", six24.left(six24.size() - 5), Damaged, FileFault::Damaged},
        {"BMP of 100000 × 100000", huge.Bytes(), TooBig, FileFault::TooBig},
        {"BMP with two planes", planes.Bytes(), Damaged, FileFault::Damaged},
        {"BMP of 7 bits per pixel", bits.Bytes(), Damaged, FileFault::Damaged},
        {"BMP data offset past the end", offset.Bytes(), Damaged, FileFault::Damaged},
        {"RLE8 run past the row", overrun.Bytes(), Damaged, FileFault::Damaged},
        {"RLE8 jump past the picture", jump.Bytes(), Damaged, FileFault::Damaged},
        {"RLE8 without its end", unended.Bytes(), Damaged, FileFault::Damaged},
    });
}

} // namespace
