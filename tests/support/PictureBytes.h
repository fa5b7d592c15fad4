#pragma once

// Picture files built byte by byte, good and bad, for the loader's tests and
// for the fuzz corpus. Pictures are given as PixelText rows.
#include "ByteFields.h"
#include "PixelText.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Rows = std::vector<std::string>;

inline const Rows Six = {"r.g#b", "yy..r", "#bgr."};
inline const Rows Two = {"#.#..", ".##.#"};

// Each user of this header says what a picture Qt cannot encode means to it.
void EncodingFailed(const char* format);

inline QByteArray Patched(QByteArray bytes, int at, const QByteArray& field)
{
    bytes.replace(at, field.size(), field);
    return bytes;
}

inline QRgb Rgb(char ch) { return ToQRgb(ColourOfChar(ch)); }

inline QImage ImageOf(const Rows& rows)
{
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Rgb(rows[y][x]));
    return image;
}

inline QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        EncodingFailed(format);
    return bytes;
}

inline Rows Solid(int size, char ch) { return Rows(size, std::string(size, ch)); }

// Rows as BMP pixel data, bottom row first unless top-down, each row padded to
// four bytes; value gives a pixel's bits (an index, or the colour packed).
inline QByteArray Pack(const Rows& rows, int bits, const std::function<quint32(char)>& value, bool topDown = false)
{
    QByteArray out;
    const int h = int(rows.size());
    for (int i = 0; i < h; ++i) {
        const std::string& row = rows[topDown ? i : h - 1 - i];
        QByteArray line;
        quint32 pending = 0;
        int used = 0;
        for (char ch : row) {
            if (bits >= 8) {
                for (int k = 0; k < bits / 8; ++k)
                    line += char(value(ch) >> (8 * k));
                continue;
            }
            pending = pending << bits | value(ch);
            if ((used += bits) == 8) {
                line += char(pending);
                pending = used = 0;
            }
        }
        if (used)
            line += char(pending << (8 - used));
        while (line.size() % 4)
            line += '\0';
        out += line;
    }
    return out;
}

// RLE8 or RLE4 in runs of one colour, each row ended, the last by the end mark.
inline QByteArray Rle(const Rows& rows, const std::string& palette, bool four)
{
    QByteArray out;
    for (int y = int(rows.size()) - 1; y >= 0; --y) {
        const std::string& row = rows[y];
        for (std::size_t i = 0, j; i < row.size(); i = j) {
            for (j = i; j < row.size() && row[j] == row[i]; ++j) { }
            const int index = int(palette.find(row[i]));
            out += char(j - i);
            out += char(four ? index << 4 | index : index);
        }
        out += y > 0 ? QByteArray("\0\0", 2) : QByteArray("\0\1", 2);
    }
    return out;
}

inline std::function<quint32(char)> IndexIn(const std::string& palette)
{
    return [palette](char ch) { return quint32(palette.find(ch)); };
}

inline quint32 Bgr(char ch) { return Rgb(ch) & 0xFFFFFF; }

// A BMP written field by field, so that every header, depth and compression
// Qt reads, and every way of breaking one, can be made.
struct Bmp {
    qint32 width = 5;
    qint32 height = 3;
    quint16 bits = 24;
    quint32 compression = 0;
    quint32 infoSize = 40;
    quint16 planes = 1;
    std::string palette;
    std::optional<quint32> coloursUsed;
    std::vector<quint32> masks;
    QByteArray pixels;
    std::optional<quint32> dataOffset;

    QByteArray Bytes() const
    {
        QByteArray info;
        if (infoSize == 12) {
            info = Le32(12) + Le16(width) + Le16(height) + Le16(planes) + Le16(bits);
        } else {
            info = Le32(infoSize) + Le32(width) + Le32(height) + Le16(planes) + Le16(bits) + Le32(compression)
                + Le32(pixels.size()) + Le32(3780) + Le32(3780) + Le32(coloursUsed.value_or(palette.size())) + Le32(0);
            // Inside a V4 or V5 header, or just after a 40-byte one.
            for (quint32 mask : masks)
                info += Le32(mask);
        }
        if (info.size() < int(infoSize))
            info += QByteArray(int(infoSize) - info.size(), '\0');
        for (char ch : palette) {
            const QRgb c = Rgb(ch);
            info += char(qBlue(c));
            info += char(qGreen(c));
            info += char(qRed(c));
            if (infoSize != 12)
                info += '\0';
        }
        // An OS/2 header has no colour count: the palette is always full.
        if (infoSize == 12)
            info += QByteArray(3 * ((1 << bits) - int(palette.size())), '\0');
        const quint32 offset = 14 + info.size();
        return "BM" + Le32(offset + pixels.size()) + Le32(0) + Le32(dataOffset.value_or(offset)) + info + pixels;
    }
};

