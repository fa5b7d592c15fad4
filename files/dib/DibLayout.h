#pragma once

// What the decoder's parts share: a bitmap's header read into where each of
// its parts lies and how its pixels are coded, every byte they take checked
// to be there.
#include "Dib.h"

#include <QRgb>
#include <array>

struct DibLayout {
    enum class Coding { Rgb, BitFields, Rle8, Rle4, Rle24, Png, Jpeg };

    FileFault fault = FileFault::Damaged;
    DibPlace::Holder holder = DibPlace::Holder::File;
    // In pixels; the height counts the colour rows only.
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bits = 0;
    Coding coding = Coding::Rgb;
    // Every index a pixel can hold: past the colours the file has, opaque black.
    std::array<QRgb, 256> palette{};
    // Red, green, blue and alpha, each bits in place; 0 for a channel the
    // pixels lack.
    std::array<quint32, 4> masks{};
    // Of 32 bits without bit fields: the fourth byte is alpha only where
    // some pixel's is not 0.
    bool alphaIfAny = false;
    // Where the pixel data starts, and where what the decoder reads of it
    // ends: the rows', or the bound an RLE stream or a picture inside keeps to.
    qint64 pixels = 0;
    qint64 end = 0;
    // An icon's AND mask: where its rows start, and whether all are there.
    qint64 mask = 0;
    bool wholeMask = false;

    bool HasAlpha() const { return masks[3] != 0 || alphaIfAny; }
    // The row of the picture that the file's row y (counted from its first) is.
    qint64 PictureRow(qint64 y) const { return topDown ? y : height - 1 - y; }
};

// The header at place, read and checked; the layout's fault says why it
// cannot be decoded, with as much as could be read.
DibLayout ReadLayout(const QByteArray& bytes, const DibPlace& place);

// Whether a pixel of the uncompressed rows has an alpha other than 0.
bool AnyAlpha(const QByteArray& bytes, const DibLayout& layout);

// The uncompressed rows into the picture, each pixel with the alpha its
// bits give (opaque for pixels without); true when any alpha is not 0.
bool DecodeRows(const QByteArray& bytes, const DibLayout& layout, QImage& picture);

// Walks the RLE stream of the layout within its bound, writing each run
// into picture where one is given. False for damage: a run past its row, a
// jump past the picture, a stream cut short. *streamEnd is where the stream
// stopped.
bool WalkRle(const QByteArray& bytes, const DibLayout& layout, QImage* picture, qint64* streamEnd);
