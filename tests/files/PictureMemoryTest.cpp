// How much memory opening a hostile picture costs: each input is opened in a
// process of its own, and the growth of its resident memory is held under
// what any file of at most 64 MiB may cost, with Qt's allocation limit, with
// it lifted and with it raised far.
#include "ByteFields.h"
#include "ForeignPictures.h"
#include "IconFile.h"
#include "PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr long BoundMiB = 256;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory in quarantine and adds its shadow, so
// the growth it shows is mostly its own: the plain build measures ours.
constexpr bool GrowthIsOurs = false;
#else
constexpr bool GrowthIsOurs = true;
#endif
const QString TooBig = "la imagen es demasiado grande";
const QString Damaged = "la imagen está dañada o incompleta";
const QString Unknown = "no es una imagen reconocible";

// QT_IMAGEIO_MAXALLOC as a user may set it: not at all, 0 (no limit), or a
// limit far above ours, in MiB.
struct Environment {
    const char* value;
    const char* name;
};
constexpr Environment Environments[] = {
    {nullptr, "Qt's limit"},
    {"0", "QT_IMAGEIO_MAXALLOC=0"},
    {"100000", "QT_IMAGEIO_MAXALLOC=100000"},
};

// A GIF of the given logical screen and frames, each frame one pixel of
// data (the rest of it left to the decoder), the first colour red.
struct Frame {
    quint16 left, top, width, height;
};

QByteArray Gif(quint16 screenWidth, quint16 screenHeight, const std::vector<Frame>& frames)
{
    QByteArray b = "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + QByteArray("\x80\0\0\xff\0\0\0\0\xff", 9);
    for (const Frame& f : frames)
        b += "\x2c" + Le16(f.left) + Le16(f.top) + Le16(f.width) + Le16(f.height) + QByteArray("\0\x02\x02\x44\x01\0", 6);
    return b + "\x3b";
}

// A PNG of one colour, the chunks given between its header and its pixels;
// or only its first row of pixels, for a size too large to make.
QByteArray Png(quint32 width, quint32 height, int depth, int colourType, const QByteArray& between = {}, bool whole = true)
{
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const qsizetype row = 1 + qsizetype(width) * channels * depth / 8;
    const QByteArray pixels = Zlib(QByteArray(row * (whole ? height : 1), '\0'), 1);
    const QByteArray header = Be32(width) + Be32(height) + char(depth) + char(colourType) + QByteArray(3, '\0');
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + between + Chunk("IDAT", pixels) + Chunk("IEND", {});
}

// Text chunks that inflate to 8 MB each, libpng's limit for one.
QByteArray ZtxtBomb(int chunks)
{
    const QByteArray one = Chunk("zTXt", QByteArray("Comment\0\0", 9) + Zlib(QByteArray(7'900'000, 'x'), 9));
    QByteArray all;
    all.reserve(one.size() * chunks);
    for (int i = 0; i < chunks; ++i)
        all += one;
    return all;
}

QByteArray Repeated(const QByteArray& one, qsizetype total)
{
    QByteArray all;
    all.reserve(total);
    while (all.size() + one.size() <= total)
        all += one;
    return all;
}

// A baseline JPEG of 8 × 8 red pixels, as Qt writes it, with segments put
// right after its start.
QByteArray Jpeg(const QByteArray& segments = {})
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "jpeg");
    return bytes.left(2) + segments + bytes.mid(2);
}

QByteArray Segment(quint8 marker, const QByteArray& payload)
{
    return "\xff" + QByteArray(1, char(marker)) + Be16(quint16(payload.size() + 2)) + payload;
}

