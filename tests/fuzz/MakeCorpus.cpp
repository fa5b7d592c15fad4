// Writes the seed corpus of the picture fuzzer into the folder given: small
// good files of every format and depth the loader opens, the classic ways
// of breaking each, and files of the formats only optional plugins read,
// which the loader must refuse.
#include "ForeignPictures.h"
#include "PictureBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

void EncodingFailed(const char* format)
{
    std::fprintf(stderr, "Qt cannot write %s\n", format);
    std::exit(1);
}

namespace {

QString folder;
int written = 0;

void Put(const char* name, const QByteArray& bytes)
{
    QFile file(folder + '/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    ++written;
}

// A picture with every colour PixelText knows, in stripes.
Rows Stripes(int width, int height)
{
    Rows rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += SixColours[(x + 2 * y) % 6];
        rows.push_back(row);
    }
    return rows;
}

QImage WithAlpha(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgba(x * 16, y * 16, 200, (x + y) * 255 / (2 * size - 2)));
    return image;
}

QByteArray ProgressiveJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        EncodingFailed("progressive jpeg");
    return bytes;
}

// The PNG with its IHDR size changed and the chunk's checksum made right again.
QByteArray PngSized(QByteArray png, quint32 width, quint32 height)
{
    png.replace(16, 8, Be32(width) + Be32(height));
    return Patched(png, 29, Be32(Crc32(png.mid(12, 17))));
}

