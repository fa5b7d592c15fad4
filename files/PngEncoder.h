#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// PNG files from the system's libpng, as small as optimisers make them and
// without loss: every form the pixels can take without loss (palettes in two
// orders, grey, grey and alpha, RGB or RGBA, grey or RGB with one
// transparent colour) is tried with several row
// filters and zlib strategies, and the smallest file kept. Only IHDR, PLTE,
// tRNS, IDAT and IEND are written, so the same pixels give the same bytes on
// the same libraries.

enum class PngColours {
    Smallest, // whichever lossless form of the pixels makes the smallest file
    Rgba,     // always 8-bit RGBA: the only form Windows reads inside an icon
};

// The row filter of every row, or libpng's choice among all five row by row.
enum class PngFilter { None, Sub, Up, Paeth, Adaptive };
enum class PngStrategy { Default, Filtered, Rle, HuffmanOnly };

struct PngEncoding {
    QByteArray bytes;   // empty when libpng refused the image
    int colourType = 0; // as the header has it: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int bitDepth = 0;
    int paletteSize = 0;     // palette entries, transparent ones first
    int transparentSize = 0; // entries of a palette's tRNS chunk
    bool keyed = false;      // grey or RGB, its one transparent colour in tRNS
    PngFilter filter = PngFilter::None;
    PngStrategy strategy = PngStrategy::Default;
};

// Every pixel of the image (any format; non-premultiplied ARGB32 is what it
// keeps exactly, colour under full transparency included). The trials run
// on up to `threads` threads at once, the calling one among them (0: one for
// each core); the bytes are the same whatever their number.
PngEncoding EncodePng(const QImage& image, PngColours colours = PngColours::Smallest, int threads = 0);
// The same for several pictures at once, their trials sharing the threads:
// each the very bytes EncodePng gives it.
struct PngPicture {
    QImage image;
    PngColours colours = PngColours::Smallest;
};
std::vector<PngEncoding> EncodePngs(const std::vector<PngPicture>& pictures, int threads = 0);