// The headers of a progressive CMYK JPEG of 4096 × 4096, every component at
// full resolution, and a first scan with no data: libjpeg keeps every
// coefficient of a progressive picture, here 128 MB.
QByteArray ProgressiveCmyk()
{
    QByteArray sof = QByteArray(1, 8) + Be16(4096) + Be16(4096) + char(4);
    QByteArray sos = QByteArray(1, 4);
    for (char id = 1; id <= 4; ++id) {
        sof += QByteArray(1, id) + "\x11" + QByteArray(1, 0);
        sos += QByteArray(1, id) + QByteArray(1, 0);
    }
    sos += QByteArray("\0\0\0", 3);
    QByteArray dht = QByteArray(1, 0) + QByteArray(1, 1) + QByteArray(15, 0) + QByteArray(1, 0);
    return "\xff\xd8" + Segment(0xDB, QByteArray(1, 0) + QByteArray(64, 1)) + Segment(0xC2, sof) + Segment(0xC4, dht)
        + Segment(0xDA, sos) + QByteArray(64, 0) + "\xff\xd9";
}

// A BMP with a 40-byte header and the given pixel data.
QByteArray Bmp(qint32 width, qint32 height, quint16 bits, quint32 compression, const QByteArray& palette,
               const QByteArray& pixels)
{
    const QByteArray info = Le32(40) + Le32(quint32(width)) + Le32(quint32(height)) + Le16(1) + Le16(bits) + Le32(compression)
        + Le32(quint32(pixels.size())) + Le32(0) + Le32(0) + Le32(quint32(palette.size() / 4)) + Le32(0) + palette;
    const quint32 offset = 14 + quint32(info.size());
    return "BM" + Le32(offset + quint32(pixels.size())) + Le32(0) + Le32(offset) + info + pixels;
}

// An icon of one entry, the directory's size and the payload as given.
QByteArray Ico(int dirWidth, int dirHeight, int bits, const QByteArray& payload)
{
    return Le16(0) + Le16(1) + Le16(1) + char(dirWidth) + char(dirHeight) + QByteArray(2, '\0') + Le16(1) + Le16(quint16(bits))
        + Le32(quint32(payload.size())) + Le32(22) + payload;
}

// A DIB for an icon of more than 8 bits a pixel: the header (twice the
// height, for the mask), then the colour rows and the mask rows, or only as
// many bytes as asked.
QByteArray Dib(qint32 width, qint32 height, quint16 bits, qsizetype data = -1)
{
    const qsizetype colourRow = (qsizetype(width) * bits + 31) / 32 * 4, maskRow = (qsizetype(width) + 31) / 32 * 4;
    QByteArray b = Le32(40) + Le32(quint32(width)) + Le32(quint32(2 * height)) + Le16(1) + Le16(bits) + QByteArray(24, '\0');
    b.append(data >= 0 ? data : (colourRow + maskRow) * height, '\0');
    return b;
}

// An Apple icon's channel of so many pixels, in runs of 128 of one byte.
QByteArray Runs(qsizetype pixels, char value) { return Repeated(QByteArray("\xfd", 1) + value, pixels / 128 * 2); }

QByteArray Argb1024()
{
    return "ARGB" + Runs(1 << 20, '\x80') + Runs(1 << 20, '\x10') + Runs(1 << 20, '\x20') + Runs(1 << 20, '\x30');
}

// An XPM of one row of pixels and as many colours as asked, four characters
// a pixel.
QByteArray Xpm(int colours)
{
    QByteArray b = "/* XPM */\nstatic char *x[] = {\n\"4 1 " + QByteArray::number(colours) + " 4\",\n";
    b.reserve(b.size() + qsizetype(colours) * 15 + 64);
    char code[5] = {};
    for (int i = 0; i < colours; ++i) {
        for (int k = 0, v = i; k < 4; ++k, v /= 90)
            code[k] = char('#' + v % 90 + (v % 90 >= '\\' - '#'));
        b += '"';
        b += code;
        b += " c #";
        b += QByteArray::number(i & 0xFFF, 16).rightJustified(3, '0');
        b += "\",\n";
    }
    return b + "\"################\"};\n";
}

struct Case {
    const char* name;
    std::function<QByteArray()> make;
    // The reason for refusing it, or empty when it opens.
    QString refusal;
};

