/*
 * Turns uncompressed bitmap rows into 32-bit pixels and tells whether any has alpha. DecodeRows
 * chooses a path by depth and masks, and each path runs through EachRow, which matches the file's
 * rows to the picture's. AnyAlpha answers the alpha question alone, without a picture. The layout
 * must have been checked against the bytes beforehand, as rows are read without bounds tests.
 */
#include "DibLayout.h"

#include "Format.h"

#include <QtEndian>
#include <bit>

namespace {

// A channel of bit fields widened to 8 bits by scaling, v · 255 / (2ⁿ − 1)
// rounded, as careful readers widen one: 31 of 5 bits is 255, where a shift
// gives 248, and one bit of alpha is 0 or 255.
class Channel {
public:
    // An empty mask gets a shift of 0, since countr_zero would give 32, too far for a 32-bit
    // value.
    explicit Channel(quint32 mask)
        : mask_(mask)
        , shift_(mask ? std::countr_zero(mask) : 0)
        , most_(mask >> shift_)
    {
        // Masks of up to 8 bits are looked up; wider ones are scaled at each call.
        if (most_ < table_.size())
            for (quint32 v = 0; v <= most_; ++v)
                table_[v] = Scaled(v);
    }

    int operator()(quint32 pixel) const
    {
        const quint32 v = (pixel & mask_) >> shift_;
        return most_ < table_.size() ? table_[v] : Scaled(v);
    }

private:
    // Adding most_ rounds to the nearest: 16 of 5 bits is (8160 + 31) / 62 = 132. The 64-bit value
    // keeps wide masks from overflowing.
    quint8 Scaled(quint64 v) const { return most_ ? quint8((2 * v * 255 + most_) / (2 * quint64(most_))) : 0; }

    quint32 mask_;
    int shift_;
    quint32 most_;
    std::array<quint8, 256> table_{};
};

// Each of the file's rows, first to last, and the picture's row it is.
template <typename Row>
void EachRow(const QByteArray& b, const DibLayout& l, QImage& picture, Row row)
{
    const qint64 bytes = RowBytes(l.width, l.bits);
    const auto* data = reinterpret_cast<const uchar*>(b.constData()) + l.pixels;
    for (qint64 y = 0; y < l.height; ++y)
        row(data + y * bytes, reinterpret_cast<QRgb*>(picture.scanLine(int(l.PictureRow(y)))));
}

quint32 PixelAt(const uchar* row, qint64 x, int bits)
{
    return bits == 16 ? qFromLittleEndian<quint16>(row + 2 * x) : qFromLittleEndian<quint32>(row + 4 * x);
}

} // namespace

bool AnyAlpha(const QByteArray& b, const DibLayout& l)
{
    if (l.coding != DibLayout::Coding::Rgb && l.coding != DibLayout::Coding::BitFields)
        return false;
    const quint32 alpha = l.alphaIfAny ? 0xFF000000u : l.masks[3];
    const qint64 bytes = RowBytes(l.width, l.bits);
    const auto* data = reinterpret_cast<const uchar*>(b.constData()) + l.pixels;
    for (qint64 y = 0; y < l.height; ++y)
        for (qint64 x = 0; x < l.width; ++x)
            if (PixelAt(data + y * bytes, x, l.bits) & alpha)
                return true;
    return false;
}

bool DecodeRows(const QByteArray& b, const DibLayout& l, QImage& picture)
{
    const int width = int(l.width);
    if (l.bits <= 8) {
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 takes byte 1 shifted by 0,
        // its low half.
        const int bits = l.bits, perByte = 8 / bits, low = (1 << bits) - 1;
        EachRow(b, l, picture, [&](const uchar* row, QRgb* out) {
            for (int x = 0; x < width; ++x)
                out[x] = l.palette[std::size_t(row[x / perByte] >> (8 - bits - x % perByte * bits) & low)];
        });
        return false;
    }
    if (l.bits == 24) {
        EachRow(b, l, picture, [&](const uchar* row, QRgb* out) {
            for (int x = 0; x < width; ++x, row += 3)
                out[x] = qRgb(row[2], row[1], row[0]);
        });
        return false;
    }
    quint32 alphas = 0;
    if (l.alphaIfAny) {
        // Blue, green, red and a fourth byte: ARGB32 as it lies in memory.
        EachRow(b, l, picture, [&](const uchar* row, QRgb* out) {
            for (int x = 0; x < width; ++x) {
                out[x] = qFromLittleEndian<quint32>(row + 4 * x);
                alphas |= out[x];
            }
        });
        // On false, every pixel written has alpha 0, not 255.
        return alphas >> 24 != 0;
    }
    const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]), alpha(l.masks[3]);
    // A Channel without a mask gives 0, which as alpha would be transparent, hence the 255.
    const bool withAlpha = l.masks[3] != 0;
    EachRow(b, l, picture, [&](const uchar* row, QRgb* out) {
        for (int x = 0; x < width; ++x) {
            const quint32 v = PixelAt(row, x, l.bits);
            out[x] = qRgba(red(v), green(v), blue(v), withAlpha ? alpha(v) : 255);
            alphas |= v & l.masks[3];
        }
    });
    // Judged by the raw bits, as in AnyAlpha: a 16-bit alpha of 1 counts, though it scales to 0.
    return alphas != 0;
}