// A device-independent bitmap of any header, field by field: 12 bytes the
// core header, 40, 52, 56, 108 and 124 Windows' versions, any other from 16
// to 64 OS/2 2.x's, its fields written as far as it goes. As a BMP file its
// palette holds the colours given and its pixel data follows them; as an
// icon's entry its height counts the AND mask's rows too, and its palette
// is as long as the header says (past 8 bits, the colours given).
struct Dib {
    quint32 headerSize = 40;
    qint32 width = 1;
    qint32 height = 1;
    quint16 planes = 1;
    quint16 bits = 24;
    quint32 compression = 0;
    std::optional<quint32> coloursUsed; // the palette's size unless given
    std::optional<quint32> imageSize;   // the pixel data's unless given
    std::vector<QRgb> palette;
    // Red, green, blue and alpha: in a Windows header from 52 bytes on
    // (alpha from 56 on), after the header for the rest.
    std::vector<quint32> masks;
    QByteArray pixels;

    bool Windows() const
    {
        return headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124;
    }

    QByteArray Head(qint32 rows, std::size_t colours) const
    {
        QByteArray h;
        if (headerSize == 12) {
            h = Le32(12) + Le16(quint16(width)) + Le16(quint16(rows)) + Le16(planes) + Le16(bits);
        } else {
            h = Le32(headerSize) + Le32(quint32(width)) + Le32(quint32(rows)) + Le16(planes) + Le16(bits) + Le32(compression)
                + Le32(imageSize.value_or(quint32(pixels.size()))) + Le32(3780) + Le32(3780)
                + Le32(coloursUsed.value_or(quint32(palette.size()))) + Le32(0);
            h = h.left(int(headerSize));
        }
        QByteArray after;
        for (std::size_t i = 0; i < masks.size(); ++i) {
            const bool inHeader = Windows() && 40 + 4 * (i + 1) <= headerSize;
            (inHeader ? h : after) += Le32(masks[i]);
        }
        h += QByteArray(int(headerSize) - std::min<int>(int(headerSize), h.size()), '\0') + after;
        for (std::size_t i = 0; i < colours; ++i) {
            const QRgb c = i < palette.size() ? palette[i] : 0;
            h += char(qBlue(c));
            h += char(qGreen(c));
            h += char(qRed(c));
            if (headerSize != 12)
                h += '\0';
        }
        return h;
    }

    QByteArray File() const
    {
        const QByteArray head = Head(height, palette.size());
        const quint32 offset = 14 + quint32(head.size());
        return "BM" + Le32(offset + quint32(pixels.size())) + Le32(0) + Le32(offset) + head + pixels;
    }

    // With the AND mask given, or one of zeros, every pixel opaque.
    QByteArray Entry(std::optional<QByteArray> andMask = std::nullopt) const
    {
        // As many colours as the header counts: none counted, all the depth
        // indexes. At other depths the table given, as a writer left it.
        const quint32 counted = headerSize >= 36 ? coloursUsed.value_or(quint32(palette.size())) : 0;
        std::size_t colours = palette.size();
        if (bits <= 8 && compression <= 2)
            colours = headerSize == 12 || counted == 0 ? std::size_t(1) << bits : std::min<std::size_t>(counted, 256);
        const int rows = std::abs(height);
        return Head(2 * height, colours) + pixels + andMask.value_or(QByteArray(int((width + 31) / 32 * 4 * rows), '\0'));
    }
};

inline const std::string SixColours = ".#rgby";

inline Bmp Bmp24(const Rows& rows = Six)
{
    Bmp b;
    b.width = int(rows[0].size());
    b.height = int(rows.size());
    b.pixels = Pack(rows, 24, Bgr);
    return b;
}

inline Bmp Bmp8(const Rows& rows = Six)
{
    Bmp b = Bmp24(rows);
    b.bits = 8;
    b.palette = SixColours;
    b.pixels = Pack(rows, 8, IndexIn(SixColours));
    return b;
}

