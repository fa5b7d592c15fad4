#include "Ico.h"

#include "Png.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr QByteArrayView PngMagic("\x89PNG\r\n\x1a\n", 8);

// What an entry's payload holds, from its own header.
struct Payload {
    IconEntry::Kind kind = IconEntry::Kind::Bitmap;
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    // A bitmap's palette entries, and where its colour rows and its AND mask start.
    qint64 colours = 0;
    qint64 pixels = 0;
    qint64 mask = 0;
    bool wholeMask = false;
    FileFault fault = FileFault::Damaged;
};

struct DirectoryFields {
    int width;
    int height;
    int bits;
};

DirectoryFields FieldsOf(const QByteArray& directory) { return {U8(directory, 0), U8(directory, 1), Le16(directory, 6)}; }

Payload PngPayload(const QByteArray& b, qint64 at, qint64 length)
{
    Payload p;
    p.kind = IconEntry::Kind::Png;
    if (length < 33 || Be32(b, at + 8) != 13 || QByteArrayView(b.constData() + at + 12, 4) != "IHDR")
        return p;
    p.width = Be32(b, at + 16);
    p.height = Be32(b, at + 20);
    const int depth = U8(b, at + 24), type = U8(b, at + 25);
    const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    p.bits = depth * channels;
    if (p.width > 0 && p.height > 0)
        p.fault = Fits(p.width, p.height) ? FileFault::None : FileFault::TooBig;
    return p;
}

// Any alpha byte of the 32-bit colour rows other than 0.
bool AlphaUsed(const QByteArray& b, qint64 pixels, qint64 width, qint64 height)
{
    const char* alpha = b.constData() + pixels + 3;
    for (qint64 i = 0; i < width * height; ++i, alpha += 4)
        if (*alpha != 0)
            return true;
    return false;
}

// A bitmap as Windows reads one inside an icon: a 40-byte header whose
// height counts the colour rows and the AND mask's, the palette right after
// it, then both sets of rows, bottom-up, all within the payload.
Payload BitmapPayload(const QByteArray& b, qint64 at, qint64 length, DirectoryFields directory)
{
    Payload p;
    if (length < 40 || Le32(b, at) != 40)
        return p;
    const qint64 headerWidth = static_cast<qint32>(Le32(b, at + 4));
    const qint64 headerHeight = static_cast<qint32>(Le32(b, at + 8));
    const int headerBits = Le16(b, at + 14);
    const quint32 compression = Le32(b, at + 16);
    const qint64 coloursUsed = Le32(b, at + 32);
    p.bits = headerBits ? headerBits : directory.bits;
    p.width = directory.width ? directory.width : headerWidth;
    p.height = directory.height ? directory.height : headerHeight / 2;
    if ((p.bits != 1 && p.bits != 4 && p.bits != 8 && p.bits != 24 && p.bits != 32) || compression != 0)
        return p;
    p.colours = p.bits <= 8 ? (coloursUsed ? coloursUsed : qint64(1) << p.bits) : 0;
    if (p.colours > 256 || (p.bits == 1 && p.colours != 2))
        return p;
    if (headerWidth != p.width || headerHeight != 2 * p.height || p.width <= 0 || p.height <= 0)
        return p;
    if (!Fits(p.width, p.height)) {
        p.fault = FileFault::TooBig;
        return p;
    }
    // The directory can name no more: its 0 is 256.
    if (p.width > 256 || p.height > 256)
        return p;
    p.pixels = at + 40 + p.colours * 4;
    p.mask = p.pixels + RowBytes(p.width, p.bits) * p.height;
    const qint64 end = at + length;
    if (p.mask > end)
        return p;
    p.wholeMask = p.mask + RowBytes(p.width, 1) * p.height <= end;
    // A 32-bit bitmap is read by its alpha, and needs its mask only when
    // every alpha byte is 0.
    if (!p.wholeMask && !(p.bits == 32 && AlphaUsed(b, p.pixels, p.width, p.height)))
        return p;
    p.fault = FileFault::None;
    return p;
}

Payload PayloadOf(const QByteArray& b, qint64 at, qint64 length, DirectoryFields directory)
{
    if (length >= 8 && QByteArrayView(b.constData() + at, 8) == PngMagic)
        return PngPayload(b, at, length);
    return BitmapPayload(b, at, length, directory);
}

IconEntry EntryAt(const QByteArray& b, qint64 directoryAt, qint64 at, qint64 length, bool cursor)
{
    IconEntry e;
    e.at = at;
    e.length = length;
    e.directory = b.mid(directoryAt, 16);
    const DirectoryFields directory = FieldsOf(e.directory);
    const Payload p = PayloadOf(b, at, length, directory);
    e.kind = p.kind;
    e.fault = p.fault;
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (p.width > 0 && p.height > 0 && p.width <= most && p.height <= most)
        e.size = QSize(int(p.width), int(p.height));
    else
        e.size = QSize(directory.width ? directory.width : 256, directory.height ? directory.height : 256);
    // A cursor's directory holds its hot spot where an icon's holds the depth.
    e.bits = p.bits ? p.bits : cursor ? 0 : directory.bits;
    return e;
}