// A line of /proc/self/status, in KiB.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// In the child: the outcome and the growth of its peak resident memory, as
// its exit status. VmHWM, not getrusage's ru_maxrss, since that keeps the
// peak of the process that forked before exec; and its peak is reset first,
// so that making the input does not count.
[[noreturn]] void OpenAndMeasure(const Case& c, const Environment& environment)
{
    if (environment.value)
        setenv("QT_IMAGEIO_MAXALLOC", environment.value, 1);
    else
        unsetenv("QT_IMAGEIO_MAXALLOC");
    // Qt reads the variable once: nothing may have read an image before.
    if (environment.value && QImageReader::allocationLimit() != std::atoi(environment.value)) {
        std::fprintf(stderr, "Qt's allocation limit was fixed before the child set it\n");
        std::_Exit(2);
    }
    const QByteArray bytes = c.make();
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS:");

    Surface ikon(32, 32, Surface::Scale::Pixels, RGB(1, 2, 3));
    const FileResult opened = OpenPictureData(bytes, ikon);
    const long grownMiB = (StatusKiB("VmHWM:") - before) / 1024;

    const QString outcome = opened.ok() ? QStringLiteral("opened") : opened.message();
    const QString wanted = c.refusal.isEmpty() ? QStringLiteral("opened") : c.refusal;
    std::fprintf(stderr, "%s, %s: %s (wanted: %s), grew %ld MiB\n", c.name, environment.name, qPrintable(outcome),
                 qPrintable(wanted), grownMiB);
    std::_Exit(outcome == wanted && before > 0 && (!GrowthIsOurs || grownMiB <= BoundMiB) ? 0 : 1);
}

// An icon whose every entry is the same payload, a directory row for each.
QByteArray IcoOfMany(int count, int side, const QByteArray& payload)
{
    QByteArray head = Le16(0) + Le16(1) + Le16(quint16(count)), body;
    quint32 offset = 6 + 16 * quint32(count);
    for (int i = 0; i < count; ++i) {
        head += char(side >= 256 ? 0 : side);
        head += char(side >= 256 ? 0 : side);
        head += QByteArray(2, '\0') + Le16(1) + Le16(32) + Le32(quint32(payload.size())) + Le32(offset);
        offset += quint32(payload.size());
        body += payload;
    }
    return head + body;
}

// In the child: the entries listed as the entries' window lists them, the
// growth of its peak resident memory bounded as an open's is.
[[noreturn]] void ListAndMeasure(const Case& c, int openable)
{
    const QByteArray bytes = c.make();
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS:");
    IconFile icon;
    const bool read = ReadIconFile(bytes, &icon).ok();
    const std::vector<ListedEntry> listed = ListEntries(bytes, icon);
    const long grownMiB = (StatusKiB("VmHWM:") - before) / 1024;
    const auto opens = std::count_if(listed.begin(), listed.end(), [](const ListedEntry& e) { return e.refused.isEmpty(); });
    std::fprintf(stderr, "%s: %zu listed, %ld can be opened (wanted %d), grew %ld MiB\n", c.name, listed.size(), long(opens),
                 openable, grownMiB);
    std::_Exit(read && opens == openable && before > 0 && (!GrowthIsOurs || grownMiB <= BoundMiB) ? 0 : 1);
}

void ExpectBounded(const std::vector<Case>& cases)
{
    // Each child starts afresh by exec, so that Qt reads the variable anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases)
        for (const Environment& environment : Environments) {
            SCOPED_TRACE(std::string(c.name) + ", " + environment.name);
            EXPECT_EXIT(OpenAndMeasure(c, environment), testing::ExitedWithCode(0), "");
        }
}

TEST(PictureMemory, GifCanvasOfScreenAndFramesTogether)
{
    ExpectBounded({
        {"screen 65535 x 0, frame 1 x 4000",
         [] {
             return Gif(65535, 0, {{0, 0, 1, 4000}});
         },
         TooBig},
        {"screen 0 x 65535, frame 4000 x 1",
         [] {
             return Gif(0, 65535, {{0, 0, 4000, 1}});
         },
         TooBig},
        {"screen 16 x 16, frame far off",
         [] {
             return Gif(16, 16, {{65000, 65000, 1, 1}});
         },
         TooBig},
        {"screen 0 x 0, frame far off",
         [] {
             return Gif(0, 0, {{60000, 60000, 1, 1}});
         },
         TooBig},
        {"second frame far past the screen",
         [] {
             return Gif(16, 16, {{0, 0, 16, 16}, {0, 0, 65535, 300}});
         },
         TooBig},
        {"4096 x 4096",
         [] {
             return Gif(4096, 4096, {{0, 0, 4096, 4096}});
         },
         {}},
    });
}