inline Bmp Rle8(const Rows& rows = Six)
{
    Bmp b = Bmp8(rows);
    b.compression = 1;
    b.pixels = Rle(rows, SixColours, false);
    return b;
}

// An RLE8 stream with a jump, an early end of line, an absolute run and an
// early end mark: the pixels it skips take colour 0 of the palette, 'y',
// so that it reads as "gbgy", "ryby".
inline Bmp Rle8Skipping()
{
    Bmp b = Bmp8({"gbgy", "ryby"});
    b.palette = "yrgb";
    b.compression = 1;
    b.pixels = QByteArray("\1\1\0\2\1\0\1\3\0\0"
                          "\0\3\2\3\2\0\0\1",
                          18);
    return b;
}

// One solid square of an icon, as a PNG or as a BMP without its file header
// (colour bits, then the AND mask, all opaque).
// 16 bits a pixel: 5-5-5 as plain RGB, and 5-6-5 through bit fields.
inline Bmp Bmp16Rgb555(const Rows& rows = Six)
{
    Bmp bmp = Bmp24(rows);
    bmp.bits = 16;
    bmp.pixels = Pack(rows, 16, [](char ch) {
        const QRgb c = Rgb(ch);
        return quint32(qRed(c) >> 3 << 10 | qGreen(c) >> 3 << 5 | qBlue(c) >> 3);
    });
    return bmp;
}

inline Bmp Bmp16Rgb565(const Rows& rows = Six)
{
    Bmp bmp = Bmp16Rgb555(rows);
    bmp.compression = 3;
    bmp.masks = {0xF800, 0x07E0, 0x001F};
    bmp.pixels = Pack(rows, 16, [](char ch) {
        const QRgb c = Rgb(ch);
        return quint32(qRed(c) >> 3 << 11 | qGreen(c) >> 2 << 5 | qBlue(c) >> 3);
    });
    return bmp;
}

inline QByteArray PngEntry(int size, char ch) { return Encoded(ImageOf(Solid(size, ch)), "png"); }

inline QByteArray DibEntry(int size, int bits, char ch, int alpha = 255)
{
    QByteArray b = Le32(40) + Le32(size) + Le32(2 * size) + Le16(1) + Le16(bits) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0)
        + Le32(0);
    std::function<quint32(char)> value = [alpha](char c) { return quint32(alpha) << 24 | Bgr(c); };
    if (bits <= 8) {
        for (int i = 0; i < 1 << bits; ++i)
            b += i == 1 ? Le32(Bgr(ch)) : Le32(0);
        value = [](char) { return 1u; };
    }
    const Rows rows = Solid(size, ch);
    b += Pack(rows, bits, value);
    b += Pack(rows, 1, [](char) { return 0u; });
    return b;
}

// A bitmap entry of an icon of any depth, field by field: value gives each
// pixel's bits (a palette index, or the colour as the file holds it: BGR, or
// BGRA packed as 0xAARRGGBB), the AND mask marks with 'x' what it masks,
// both as rows top first, and the palette's colours are counted in the header.
inline QByteArray DibOf(const Rows& rows, int bits, const std::function<quint32(char)>& value, const Rows& mask,
                        const std::vector<QRgb>& palette = {})
{
    const int width = int(rows[0].size()), height = int(rows.size());
    QByteArray b = Le32(40) + Le32(width) + Le32(2 * height) + Le16(1) + Le16(bits) + Le32(0) + Le32(0) + Le32(0) + Le32(0)
        + Le32(quint32(palette.size())) + Le32(0);
    for (const QRgb c : palette)
        b += Le32(c & 0xFFFFFF);
    b += Pack(rows, bits, value);
    b += Pack(mask, 1, [](char ch) { return ch == 'x' ? 1u : 0u; });
    return b;
}

struct IcoImage {
    int size;
    int bits;
    QByteArray payload;
};

inline QByteArray Ico(const std::vector<IcoImage>& images)
{
    QByteArray head = Le16(0) + Le16(1) + Le16(quint16(images.size())), body;
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const IcoImage& i : images) {
        head += char(i.size >= 256 ? 0 : i.size);
        head += char(i.size >= 256 ? 0 : i.size);
        head += QByteArray(2, '\0') + Le16(1) + Le16(i.bits) + Le32(i.payload.size()) + Le32(offset);
        offset += i.payload.size();
        body += i.payload;
    }
    return head + body;
}