// The rows as they are, bottom-up, each pixel by its alpha or by the AND
// mask. A masked pixel is transparent: where its colour is not black,
// Windows inverts the screen under it, which no picture can hold.
FileResult DecodeBitmap(const QByteArray& b, const IconEntry& entry, QImage* picture)
{
    const Payload p = BitmapPayload(b, entry.at, entry.length, FieldsOf(entry.directory));
    if (p.fault != FileFault::None)
        return p.fault;
    const int width = int(p.width), height = int(p.height);
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return FileFault::TooBig;
    // An index past the palette is no colour.
    std::array<QRgb, 256> palette{};
    for (qint64 i = 0; i < p.colours; ++i) {
        const qint64 at = entry.at + 40 + i * 4;
        palette[std::size_t(i)] = qRgb(U8(b, at + 2), U8(b, at + 1), U8(b, at));
    }
    const bool byAlpha = p.bits == 32 && AlphaUsed(b, p.pixels, p.width, p.height);
    const qint64 rowBytes = RowBytes(width, p.bits), maskBytes = RowBytes(width, 1);
    const auto* data = reinterpret_cast<const uchar*>(b.constData());
    for (int y = 0; y < height; ++y) {
        const uchar* row = data + p.pixels + (height - 1 - y) * rowBytes;
        const uchar* mask = data + p.mask + (height - 1 - y) * maskBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb c = 0;
            switch (p.bits) {
            case 32: c = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]); break;
            case 24: c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            case 8: c = palette[row[x]]; break;
            case 4: c = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
            default: c = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
            }
            if (!byAlpha) {
                const bool masked = (mask[x / 8] >> (7 - x % 8)) & 1;
                // Of an alpha channel of zeros Windows takes only the colour.
                c = masked ? 0 : p.bits == 32 ? c | 0xFF000000u : c;
            }
            out[x] = c;
        }
    }
    *picture = image;
    return {};
}

} // namespace

// Qt's own test of an icon directory and its first entry (there is no magic
// number), but an icon of no entries is no icon: an uncompressed TGA,
// among others, would pass for one.
bool IsIco(const QByteArray& b)
{
    if (b.size() < 6 + 16)
        return false;
    const int type = Le16(b, 2);
    return Le16(b, 0) == 0 && (type == 1 || type == 2) && Le16(b, 4) > 0 && U8(b, 9) == 0 && (Le16(b, 10) <= 1 || type == 2)
        && (Le16(b, 12) <= 32 || type == 2) && Le32(b, 14) >= 40;
}

FileFault LookAtIcoDirectory(const QByteArray& b, IconFile* icon)
{
    const qint64 n = b.size();
    if (n < 6)
        return FileFault::Damaged;
    const int count = Le16(b, 4);
    const qint64 directoryEnd = 6 + 16 * qint64(count);
    if (count == 0 || directoryEnd > n)
        return FileFault::Damaged;
    if (count > MaxIconEntries)
        return FileFault::TooManyEntries;
    IconFile read;
    read.cursor = Le16(b, 2) == 2;
    std::vector<Range> taken;
    for (int i = 0; i < count; ++i) {
        const qint64 at = 6 + 16 * qint64(i);
        const qint64 length = Le32(b, at + 8), offset = Le32(b, at + 12);
        if (offset < directoryEnd || offset + length > n)
            return FileFault::Damaged;
        if (length > 0)
            taken.push_back({offset, length});
        read.entries.push_back(EntryAt(b, at, offset, length, read.cursor));
    }
    // Each payload its own bytes: what one entry shares with another cannot
    // be both, and a merge copying each would multiply the file.
    std::sort(taken.begin(), taken.end(), [](const Range& a, const Range& c) { return a.at < c.at; });
    for (std::size_t i = 1; i < taken.size(); ++i)
        if (taken[i].at < taken[i - 1].at + taken[i - 1].length)
            return FileFault::Damaged;
    *icon = std::move(read);
    return FileFault::None;
}

Plan PlanOfIcoEntry(const QByteArray& b, const IconEntry& entry)
{
    // An entry read from other bytes may lie anywhere.
    if (entry.at < 0 || entry.length < 0 || entry.at + entry.length > b.size() || entry.directory.size() != 16)
        return Refuse(FileFault::Damaged);
    if (!entry.usable())
        return Refuse(entry.fault);
    Plan plan;
    plan.size = entry.size;
    if (entry.kind == IconEntry::Kind::Png) {
        plan.parts = PngWithoutMetadata(b, entry.at, entry.length);
        plan.format = "png";
        return plan;
    }
    plan.decode = [b, entry](QImage* picture) { return DecodeBitmap(b, entry, picture); };
    return plan;
}

Plan LookAtIco(const QByteArray& b)
{
    IconFile icon;
    if (const FileFault fault = LookAtIcoDirectory(b, &icon); fault != FileFault::None)
        return Refuse(fault);
    const int best = icon.DesignEntry();
    if (best < 0) {
        const bool anyTooBig = std::any_of(icon.entries.begin(), icon.entries.end(),
                                           [](const IconEntry& e) { return e.fault == FileFault::TooBig; });
        return Refuse(anyTooBig ? FileFault::TooBig : FileFault::Damaged);
    }
    return PlanOfIcoEntry(b, icon.entries[std::size_t(best)]);
}
