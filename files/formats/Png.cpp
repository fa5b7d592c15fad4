#include "Png.h"

#include <limits>

bool StartsAsPng(const QByteArray& b, qint64 at, qint64 length)
{
    return length >= PngSignature.size() && QByteArrayView(b.constData() + at, PngSignature.size()) == PngSignature;
}

bool IsPng(const QByteArray& b) { return StartsAsPng(b, 0, b.size()); }

PngHeader ReadPngHeader(const QByteArray& b, qint64 at, qint64 length)
{
    PngHeader header;
    if (length < 33 || Be32(b, at + 8) != 13 || QByteArrayView(b.constData() + at + 12, 4) != "IHDR")
        return header;
    const qint64 width = Be32(b, at + 16), height = Be32(b, at + 20);
    const int depth = U8(b, at + 24), type = U8(b, at + 25);
    const int samples = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    header.bits = depth * samples;
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (width > 0 && height > 0 && width <= most && height <= most)
        header.size = QSize(int(width), int(height));
    if (width > 0 && height > 0)
        header.fault = Fits(width, height) ? FileFault::None : FileFault::TooBig;
    return header;
}

// The PNG in [at, at + bytes) without the chunks that carry only text or
// other data no pixel needs. libpng and Qt keep every one of those in
// memory, libpng inflating each zTXt and iTXt up to 8 MB and Qt copying the
// text again: a file of kilobytes could take gigabytes. And libpng allocates
// a chunk whole, as long as it claims to be, before reading it (only IDAT
// is read as it comes): from a chunk claiming more than the file holds, the
// rest is left out. Whatever else does not parse as chunks stays as it is,
// for the decoder to judge.
std::vector<Range> PngWithoutMetadata(const QByteArray& b, qint64 at, qint64 bytes)
{
    const qint64 end = at + bytes;
    std::vector<Range> parts;
    qint64 from = at;
    const auto leaveOut = [&](qint64 start, qint64 stop) {
        if (start > from)
            parts.push_back({from, start - from});
        from = stop;
    };
    for (qint64 p = at + 8; p + 8 <= end;) {
        const qint64 length = Be32(b, p);
        const qint64 next = p + 12 + length;
        const QByteArrayView type(b.constData() + p + 4, 4);
        // Longer than PNG allows: libpng refuses it before allocating.
        if (length > 0x7FFFFFFF)
            break;
        if (next > end) {
            if (type != "IDAT")
                leaveOut(p, end);
            break;
        }
        if (type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "sPLT" || type == "eXIf" || type == "pCAL"
            || type == "sCAL")
            leaveOut(p, next);
        if (type == "IEND")
            break;
        p = next;
    }
    if (end > from)
        parts.push_back({from, end - from});
    return parts;
}

Plan LookAtPng(const QByteArray& b)
{
    if (b.size() >= 24 && !Fits(Be32(b, 16), Be32(b, 20)))
        return Refuse(FileFault::TooBig);
    Plan plan;
    KeepParts(&plan, PngWithoutMetadata(b, 0, b.size()), b.size(), "png");
    return plan;
}
