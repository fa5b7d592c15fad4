#include "IcnsFamily.h"

#include "Format.h"
#include "IconExport.h"
#include "Png.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The 24-bit types of Mac OS 8.5 on, each with its 8-bit mask's type.
struct PackedType {
    const char* type;
    int side;
    const char* mask;
};
constexpr std::array<PackedType, 4> PackedTypes = {{
    {"is32", 16, "s8mk"},
    {"il32", 32, "l8mk"},
    {"ih32", 48, "h8mk"},
    {"it32", 128, "t8mk"},
}};

// Beside the PNG types the export writes, those that hold a PNG, a JPEG
// 2000 or "ARGB" packed: macOS 11's small ones and the sidebar's.
constexpr std::array<IcnsType, 6> OtherPictureTypes = {{
    {"ic04", 16},
    {"ic05", 32},
    {"icsb", 18},
    {"icsB", 36},
    {"sb24", 24},
    {"SB24", 48},
}};

template <typename Table>
auto Find(const Table& table, QByteArrayView type)
{
    return std::find_if(table.begin(), table.end(), [type](const auto& row) { return type == row.type; });
}

// The side of a type that holds a PNG, a JPEG 2000 or ARGB, or none.
std::optional<int> PictureSide(QByteArrayView type)
{
    if (const auto png = Find(IcnsPngTypes, type); png != IcnsPngTypes.end())
        return png->side;
    if (const auto other = Find(OtherPictureTypes, type); other != OtherPictureTypes.end())
        return other->side;
    return std::nullopt;
}

bool IsJpeg2000(QByteArrayView data)
{
    // A JP2 file's signature box, or a bare codestream's first two markers.
    return data.startsWith(QByteArrayView("\0\0\0\x0cjP  \r\n\x87\n", 12)) || data.startsWith("\xff\x4f\xff\x51");
}

// An element of a picture type, told by its first bytes. A PNG is of the
// side its type names, or damaged, as a bitmap of another size than its
// header's is; everything else is 32 bits.
IconEntry PictureEntry(const QByteArray& b, IconEntry e)
{
    const QByteArrayView data(b.constData() + e.at, e.length);
    e.bits = 32;
    e.fault = FileFault::Damaged;
    if (StartsAsPng(b, e.at, e.length)) {
        const PngHeader header = ReadPngHeader(b, e.at, e.length);
        e.kind = IconEntry::Kind::Png;
        e.bits = header.bits;
        if (header.fault == FileFault::None && header.size == e.size)
            e.fault = FileFault::None;
    } else if (IsJpeg2000(data)) {
        e.kind = IconEntry::Kind::Jpeg2000;
        e.fault = FileFault::Jpeg2000;
    } else if (data.startsWith("ARGB")) {
        e.kind = IconEntry::Kind::Argb;
        e.fault = Unpacks(b, e) ? FileFault::None : FileFault::Damaged;
    } else {
        e.kind = IconEntry::Kind::Png;
    }
    return e;
}

// A packed entry with its mask, of exactly a byte a pixel, or opaque without one.
void Masked(const QByteArray& b, IconEntry& e, std::optional<Range> mask)
{
    if (mask) {
        e.maskAt = mask->at;
        e.maskLength = mask->length;
        e.bits = 32;
    }
    const bool maskFits = !mask || mask->length == qint64(e.size.width()) * e.size.height();
    e.fault = maskFits && Unpacks(b, e) ? FileFault::None : FileFault::Damaged;
}

} // namespace

bool LooksLikeIcns(const QByteArray& b) { return b.size() >= 8 && b.startsWith("icns"); }

FileResult ReadIcns(const QByteArray& b, IconFile* icon)
{
    const qint64 total = Be32(b, 4);
    if (total < 8 || total > b.size())
        return FileFault::Damaged;
    IconFile read;
    read.container = IconFile::Container::Icns;
    // The first mask of each packed type.
    std::array<std::optional<Range>, PackedTypes.size()> masks;
    for (qint64 at = 8; at < total;) {
        const qint64 length = at + 8 <= total ? Be32(b, at + 4) : 0;
        if (length < 8 || at + length > total)
            return FileFault::Damaged;
        const QByteArrayView type(b.constData() + at, 4);
        const Range data{at + 8, length - 8};
        at += length;
        const auto packed = Find(PackedTypes, type);
        const std::optional<int> side = packed != PackedTypes.end() ? packed->side : PictureSide(type);
        const auto mask
            = std::find_if(PackedTypes.begin(), PackedTypes.end(), [type](const PackedType& t) { return type == t.mask; });
        if (mask != PackedTypes.end() && !masks[std::size_t(mask - PackedTypes.begin())])
            masks[std::size_t(mask - PackedTypes.begin())] = data;
        if (!side)
            continue;
        if (read.entries.size() >= std::size_t(MaxIconEntries)) {
            ++read.rowsLeftOut;
            continue;
        }
        IconEntry e;
        e.type = type.toByteArray();
        e.at = data.at;
        e.length = data.length;
        e.size = QSize(*side, *side);
        if (packed != PackedTypes.end()) {
            e.kind = IconEntry::Kind::Rle24;
            e.bits = 24;
            read.entries.push_back(e);
        } else {
            read.entries.push_back(PictureEntry(b, e));
        }
    }
    if (read.entries.empty())
        return FileFault::NoReadableImages;
    // Its mask may come before or after it.
    for (IconEntry& e : read.entries)
        if (e.kind == IconEntry::Kind::Rle24)
            Masked(b, e, masks[std::size_t(Find(PackedTypes, e.type) - PackedTypes.begin())]);
    *icon = std::move(read);
    return {};
}