// The same directory as a cursor's, its hot spots at (1, 0) where an icon has
// its planes and depth.
inline QByteArray Cur(const std::vector<IcoImage>& images)
{
    QByteArray cur = Patched(Ico(images), 2, Le16(2));
    for (std::size_t i = 0; i < images.size(); ++i)
        cur = Patched(cur, 6 + 16 * int(i) + 4, Le16(1) + Le16(0));
    return cur;
}

// One channel in Apple's PackBits: runs of 3 to 130 of a byte as n − 125
// and the byte, the rest as n − 1 and n bytes as they are, n up to 128.
inline QByteArray PackBits(const QByteArray& raw)
{
    QByteArray packed;
    for (qsizetype i = 0; i < raw.size();) {
        qsizetype run = 1;
        while (i + run < raw.size() && run < 130 && raw[i + run] == raw[i])
            ++run;
        if (run >= 3) {
            packed += char(run + 125);
            packed += raw[i];
            i += run;
            continue;
        }
        const qsizetype start = i;
        while (i < raw.size() && i - start < 128 && !(i + 2 < raw.size() && raw[i] == raw[i + 1] && raw[i] == raw[i + 2]))
            ++i;
        packed += char(i - start - 1);
        packed += raw.mid(start, i - start);
    }
    return packed;
}

// One channel of an image's pixels, row by row: 24 alpha, 16 red, 8 green, 0 blue.
inline QByteArray Plane(const QImage& image, int shift)
{
    QByteArray plane;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            plane += char(image.pixel(x, y) >> shift & 0xFF);
    return plane;
}

// Red, green and blue, each packed alone, as Apple's 24-bit elements hold them.
inline QByteArray PackedRgb(const QImage& image)
{
    return PackBits(Plane(image, 16)) + PackBits(Plane(image, 8)) + PackBits(Plane(image, 0));
}

// An ARGB element's data: "ARGB", then alpha, red, green and blue packed.
inline QByteArray PackedArgb(const QImage& image) { return "ARGB" + PackBits(Plane(image, 24)) + PackedRgb(image); }

// A GIF of one picture at (0, 0), its first colour red, the second blue.
inline QByteArray Gif(int screenWidth, int screenHeight, bool withPicture = true)
{
    QByteArray b = "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + QByteArray("\x80\0\0\xff\0\0\0\0\xff", 9);
    if (withPicture)
        b += "\x2c" + Le16(0) + Le16(0) + Le16(1) + Le16(1) + QByteArray("\0\x02\x02\x44\x01\0", 6);
    return b + "\x3b";
}

// Colour indexes as GIF image data of 2-bit codes: a clear code before
// every pair keeps the code width at three bits, so no table is needed.
inline QByteArray GifData(const std::vector<int>& indexes)
{
    std::vector<int> codes;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(indexes[i]);
    }
    codes.push_back(5);
    QByteArray packed;
    quint32 pending = 0;
    int bits = 0;
    for (const int code : codes) {
        pending |= quint32(code) << bits;
        for (bits += 3; bits >= 8; bits -= 8, pending >>= 8)
            packed += char(pending & 0xFF);
    }
    if (bits)
        packed += char(pending);
    QByteArray out(1, '\2');
    for (int at = 0; at < packed.size(); at += 255)
        out += char(std::min<int>(255, packed.size() - at)) + packed.mid(at, 255);
    return out + '\0';
}

// A GIF of a four-colour picture (red, green, blue, white), with a
// transparent colour, interlaced or with a second frame if asked.
inline QByteArray Gif4(int size, bool interlaced, bool twoFrames, int transparent = 3)
{
    std::vector<int> indexes;
    for (int i = 0; i < size * size; ++i)
        indexes.push_back((i / size + i % size) % 4);
    const QByteArray palette("\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff", 12);
    QByteArray b = "GIF89a" + Le16(size) + Le16(size) + QByteArray("\x81\0\0", 3) + palette;
    // A graphic control block: which colour is transparent.
    const QByteArray control = QByteArray("\x21\xf9\x04\x01\x0a\0", 6) + char(transparent) + '\0';
    b += control + "\x2c" + Le16(0) + Le16(0) + Le16(size) + Le16(size) + char(interlaced ? 0x40 : 0) + GifData(indexes);
    if (twoFrames) {
        // The second frame has a colour table of its own.
        b += control + "\x2c" + Le16(1) + Le16(1) + Le16(2) + Le16(2) + char(0x81) + palette + GifData({3, 2, 1, 0});
    }
    return b + "\x3b";
}
