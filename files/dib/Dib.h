#pragma once

// The device-independent bitmap, the one picture format behind a BMP file's
// 14-byte header and inside an icon's bitmap entry, read by our own code for
// both: every header Windows and OS/2 wrote (the header's size tells which),
// every depth, bit fields, run lengths, and a PNG or JPEG inside, each
// exactly as the header says and bounded as every reader here is.
#include "FileResult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Where a bitmap lies and what holds it.
struct DibPlace {
    enum class Holder {
        // A BMP file: its pixel data where the file header says.
        File,
        // An icon's entry: its header's height counts the colour rows and
        // the AND mask's, which follow the colours.
        IconEntry,
    };
    Holder holder = Holder::File;
    // The bitmap's header, and the end of the bytes it may take.
    qint64 at = 0;
    qint64 end = 0;
    // A BMP file's offset of its pixel data; one inside the headers is ignored.
    qint64 pixelsAt = 0;
    // An icon directory's bit count, for an uncompressed header that gives none.
    int bits = 0;
};

// What the header says, and whether the bitmap decodes.
struct DibHeader {
    // None when DecodeDib will give the picture (for a PNG or JPEG inside,
    // when that picture's own reader does); else why not.
    FileFault fault = FileFault::Damaged;
    // Its size in pixels and its bits a pixel, where the header gives them;
    // an empty size where it does not.
    QSize size;
    int bits = 0;
    // A PNG or JPEG inside, whose data only its decoder checks.
    bool embedded = false;
};

// The header read and every byte the decode takes checked to be there,
// without decoding a pixel.
DibHeader LookAtDib(const QByteArray& bytes, const DibPlace& place);

// The picture, non-premultiplied ARGB32 at its own size: opaque unless its
// bit fields have an alpha mask, or, of 32 bits without them, some pixel's
// fourth byte is not 0. An icon's entry with no alpha of its own (every
// alpha 0, or none) is opaque where its AND mask is 0 and transparent where
// it is 1.
FileResult DecodeDib(const QByteArray& bytes, const DibPlace& place, QImage* picture);
