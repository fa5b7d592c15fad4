#pragma once

// What every format's own reading of a header shares: the plan it hands the
// decoder, the size cap, and readers of the raw fields.
#include "ByteRanges.h"
#include "FileResult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>
#include <functional>
#include <vector>

// Far beyond any picture worth opening into a 32 × 32 icon, and small enough
// that no header, however it lies, makes a decoder allocate much.
constexpr qint64 MaxPixels = 4096 * 4096;

inline bool Fits(qint64 width, qint64 height) { return width <= MaxPixels && height <= MaxPixels && width * height <= MaxPixels; }

// Bytes a row of a bitmap takes, padded to 32 bits.
inline qint64 RowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

// Readers of the raw fields; callers check the bounds first. (With the
// sanitizers on, GCC sees the empty array's one-byte buffer behind every
// QByteArray and warns of reads that the callers' checks never let happen.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
inline quint8 U8(const QByteArray& b, qint64 at) { return static_cast<quint8>(b[at]); }
inline quint16 Le16(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint16>(b.constData() + at); }
inline quint32 Le32(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
inline quint16 Be16(const QByteArray& b, qint64 at) { return qFromBigEndian<quint16>(b.constData() + at); }
inline quint32 Be32(const QByteArray& b, qint64 at) { return qFromBigEndian<quint32>(b.constData() + at); }
#pragma GCC diagnostic pop

// What our own reading of the header says, before the decoder runs.
struct Plan {
    FileFault fault = FileFault::None;
    // When known, the size the decoder must produce.
    QSize size;
    // BMP: decode into an image filled beforehand (of the format Qt will
    // use, or it makes its own), since the decoder leaves unwritten whatever
    // an RLE stream skips.
    bool prefill = false;
    QImage::Format fill = QImage::Format_Invalid;
    bool everyPixelWritten = true;
    // When set, our own code reads the pixels, and Qt's reader none.
    std::function<FileResult(QImage* picture)> decode;
    // When not empty, the decoder reads only these parts of the bytes, in
    // order, as a file of this format.
    std::vector<Range> parts;
    QByteArray format;
};

inline Plan Refuse(FileFault why)
{
    Plan plan;
    plan.fault = why;
    return plan;
}

// Leaves the plan to read only the parts kept, unless they are the whole.
inline void KeepParts(Plan* plan, std::vector<Range> parts, qint64 whole, const char* format)
{
    if (parts.size() == 1 && parts[0].at == 0 && parts[0].length == whole)
        return;
    plan->parts = std::move(parts);
    plan->format = format;
}