void GoodFiles()
{
    Bmp one = Bmp8(Two);
    one.bits = 1;
    one.palette = ".#";
    one.pixels = Pack(Two, 1, IndexIn(".#"));
    Put("bmp-1bit.bmp", one.Bytes());
    Bmp four = Bmp8();
    four.bits = 4;
    four.pixels = Pack(Six, 4, IndexIn(SixColours));
    Put("bmp-4bit.bmp", four.Bytes());
    Put("bmp-8bit.bmp", Bmp8().Bytes());
    Bmp os2 = Bmp8();
    os2.infoSize = 12;
    Put("bmp-8bit-os2.bmp", os2.Bytes());
    Put("bmp-16bit-555.bmp", Bmp16Rgb555().Bytes());
    Put("bmp-16bit-565-bitfields.bmp", Bmp16Rgb565().Bytes());
    Put("bmp-24bit.bmp", Bmp24().Bytes());
    Put("bmp-24bit-32x32.bmp", Bmp24(Stripes(32, 32)).Bytes());
    Bmp topDown = Bmp24();
    topDown.height = -3;
    topDown.pixels = Pack(Six, 24, Bgr, true);
    Put("bmp-24bit-top-down.bmp", topDown.Bytes());
    Bmp bgrx = Bmp24();
    bgrx.bits = 32;
    bgrx.pixels = Pack(Six, 32, Bgr);
    Put("bmp-32bit.bmp", bgrx.Bytes());
    Bmp v5 = bgrx;
    v5.infoSize = 124;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    v5.pixels = Pack(Six, 32, [](char ch) { return (ch == 'r' ? 0x80000000 : 0xFF000000) | Bgr(ch); });
    Put("bmp-32bit-v5-alpha.bmp", v5.Bytes());
    Bmp v4 = v5;
    v4.infoSize = 108;
    Put("bmp-32bit-v4.bmp", v4.Bytes());
    Bmp rle4 = four;
    rle4.compression = 2;
    rle4.pixels = Rle(Six, SixColours, true);
    Put("bmp-rle4.bmp", rle4.Bytes());
    Put("bmp-rle8.bmp", Rle8().Bytes());
    Put("bmp-rle8-32x32.bmp", Rle8(Stripes(32, 32)).Bytes());
    // A jump, an early end of line, an absolute run and an early end mark.
    Put("bmp-rle8-skips.bmp", Rle8Skipping().Bytes());
    Put("bmp-by-qt.bmp", Encoded(ImageOf(Stripes(32, 32)), "bmp"));
    Bmp colours = Bmp8();
    colours.coloursUsed = 300;
    Put("bmp-palette-300.bmp", colours.Bytes());

    Put("ico-one-bmp.ico", Ico({{32, 32, DibEntry(32, 32, 'g')}}));
    Put("ico-one-png.ico", Ico({{32, 32, PngEntry(32, 'b')}}));
    Put("ico-several-bmp.ico",
        Ico({{16, 32, DibEntry(16, 32, 'r')}, {48, 32, DibEntry(48, 32, 'b')}, {32, 32, DibEntry(32, 32, 'g')}}));
    Put("ico-several-png.ico", Ico({{16, 32, PngEntry(16, 'r')}, {32, 32, PngEntry(32, 'g')}, {48, 32, PngEntry(48, 'b')}}));
    Put("ico-mixed-depths.ico",
        Ico({{16, 1, DibEntry(16, 1, 'y')},
             {16, 4, DibEntry(16, 4, 'g')},
             {24, 8, DibEntry(24, 8, 'b')},
             {32, 24, DibEntry(32, 24, 'r')},
             {20, 32, PngEntry(20, 'g')}}));
    Put("ico-half-transparent.ico", Ico({{8, 32, DibEntry(8, 32, 'r', 128)}}));
    Put("ico-by-qt.ico", Encoded(ImageOf(Six), "ico"));
    Put("cur-one-bmp.cur", Patched(Ico({{16, 32, DibEntry(16, 32, 'b')}}), 2, Le16(2)));
    Put("cur-bmp-and-png.cur", Cur({{16, 8, DibEntry(16, 8, 'r')}, {32, 32, PngEntry(32, 'g')}}));
    Put("ico-soft-alpha-no-mask.ico", Ico({{16, 32, DibEntry(16, 32, 'g', 77).chopped(64)}}));
    Put("ico-alpha-all-zero-masked.ico",
        Ico({{0, 32, DibOf(Six, 32, Bgr, {"x.x..", ".x.x.", "xxxxx"})},
             {0, 24, DibOf(Six, 24, Bgr, {"x....", ".....", "....x"})}}));
    Put("ico-palettes-masked.ico",
        Ico({{0, 8, DibOf(Six, 8, IndexIn(SixColours), {"x....", ".x...", "..x.."}, {qRgb(1, 2, 3), qRgb(200, 100, 50)})},
             {0, 4, DibOf(Six, 4, IndexIn(SixColours), {"....x", "...x.", "..x.."}, {qRgb(9, 8, 7), qRgb(50, 100, 200)})},
             {0, 1, DibOf(Two, 1, IndexIn(".#"), {"xx...", "...xx"}, {qRgb(0, 0, 0), qRgb(255, 255, 255)})}}));
    Put("ico-bmp-256.ico", Ico({{16, 32, DibEntry(16, 32, 'r')}, {256, 32, DibEntry(256, 32, 'b', 200)}}));
    // What the directory says is a hint, and a merge alone refuses what it cannot keep.
    Put("ico-smaller-than-directory.ico", Ico({{32, 32, DibEntry(16, 32, 'r')}}));
    Put("ico-larger-than-directory.ico", Ico({{16, 32, DibEntry(32, 32, 'r')}}));
    Put("ico-entries-overlap.ico", Patched(Ico({{16, 32, DibEntry(16, 32, 'r')}, {16, 8, DibEntry(16, 8, 'g')}}), 34, Le32(60)));
    Put("ico-257-entries.ico", Ico(std::vector<IcoImage>(257, {1, 32, DibEntry(1, 32, 'b')})));
    QByteArray mono = Ico({{5, 32, Encoded(ImageOf(Two).convertToFormat(QImage::Format_Mono), "png")}});
    Put("ico-png-under-a-row-of-500-bits.ico", Patched(mono, 6 + 6, Le16(500)));

    Put("png-rgb.png", Encoded(ImageOf(Six), "png"));
    Put("png-alpha.png", Encoded(WithAlpha(8), "png"));
    Put("png-indexed.png", Encoded(ImageOf(Stripes(10, 6)).convertToFormat(QImage::Format_Indexed8), "png"));
    Put("png-grey.png", Encoded(ImageOf(Stripes(6, 6)).convertToFormat(QImage::Format_Grayscale8), "png"));
    Put("png-16bit.png", Encoded(WithAlpha(4).convertToFormat(QImage::Format_RGBA64), "png"));
    Put("png-mono.png", Encoded(ImageOf(Two).convertToFormat(QImage::Format_Mono), "png"));
    Put("png-40x40.png", Encoded(ImageOf(Stripes(40, 40)), "png"));

    Put("gif-1x1.gif", Gif(1, 1));
    Put("gif-4x4-transparent.gif", Gif4(4, false, false));
    Put("gif-8x8-interlaced.gif", Gif4(8, true, false));
    Put("gif-two-frames.gif", Gif4(4, false, true));

    Put("jpeg.jpg", Encoded(ImageOf(Stripes(16, 16)), "jpeg", 90));
    Put("jpeg-grey.jpg", Encoded(ImageOf(Stripes(8, 8)).convertToFormat(QImage::Format_Grayscale8), "jpeg", 50));
    Put("jpeg-progressive.jpg", ProgressiveJpeg(ImageOf(Stripes(16, 16))));

    Put("xpm.xpm", Encoded(ImageOf(Six), "xpm"));
    Put("xpm-alpha.xpm", Encoded(WithAlpha(4), "xpm"));
    Put("xbm.xbm", Encoded(ImageOf(Two), "xbm"));
    Put("ppm.ppm", Encoded(ImageOf(Six), "ppm"));
    Put("pgm.pgm", Encoded(ImageOf(Six), "pgm"));
    Put("pbm.pbm", Encoded(ImageOf(Two), "pbm"));
    Put("ppm-text.ppm", "P3\n2 2\n255\n255 0 0  0 255 0\n0 0 255  255 255 255\n");
}