TEST(PictureMemory, PngAndIconPayloads)
{
    ExpectBounded({
        {"PNG claiming 100000 x 100000", [] { return Png(100000, 100000, 8, 2, {}, false); }, TooBig},
        {"PNG of 4096 x 4096 at 16 bits a channel", [] { return Png(4096, 4096, 16, 6); }, {}},
        {"PNG of a thousand 8 MB zTXt chunks", [] { return Png(1, 1, 8, 2, ZtxtBomb(1000)); }, {}},
        {"PNG of 60 MB of tEXt",
         [] {
             return Png(1, 1, 8, 2,
                        Repeated(Chunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(1 << 20, 'x')), 60 << 20));
         },
         {}},
        {"ICO of a PNG with a thousand 8 MB zTXt chunks", [] { return Ico(1, 1, 24, Png(1, 1, 8, 2, ZtxtBomb(1000))); }, {}},
        {"ICO of a PNG claiming 10000 x 10000", [] { return Ico(0, 0, 32, Png(10000, 10000, 8, 6, {}, false)); }, TooBig},
        {"ICO directory of 16 x 16 over a DIB of 4096 x 4096", [] { return Ico(16, 16, 24, Dib(4096, 4096, 24, 4096)); },
         Damaged},
        // No bitmap entry is over 256 pixels a side: its directory can name no more.
        {"ICO of a DIB of 4096 x 4096", [] { return Ico(0, 0, 24, Dib(4096, 4096, 24)); }, Damaged},
        {"ICO of a PNG of 4096 x 4096 at 16 bits a channel", [] { return Ico(0, 0, 32, Png(4096, 4096, 16, 6)); }, {}},
        {"ICO of a DIB claiming 65535 x 65535", [] { return Ico(0, 0, 32, Dib(65535, 65535, 32, 2000)); }, TooBig},
    });
}

// What an Apple icon's elements claim is held to the bytes and the size
// their type names.
TEST(PictureMemory, AppleIconElements)
{
    ExpectBounded({
        {"ICNS of a PNG claiming 65536 x 65536", [] { return Icns({IcnsElement("ic10", Png(65536, 65536, 8, 6, {}, false))}); },
         Damaged},
        {"ICNS of a PNG of 4096 x 4096 as ic10, of 1024", [] { return Icns({IcnsElement("ic10", Png(4096, 4096, 8, 6))}); },
         Damaged},
        {"ICNS of a PNG of 1024 x 1024 with a thousand 8 MB zTXt chunks",
         [] { return Icns({IcnsElement("ic10", Png(1024, 1024, 8, 6, ZtxtBomb(1000)))}); },
         {}},
        {"ICNS of ARGB of 1024 x 1024 in runs", [] { return Icns({IcnsElement("ic10", Argb1024())}); }, {}},
        {"ICNS of ARGB of 1024 x 1024, its last run past its channel",
         [] { return Icns({IcnsElement("ic10", Argb1024().chopped(2) + "\xff\x30")}); }, Damaged},
        {"ICNS of 8 million elements of no image",
         [] {
             const QByteArray elements = Repeated(IcnsElement("TOC ", {}), (64 << 20) - 8);
             return "icns" + Be32(quint32(8 + elements.size())) + elements;
         },
         "el icono no tiene ninguna imagen que se pueda leer"},
    });
}

