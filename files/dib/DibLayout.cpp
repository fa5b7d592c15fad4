#include "DibLayout.h"

#include "Format.h"
#include "Png.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace {

enum class HeaderKind { Core, Os2, Windows };

// The header's version by its size, as readers tell them: 12 the core header
// of OS/2 1.x; 40, 52, 56, 108 and 124 Windows' info header and its
// versions 2 to 5; any other from 16 to 64 OS/2 2.x's, which may stop after
// any of its fields. Others (66, say) are no header at all.
std::optional<HeaderKind> KindOfHeader(qint64 size)
{
    if (size == 12)
        return HeaderKind::Core;
    if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124)
        return HeaderKind::Windows;
    if (size >= 16 && size <= 64)
        return HeaderKind::Os2;
    return std::nullopt;
}

using Coding = DibLayout::Coding;

bool RgbDepth(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// The coding a header's compression names. Compression 3 is OS/2's Huffman
// 1D of one bit, which nothing here decodes, and of 16 or 32 bits read as
// bit fields, as Qt reads such a file; 4 is OS/2's RLE24, and in Windows'
// headers a JPEG, which an OS/2 writer stopping at 40 bytes also gave RLE24:
// told apart by the JPEG's first bytes.
std::optional<Coding> CodingOf(HeaderKind kind, quint32 compression, int bits, bool jpegFollows)
{
    switch (compression) {
    case 0: return RgbDepth(bits) ? std::optional(Coding::Rgb) : std::nullopt;
    case 1: return bits == 8 ? std::optional(Coding::Rle8) : std::nullopt;
    case 2: return bits == 4 ? std::optional(Coding::Rle4) : std::nullopt;
    case 3:
    case 6: return bits == 16 || bits == 32 ? std::optional(Coding::BitFields) : std::nullopt;
    case 4:
        if (kind == HeaderKind::Windows && jpegFollows)
            return Coding::Jpeg;
        return bits == 24 ? std::optional(Coding::Rle24) : std::nullopt;
    case 5: return kind == HeaderKind::Windows ? std::optional(Coding::Png) : std::nullopt;
    default: return std::nullopt;
    }
}

// Masks of bit fields as the format requires them: each one run of bits
// within the pixel, none sharing a bit with another.
bool MasksFit(const std::array<quint32, 4>& masks, int bits)
{
    const quint64 pixel = (quint64(1) << bits) - 1;
    quint32 taken = 0;
    for (const quint32 mask : masks) {
        if (mask == 0)
            continue;
        const quint32 run = mask >> std::countr_zero(mask);
        if ((mask & ~pixel) != 0 || (run & (run + 1)) != 0 || (mask & taken) != 0)
            return false;
        taken |= mask;
    }
    return true;
}

} // namespace