// A bitmap of Stripes, as a BMP file and as an icon's only entry, for each
// header version, depth, coding and kind of mask the decoder reads.
void Bitmaps()
{
    const Rows rows = Stripes(6, 4);
    const std::vector<QRgb> six = {Rgb('.'), Rgb('#'), Rgb('r'), Rgb('g'), Rgb('b'), Rgb('y')};
    const auto made = [&](quint32 header, quint16 bits, quint32 compression, std::vector<quint32> masks,
                          const std::function<quint32(char)>& value) {
        Dib dib;
        dib.headerSize = header;
        dib.bits = bits;
        dib.compression = compression;
        dib.masks = std::move(masks);
        dib.width = int(rows[0].size());
        dib.height = int(rows.size());
        if (bits <= 8)
            dib.palette = six;
        dib.pixels = Pack(rows, bits, value);
        return dib;
    };
    const auto index = IndexIn(SixColours);
    const auto put = [](const std::string& name, const Dib& dib) {
        Put(("dib-" + name + ".bmp").c_str(), dib.File());
        Put(("dib-" + name + ".ico").c_str(), Ico({{0, dib.bits, dib.Entry()}}));
    };
    put("core-1bit", made(12, 1, 0, {}, [](char ch) { return ch == '#' ? 1u : 0u; }));
    put("os2-16-8bit", made(16, 8, 0, {}, index));
    put("os2-64-4bit", made(64, 4, 0, {}, index));
    Dib two = made(40, 2, 0, {}, [](char ch) { return quint32(SixColours.find(ch) % 4); });
    two.palette.resize(4);
    put("2bit", two);
    put("v2-32bit-bitfields", made(52, 32, 3, {0xFF000000, 0xFF0000, 0xFF00}, [](char ch) { return Bgr(ch) << 8; }));
    put("v3-16bit-1555", made(56, 16, 3, {0x7C00, 0x3E0, 0x1F, 0x8000}, [](char ch) { return ch == 'r' ? 0x7C00u : 0xFFFFu; }));
    put("v3-32bit-alpha", made(56, 32, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, [](char ch) { return 0x80000000 | Bgr(ch); }));
    put("v4-16bit-4444", made(108, 16, 3, {0xF00, 0xF0, 0xF, 0xF000}, [](char ch) { return ch == 'b' ? 0xF00Fu : 0x8888u; }));
    put("v5-32bit-1010102", made(124, 32, 3, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, [](char ch) { return Bgr(ch) * 3u; }));
    put("32bit-111110", made(40, 32, 3, {0xFFE00000, 0x1FFC00, 0x3FF}, [](char ch) { return Bgr(ch) * 255u; }));
    put("32bit-alpha-bitfields",
        made(40, 32, 6, {0xFF00, 0xFF0000, 0xFF000000, 0xFF}, [](char ch) { return Bgr(ch) << 8 | 0x7F; }));
    put("32bit-fourth-byte", made(40, 32, 0, {}, [](char ch) { return 0x40000000 | Bgr(ch); }));
    Dib counted = made(40, 24, 0, {}, Bgr);
    counted.palette = {Rgb('r'), Rgb('g')};
    put("24bit-palette-counted", counted);
    // Runs, an absolute run, an early end of row, a jump, the end.
    Dib rle24 = made(64, 24, 4, {}, Bgr);
    rle24.pixels = QByteArray("\3\0\0\xff"
                              "\0\3\1\2\3\4\5\6\7\x08\x09\0"
                              "\0\0\0\2\1\1\5\0\xff\0\0\1",
                              28);
    put("rle24", rle24);
    Dib rle8 = made(40, 8, 1, {}, index);
    rle8.pixels = Rle(rows, SixColours, false);
    put("rle8", rle8);
    Dib rle4 = made(40, 4, 2, {}, index);
    rle4.pixels = Rle(rows, SixColours, true);
    put("rle4", rle4);
    Dib png = made(124, 0, 5, {}, Bgr);
    png.pixels = Encoded(ImageOf(rows), "png");
    put("png-inside", png);
    Dib jpeg = made(124, 0, 4, {}, Bgr);
    jpeg.pixels = Encoded(ImageOf(rows), "jpeg", 90);
    put("jpeg-inside", jpeg);
    put("bad-masks-overlap", made(40, 16, 3, {0xFF00, 0xFF0, 0xF}, [](char) { return 0u; }));
    Dib header66 = made(40, 24, 0, {}, Bgr);
    header66.headerSize = 66;
    put("bad-header-66", header66);
}

