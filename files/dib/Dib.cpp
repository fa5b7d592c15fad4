#include "Dib.h"

#include "BoundedDecode.h"
#include "DibLayout.h"
#include "Format.h"
#include "Jpeg.h"
#include "Png.h"

#include <limits>

namespace {

using Coding = DibLayout::Coding;

bool Embeds(const DibLayout& l) { return l.coding == Coding::Png || l.coding == Coding::Jpeg; }

// A PNG or JPEG inside, read as a file of its own under the loader's
// checks, and of the size the header gives.
FileResult DecodeEmbedded(const QByteArray& b, const DibLayout& l, QImage* picture)
{
    const QByteArray inner = b.mid(l.pixels, l.end - l.pixels);
    const bool png = l.coding == Coding::Png;
    if (png ? !IsPng(inner) : !IsJpeg(inner))
        return FileFault::Damaged;
    Plan plan = png ? LookAtPng(inner) : LookAtJpeg(inner);
    if (plan.fault != FileFault::None)
        return plan.fault;
    plan.size = QSize(int(l.width), int(l.height));
    return DecodePlanned(inner, plan, png ? "png" : "jpeg", picture);
}

// Where the AND mask's bit is 1 the pixel is transparent: where its colour
// is not black, Windows inverts the screen under it, which no picture can
// hold. Elsewhere it is opaque.
void ApplyMask(const QByteArray& b, const DibLayout& l, QImage& picture)
{
    const qint64 bytes = RowBytes(l.width, 1);
    const auto* data = reinterpret_cast<const uchar*>(b.constData()) + l.mask;
    for (qint64 y = 0; y < l.height; ++y) {
        const uchar* mask = data + y * bytes;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(int(l.PictureRow(y))));
        for (qint64 x = 0; x < l.width; ++x)
            out[x] = (mask[x / 8] >> (7 - x % 8) & 1) ? 0 : out[x] | 0xFF000000u;
    }
}

} // namespace

DibHeader LookAtDib(const QByteArray& b, const DibPlace& place)
{
    const DibLayout l = ReadLayout(b, place);
    DibHeader header;
    header.fault = l.fault;
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (l.width > 0 && l.height > 0 && l.width <= most && l.height <= most)
        header.size = QSize(int(l.width), int(l.height));
    header.bits = l.bits;
    header.embedded = l.fault == FileFault::None && Embeds(l);
    return header;
}

FileResult DecodeDib(const QByteArray& b, const DibPlace& place, QImage* picture)
{
    const DibLayout l = ReadLayout(b, place);
    if (l.fault != FileFault::None)
        return l.fault;
    if (Embeds(l))
        return DecodeEmbedded(b, l, picture);
    QImage image(int(l.width), int(l.height), QImage::Format_ARGB32);
    if (image.isNull())
        return FileFault::TooBig;
    bool alphaUsed = false;
    if (l.coding == Coding::Rle8 || l.coding == Coding::Rle4 || l.coding == Coding::Rle24) {
        // What a stream skips is palette index 0, as a reader decoding into
        // a fresh indexed picture leaves it and as this open always gave it
        // (bmpsuite names it beside transparent and black), and black in
        // RLE24: on every run the same.
        image.fill(l.coding == Coding::Rle24 ? 0xFF000000u : l.palette[0]);
        qint64 streamEnd = 0;
        if (!WalkRle(b, l, &image, &streamEnd))
            return FileFault::Damaged;
    } else {
        alphaUsed = DecodeRows(b, l, image);
    }
    // An alpha mask is taken as it is in a file; the fourth byte of 32 bits
    // only where some pixel's is not 0, as readers take it, and in an icon
    // either only so, as Windows reads an icon, else its AND mask decides.
    const bool icon = l.holder == DibPlace::Holder::IconEntry;
    const bool ownAlpha = icon ? l.HasAlpha() && alphaUsed : l.masks[3] != 0 || alphaUsed;
    if (icon && !ownAlpha) {
        ApplyMask(b, l, image);
    } else if (!ownAlpha && l.alphaIfAny) {
        for (int y = 0; y < image.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out[x] |= 0xFF000000u;
        }
    }
    *picture = image;
    return {};
}