DibLayout ReadLayout(const QByteArray& b, const DibPlace& place)
{
    DibLayout l;
    l.holder = place.holder;
    const bool icon = place.holder == DibPlace::Holder::IconEntry;
    const qint64 at = place.at, end = place.end;
    if (at < 0 || end > b.size() || at + 4 > end)
        return l;
    const qint64 size = Le32(b, at);
    const std::optional<HeaderKind> kind = KindOfHeader(size);
    if (!kind || at + size > end)
        return l;
    // A field the header stops before is 0.
    const auto field = [&](qint64 offset) -> quint32 { return offset + 4 <= size ? Le32(b, at + offset) : 0; };
    qint64 height = 0;
    int planes = 0;
    quint32 compression = 0, imageSize = 0, coloursUsed = 0;
    if (*kind == HeaderKind::Core) {
        // Unsigned: an OS/2 1.x bitmap is never top-down.
        l.width = Le16(b, at + 4);
        height = Le16(b, at + 6);
        planes = Le16(b, at + 8);
        l.bits = Le16(b, at + 10);
    } else {
        l.width = static_cast<qint32>(Le32(b, at + 4));
        height = static_cast<qint32>(Le32(b, at + 8));
        planes = Le16(b, at + 12);
        l.bits = Le16(b, at + 14);
        compression = field(16);
        imageSize = field(20);
        coloursUsed = field(32);
    }
    // An icon's header counts the AND mask's rows too.
    if (icon && height % 2 != 0)
        return l;
    l.height = std::abs(icon ? height / 2 : height);
    l.topDown = height < 0;
    // Icons were never held to one plane; files are, as the format says and
    // Qt's reader held them.
    if ((!icon && planes != 1) || l.width <= 0 || l.height == 0)
        return l;
    if (icon && l.bits == 0 && compression == 0)
        l.bits = place.bits;

    // Bit fields' masks in the header from version 2 on (alpha from 3 on);
    // those it does not hold follow it.
    const bool withAlpha = compression == 6;
    int masksAfter = 0;
    if (compression == 3 || withAlpha) {
        const int held = *kind == HeaderKind::Windows ? int(std::clamp<qint64>((size - 40) / 4, 0, 4)) : 0;
        const int wanted = withAlpha ? 4 : 3;
        masksAfter = std::max(0, wanted - held);
        if (at + size + 4 * masksAfter > end)
            return l;
        for (int i = 0; i < 4; ++i) {
            if (i < held)
                l.masks[std::size_t(i)] = Le32(b, at + 40 + 4 * i);
            else if (i < wanted)
                l.masks[std::size_t(i)] = Le32(b, at + size + 4 * (i - held));
        }
    }
    const qint64 headersEnd = at + size + 4 * masksAfter;

    const int entryBytes = *kind == HeaderKind::Core ? 3 : 4;
    // At 16, 24 and 32 bits a table the header counts is only a palette for
    // displays of few colours, which some writers leave in: the pixels
    // follow exactly that many, as Windows and ImageMagick read them.
    const qint64 skipped = l.bits == 16 || l.bits == 24 || l.bits == 32 ? qint64(coloursUsed) : 0;
    if (headersEnd + skipped * entryBytes > end)
        return l;
    const bool indexed = (compression == 0 || compression == 1 || compression == 2) && l.bits >= 1 && l.bits <= 8;
    // As many colours as the header says (none said: all the depth can
    // index), and never more than 256, as Windows counts a palette; ...
    qint64 stored = !indexed                            ? 0
        : *kind == HeaderKind::Core || coloursUsed == 0 ? qint64(1) << l.bits
                                                        : std::min<qint64>(coloursUsed, 256);
    qint64 pixels = headersEnd + (stored + skipped) * entryBytes;
    // ... but a file's pixel data where its file header says, past the
    // headers: a palette shorter than the header says ends there (OS/2 1.x
    // writers gave only the colours used), and bytes past a palette are
    // skipped.
    if (!icon && place.pixelsAt >= headersEnd) {
        pixels = place.pixelsAt;
        stored = std::min(stored, (pixels - headersEnd) / entryBytes);
    }
    if (headersEnd + stored * entryBytes > end)
        return l;
    const bool jpegFollows = pixels + 2 <= end && U8(b, pixels) == 0xFF && U8(b, pixels + 1) == 0xD8;
    const std::optional<Coding> coding = *kind == HeaderKind::Core
        ? (RgbDepth(l.bits) ? std::optional(Coding::Rgb) : std::nullopt)
        : CodingOf(*kind, compression, l.bits, jpegFollows);
    if (!coding)
        return l;
    l.coding = *coding;

    if (!Fits(l.width, l.height)) {
        l.fault = FileFault::TooBig;
        return l;
    }
    // An icon's directory can name no more: its 0 is 256.
    if (icon && (l.width > 256 || l.height > 256))
        return l;

    // An index past the colours the file holds is opaque black, as the
    // browsers and GIMP show it.
    l.palette.fill(0xFF000000);
    for (qint64 i = 0; i < std::min<qint64>(stored, qint64(1) << std::min(l.bits, 8)); ++i) {
        const qint64 colour = headersEnd + i * entryBytes;
        l.palette[std::size_t(i)] = qRgb(U8(b, colour + 2), U8(b, colour + 1), U8(b, colour));
    }
    if (l.coding == Coding::Rgb && l.bits == 16)
        l.masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (l.coding == Coding::Rgb && l.bits == 32) {
        l.masks = {0xFF0000, 0xFF00, 0xFF, 0};
        l.alphaIfAny = true;
    }
    if (l.coding == Coding::BitFields && !MasksFit(l.masks, l.bits))
        return l;

    l.pixels = pixels;
    switch (l.coding) {
    case Coding::Rgb:
    case Coding::BitFields:
        l.end = pixels + RowBytes(l.width, l.bits) * l.height;
        if (l.end > end)
            return l;
        l.mask = l.end;
        break;
    case Coding::Rle8:
    case Coding::Rle4:
    case Coding::Rle24: {
        // A file's stream may run to its end, whatever its header's image
        // size says; an icon's AND mask follows the stream, as long as that
        // size says where it says one.
        l.end = icon && imageSize > 0 ? std::min(end, pixels + imageSize) : end;
        qint64 streamEnd = 0;
        if (!WalkRle(b, l, nullptr, &streamEnd))
            return l;
        l.mask = icon && imageSize > 0 ? pixels + imageSize : streamEnd;
        break;
    }
    case Coding::Png:
    case Coding::Jpeg: {
        l.end = imageSize > 0 ? pixels + imageSize : end;
        if (pixels > end || l.end > end)
            return l;
        if (l.coding == Coding::Png && !StartsAsPng(b, pixels, l.end - pixels))
            return l;
        // A picture of its own: no AND mask is read under it.
        l.fault = FileFault::None;
        return l;
    }
    }
    if (icon) {
        l.wholeMask = l.mask + RowBytes(l.width, 1) * l.height <= end;
        // A bitmap with alpha of its own needs its mask only where every alpha is 0.
        if (!l.wholeMask && !(l.HasAlpha() && AnyAlpha(b, l)))
            return l;
    }
    l.fault = FileFault::None;
    return l;
}