// Apple icons of every kind of element the reader takes, each with its
// mask where it has one, and the classic ways of breaking one.
void AppleIcons()
{
    const auto png = [](int side) { return Encoded(WithAlpha(side), "png"); };
    const QImage i16 = WithAlpha(16), i32 = ImageOf(Stripes(32, 32)), i48 = WithAlpha(48), i128 = ImageOf(Stripes(128, 128));
    const QByteArray jpeg2000("\0\0\0\x0cjP  \r\n\x87\n", 12);
    Put("icns-png-types.icns",
        Icns({IcnsElement("TOC ", "icp4" + Be32(8 + quint32(png(16).size()))), IcnsElement("icp4", png(16)),
              IcnsElement("icp5", png(32)), IcnsElement("ic11", png(32)), IcnsElement("icp6", png(64)),
              IcnsElement("ic07", Encoded(ImageOf(Stripes(128, 128)), "png"))}));
    Put("icns-is32-s8mk.icns", Icns({IcnsElement("is32", PackedRgb(i16)), IcnsElement("s8mk", Plane(i16, 24))}));
    Put("icns-il32-no-mask.icns", Icns({IcnsElement("il32", PackedRgb(i32))}));
    Put("icns-h8mk-before-ih32.icns", Icns({IcnsElement("h8mk", Plane(i48, 24)), IcnsElement("ih32", PackedRgb(i48))}));
    Put("icns-it32-t8mk.icns",
        Icns({IcnsElement("it32", QByteArray(4, '\0') + PackedRgb(i128)), IcnsElement("t8mk", Plane(i128, 24))}));
    QByteArray raw;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            raw += QByteArray(1, char(qRed(i16.pixel(x, y)))) + char(qGreen(i16.pixel(x, y))) + char(qBlue(i16.pixel(x, y)));
    Put("icns-is32-as-it-is.icns", Icns({IcnsElement("is32", raw)}));
    Put("icns-argb.icns", Icns({IcnsElement("ic04", PackedArgb(i16)), IcnsElement("ic05", PackedArgb(WithAlpha(32)))}));
    Put("icns-jpeg2000.icns", Icns({IcnsElement("ic08", jpeg2000 + QByteArray(32, '\0')), IcnsElement("icp4", png(16))}));
    Put("icns-mixed.icns",
        Icns({IcnsElement("icnV", Be32(0x3F800000)), IcnsElement("ICN#", QByteArray(256, '\x0f')),
              IcnsElement("il32", PackedRgb(i32)), IcnsElement("l8mk", Plane(WithAlpha(32), 24)),
              IcnsElement("sb24", PackedArgb(WithAlpha(24))), IcnsElement("SB24", png(48)), IcnsElement("name", "icono"),
              IcnsElement("slct", Icns({IcnsElement("icp4", png(16))}))}));
    Put("icns-classic-only.icns", Icns({IcnsElement("ICN#", QByteArray(256, '\x0f')), IcnsElement("ics#", QByteArray(64, 3))}));

    const QByteArray good = Icns({IcnsElement("is32", PackedRgb(i16)), IcnsElement("s8mk", Plane(i16, 24))});
    Put("bad-icns-total-past-end.icns", Patched(good, 4, Be32(quint32(good.size()) + 9)));
    Put("bad-icns-element-of-7.icns", Patched(good, 12, Be32(7)));
    Put("bad-icns-element-past-total.icns", Patched(good, 12, Be32(0xFFFFFFF0)));
    Put("bad-icns-run-past-channel.icns", Icns({IcnsElement("is32", PackedRgb(i16).chopped(2) + "\xff\x01")}));
    Put("bad-icns-channel-short.icns", Icns({IcnsElement("is32", PackedRgb(i16).chopped(3))}));
    Put("bad-icns-mask-short.icns", Icns({IcnsElement("is32", PackedRgb(i16)), IcnsElement("s8mk", QByteArray(255, 'm'))}));
    Put("bad-icns-png-65536x65536.icns", Icns({IcnsElement("ic10", PngSized(png(16), 65536, 65536))}));
    Put("bad-icns-png-not-its-side.icns", Icns({IcnsElement("icp5", png(16))}));
    Put("bad-icns-argb-cut.icns", Icns({IcnsElement("ic05", PackedArgb(WithAlpha(32)).chopped(40))}));
}

