#pragma once

// Small files of the picture formats the loader does not read, as Qt's
// optional image plugins would: each of the given size, grey or black and
// white, with its pixels when the size is small; with a huge size only the
// header and a few bytes, a lie about what follows.
#include "ByteFields.h"

#include <QByteArray>
#include <functional>
#include <vector>

namespace foreign {

inline QByteArray Pixels(quint32 height, quint32 bytesPerRow)
{
    const qint64 all = qint64(bytesPerRow) * height;
    return QByteArray(all <= 4096 ? int(all) : 16, '\x55');
}

// Little-endian, uncompressed, 8-bit grey, one strip.
inline QByteArray Tiff(quint32 width, quint32 height)
{
    struct Entry {
        quint16 tag, type;
        quint32 value;
    };
    constexpr quint16 Short = 3, Long = 4;
    const std::vector<Entry> entries = {{256, Long, width}, {257, Long, height}, {258, Short, 8},
                                        {259, Short, 1},    {262, Short, 1},     {273, Long, 8 + 2 + 9 * 12 + 4},
                                        {277, Short, 1},    {278, Long, height}, {279, Long, width * height}};
    QByteArray b = QByteArray("II*\0", 4) + Le32(8) + Le16(quint16(entries.size()));
    for (const Entry& e : entries)
        b += Le16(e.tag) + Le16(e.type) + Le32(1) + (e.type == Short ? Le16(quint16(e.value)) + Le16(0) : Le32(e.value));
    return b + Le32(0) + Pixels(height, width);
}

// A MNG of one embedded PNG of 8-bit grey.
inline QByteArray Mng(quint32 width, quint32 height)
{
    const QByteArray header = Be32(width) + Be32(height) + Be32(1) + Be32(1) + Be32(1) + Be32(1) + Be32(1);
    const QByteArray ihdr = Be32(width) + Be32(height) + QByteArray("\x08\0\0\0\0", 5);
    const quint32 row = width + 1;
    const qint64 raw = qint64(row) * height;
    const QByteArray idat = qCompress(QByteArray(raw <= 4096 ? int(raw) : int(row), '\0')).mid(4);
    return "\x8aMNG\r\n\x1a\n" + Chunk("MHDR", header) + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) + Chunk("IEND", {})
        + Chunk("MEND", {});
}

// Uncompressed true colour, 24 bits, top to bottom, with the footer of a
// TGA 2.0 file, without which Qt reads none.
inline QByteArray Tga(quint16 width, quint16 height)
{
    return QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0", 12) + Le16(width) + Le16(height) + QByteArray("\x18\x20", 2)
        + Pixels(height, quint32(width) * 3) + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18);
}

// A WBMP's numbers: seven bits a byte, the high bit set on all but the last.
inline QByteArray Multibyte(quint32 v)
{
    QByteArray b(1, char(v & 0x7F));
    for (v >>= 7; v; v >>= 7)
        b.prepend(char(0x80 | (v & 0x7F)));
    return b;
}

inline QByteArray Wbmp(quint32 width, quint32 height)
{
    return QByteArray(2, '\0') + Multibyte(width) + Multibyte(height) + Pixels(height, (width + 7) / 8);
}

// A lossless WebP's header: its canvas, then the image's own size; the
// pixels are left out.
inline QByteArray WebP(quint32 width, quint32 height)
{
    const auto le24 = [](quint32 v) { return Le32(v).left(3); };
    const QByteArray vp8x = QByteArray("VP8X") + Le32(10) + Le32(0) + le24(width - 1) + le24(height - 1);
    const QByteArray vp8l = QByteArray("VP8L") + Le32(5) + '\x2f' + Le32((width - 1) | (height - 1) << 14);
    const QByteArray body = "WEBP" + vp8x + vp8l + '\0';
    return "RIFF" + Le32(quint32(body.size())) + body;
}

struct Maker {
    const char* format; // Qt's name of it
    std::function<QByteArray(quint32, quint32)> make;
};

inline const std::vector<Maker> All = {
    {"tiff", Tiff}, {"webp", WebP}, {"tga", [](quint32 w, quint32 h) { return Tga(quint16(w), quint16(h)); }},
    {"wbmp", Wbmp}, {"mng", Mng},
};

} // namespace foreign