// The entries' window of an icon: entries too large to open are listed from
// their headers, never decoded, and those it can open are at most 64 × 64.
TEST(PictureMemory, TheEntriesOfAnIconAreListedWithinTheBound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case apple{"300 ARGB elements of 1024 x 1024",
                     [] { return Icns(std::vector<QByteArray>(300, IcnsElement("ic10", Argb1024()))); },
                     {}};
    EXPECT_EXIT(ListAndMeasure(apple, 0), testing::ExitedWithCode(0), "");
    const Case large{"40 PNG entries of 4096 x 4096", [] { return IcoOfMany(40, 0, Png(4096, 4096, 8, 6)); }, {}};
    EXPECT_EXIT(ListAndMeasure(large, 0), testing::ExitedWithCode(0), "");
    const Case many{"256 PNG entries of 64 x 64", [] { return IcoOfMany(256, 64, Png(64, 64, 8, 6)); }, {}};
    EXPECT_EXIT(ListAndMeasure(many, 256), testing::ExitedWithCode(0), "");
}

TEST(PictureMemory, BmpJpegAndXpm)
{
    ExpectBounded({
        {"BMP claiming 100000 x 100000", [] { return Bmp(100000, 100000, 24, 0, {}, QByteArray(64, '\0')); }, TooBig},
        {"BMP of 4096 x 4096 at 24 bits", [] { return Bmp(4096, 4096, 24, 0, {}, QByteArray(4096 * 4096 * 3, '\0')); }, {}},
        {"BMP of 4096 x 4096 in RLE8, only its end mark",
         [] { return Bmp(4096, 4096, 8, 1, Le32(0x00FF0000), QByteArray("\0\1", 2)); },
         {}},
        {"JPEG of 64 MB of comments", [] { return Jpeg(Repeated(Segment(0xFE, QByteArray(65533, 'x')), 63 << 20)); }, {}},
        {"JPEG of 64 MB of Exif and ICC segments",
         [] {
             return Jpeg(Repeated(Segment(0xE1, "Exif" + QByteArray(2, '\0') + QByteArray(65527, 'x'))
                                      + Segment(0xE2, "ICC_PROFILE" + QByteArray(1, '\0') + "\x01\x01" + QByteArray(65519, 'x')),
                                  63 << 20));
         },
         {}},
        {"JPEG, progressive CMYK of 4096 x 4096", ProgressiveCmyk, {}},
        {"XPM of 4 million colours", [] { return Xpm(4'000'000); }, TooBig},
        {"XPM claiming 30000 x 30000",
         [] { return QByteArray("/* XPM */\nstatic char *x[] = {\n\"30000 30000 1 1\",\n\"a c #ff0000\",\n\"a\"};\n"); }, TooBig},
    });
}

// Formats of the optional plugins, refused before any plugin sees them
// whether it is installed or not, and PBM, PGM, PPM and XBM claiming sizes
// whose pictures Qt would allocate before reading a pixel.
TEST(PictureMemory, OtherFormatsAndTextHeaders)
{
    std::vector<Case> cases;
    for (const foreign::Maker& m : foreign::All)
        cases.push_back({m.format, [m] { return m.make(16000, 16000); }, Unknown});
    const std::vector<Case> ours = {
        {"PPM claiming 30000 x 30000", [] { return QByteArray("P6\n30000 30000\n255\n\xff\x01\x02"); }, TooBig},
        {"PGM claiming 30000 x 30000 at 16 bits", [] { return QByteArray("P5 30000 30000 65535\n\x01\x02"); }, TooBig},
        {"PBM of 4096 x 4096, text, only its header", [] { return QByteArray("P1\n4096 4096\n"); }, Damaged},
        {"XBM claiming 32767 x 32767",
         [] { return QByteArray("#define x_width 32767\n#define x_height 32767\nstatic char x_bits[] = {\n0x00 };\n"); }, TooBig},
        {"XBM of 4096 x 4096, one byte of pixels",
         [] { return QByteArray("#define x_width 4096\n#define x_height 4096\nstatic char x_bits[] = {\n0x01 };\n"); },
         {}},
    };
    cases.insert(cases.end(), ours.begin(), ours.end());
    ExpectBounded(cases);
}

} // namespace