void BadFiles()
{
    Put("empty", {});
    Put("text.txt", "just some words\n");

    const QByteArray six24 = Bmp24().Bytes();
    Put("bad-bmp-cut.bmp", six24.left(six24.size() - 5));
    Put("bad-bmp-cut-in-header.bmp", six24.left(30));
    Bmp bits = Bmp24();
    bits.bits = 7;
    Put("bad-bmp-bit-count-7.bmp", bits.Bytes());
    bits.bits = 0;
    Put("bad-bmp-bit-count-0.bmp", bits.Bytes());
    Bmp bitFields = Bmp24();
    bitFields.compression = 3;
    Put("bad-bmp-bitfields-24bit.bmp", bitFields.Bytes());
    Bmp compression = Bmp24();
    compression.compression = 9;
    Put("bad-bmp-compression.bmp", compression.Bytes());
    Bmp rleDepth = Rle8();
    rleDepth.bits = 4;
    Put("bad-bmp-rle8-at-4bit.bmp", rleDepth.Bytes());
    Put("bad-bmp-header-size-20.bmp", Patched(six24, 14, Le32(20)));
    Put("bad-bmp-header-size-huge.bmp", Patched(six24, 14, Le32(0xFFFFFF00)));
    Put("bad-bmp-header-size-0.bmp", Patched(six24, 14, Le32(0)));
    Bmp colours = Bmp8();
    colours.coloursUsed = 0xFFFFFFFF;
    Put("bad-bmp-palette-huge.bmp", colours.Bytes());
    Bmp planes = Bmp24();
    planes.planes = 2;
    Put("bad-bmp-planes-2.bmp", planes.Bytes());
    planes.planes = 0;
    Put("bad-bmp-planes-0.bmp", planes.Bytes());
    Bmp negative = Bmp24();
    negative.width = -5;
    Put("bad-bmp-negative-width.bmp", negative.Bytes());
    Bmp flat = Bmp24();
    flat.height = 0;
    Put("bad-bmp-zero-height.bmp", flat.Bytes());
    flat.height = INT_MIN;
    Put("bad-bmp-height-int-min.bmp", flat.Bytes());
    Bmp huge = Bmp24();
    huge.width = 3000000;
    huge.height = 2000000;
    Put("bad-bmp-3000000x2000000.bmp", huge.Bytes());
    huge.bits = 8;
    huge.compression = 1;
    huge.palette = SixColours;
    huge.pixels = QByteArray("\0\1", 2);
    Put("bad-bmp-rle8-3000000x2000000.bmp", huge.Bytes());
    Bmp offset = Bmp24();
    offset.dataOffset = 100000;
    Put("bad-bmp-offset-past-end.bmp", offset.Bytes());
    Bmp overrun = Rle8();
    overrun.pixels = QByteArray("\xc8\1\0\1", 4);
    Put("bad-bmp-rle8-run-past-row.bmp", overrun.Bytes());
    overrun.pixels = QByteArray("\0\x09\1\2\3\4\5\0\1\2\3\0\0\1", 14);
    Put("bad-bmp-rle8-absolute-past-row.bmp", overrun.Bytes());
    Bmp jump = Rle8();
    jump.pixels = QByteArray("\1\1\0\2\0\x0a\0\1", 8);
    Put("bad-bmp-rle8-jump-past-end.bmp", jump.Bytes());
    Bmp unended = Rle8();
    unended.pixels.chop(2);
    Put("bad-bmp-rle8-no-end-mark.bmp", unended.Bytes());
    unended.pixels = QByteArray("\0\4\1\2", 4);
    Put("bad-bmp-rle8-absolute-cut.bmp", unended.Bytes());
    Bmp rle4 = Rle8();
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.pixels = QByteArray("\x09\x12\0\1", 4);
    Put("bad-bmp-rle4-run-past-row.bmp", rle4.Bytes());
    rle4.pixels = Rle(Six, SixColours, true).left(7);
    Put("bad-bmp-rle4-cut.bmp", rle4.Bytes());

    const QByteArray icon = Ico({{16, 32, DibEntry(16, 32, 'r')}});
    Put("bad-ico-cut.ico", icon.left(icon.size() - 7));
    Put("bad-ico-entry-past-end.ico", Patched(icon, 18, Le32(quint32(icon.size()) + 100)));
    Put("bad-ico-entry-0xffffffff-bytes.ico", Patched(icon, 14, Le32(0xFFFFFFFF)));
    Put("bad-ico-second-entry-past-end.ico",
        Patched(Ico({{16, 32, DibEntry(16, 32, 'r')}, {32, 32, PngEntry(32, 'g')}}), 34, Le32(0x7FFFFFF0)));
    Put("bad-ico-65535-entries.ico", Patched(icon, 4, Le16(65535)));
    Put("bad-ico-no-entries.ico", Patched(icon, 4, Le16(0)));
    QByteArray hugePng = PngEntry(32, 'g');
    Put("bad-ico-png-10000x10000.ico", Ico({{32, 32, PngSized(hugePng, 10000, 10000)}}));
    QByteArray noBits = DibEntry(16, 32, 'r');
    noBits.replace(14, 2, Le16(0));
    Put("bad-ico-no-bit-count.ico", Ico({{16, 0, noBits}}));
    Put("bad-ico-short-and-mask.ico",
        Ico({{16, 24, DibEntry(16, 24, 'r').chopped(1)}, {16, 32, DibEntry(16, 32, 'g', 0).chopped(1)}}));
    Put("bad-ico-bmp-3000000x2000000.ico", Ico({{0, 32, Patched(DibEntry(2, 32, 'r'), 4, Le32(3000000) + Le32(4000000))}}));

    const QByteArray png = Encoded(ImageOf(Six), "png");
    Put("bad-png-signature.png", Patched(png, 1, "Q"));
    Put("bad-png-ihdr-checksum.png", Patched(png, 29, Be32(Crc32(png.mid(12, 17)) ^ 1)));
    QByteArray data = png;
    data[png.indexOf("IDAT") + 6] = char(data[png.indexOf("IDAT") + 6] ^ 0x55);
    Put("bad-png-data-checksum.png", data);
    Put("bad-png-cut.png", png.left(png.size() - 20));
    Put("bad-png-3000000x2000000.png", PngSized(png, 3000000, 2000000));
    Put("bad-png-100000x100000-old-checksum.png", Patched(png, 16, Be32(100000) + Be32(100000)));
    Put("bad-png-zero-width.png", PngSized(png, 0, 3));

    Put("bad-gif-65535x65535.gif", Gif(65535, 65535));
    Put("bad-gif-no-picture.gif", Gif(1, 1, false));
    QByteArray frame = Gif(1, 1);
    Put("bad-gif-frame-60000x60000.gif", Patched(frame, 24, Le16(60000) + Le16(60000)));
    const QByteArray gif = Gif4(8, false, false);
    Put("bad-gif-cut.gif", gif.left(gif.size() - 6));

    const QByteArray jpeg = Encoded(ImageOf(Stripes(16, 16)), "jpeg", 90);
    Put("bad-jpeg-cut.jpg", jpeg.left(jpeg.size() / 2));
    QByteArray scans = jpeg.left(jpeg.size() - 2);
    for (int i = 0; i < 120; ++i)
        scans += QByteArray("\xff\xda\0\x08\1\1\0\0\x3f\0", 10);
    Put("bad-jpeg-120-scans.jpg", scans + "\xff\xd9");

    Put("bad-xpm-30000x30000.xpm", "/* XPM */\nstatic const char *x[] = {\n\"30000 30000 1 1\",\n\"a c #ff0000\",\n\"a\"};\n");
    const QByteArray xpm = Encoded(ImageOf(Six), "xpm");
    Put("bad-xpm-cut.xpm", xpm.left(xpm.size() * 2 / 3));
    Put("bad-ppm-3000000x2000000.ppm", "P6\n3000000 2000000\n255\n\xff\x01\x02");
}

// Written by Qt where a plugin can, else crafted; and lying about a huge size.
void ForeignFiles()
{
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const foreign::Maker& m : foreign::All) {
        const QByteArray format(m.format);
        Put(qPrintable("other-" + format + "." + format),
            writable.contains(format) ? Encoded(ImageOf(Six), m.format) : m.make(2, 2));
        Put(qPrintable("other-" + format + "-16000x16000." + format), m.make(16000, 16000));
    }
    Put("bad-pgm-30000x30000-16bit.pgm", "P5 30000 30000 65535\n\x01\x02");
    Put("bad-pbm-4096x4096-text.pbm", "P1\n# a comment\n4096 4096\n1 0 1");
    Put("bad-xbm-32767x32767.xbm", "#define x_width 32767\n#define x_height 32767\nstatic char x_bits[] = {\n0x00 };\n");
    Put("bad-xbm-no-pixels.xbm", "#define x_width 8\n#define x_height 8\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    folder = QFile::decodeName(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    GoodFiles();
    Bitmaps();
    AppleIcons();
    BadFiles();
    ForeignFiles();
    std::printf("%d seed files in %s\n", written, argv[1]);
    return 0;
}
