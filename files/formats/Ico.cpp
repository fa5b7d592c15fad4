#include "Ico.h"

#include "Dib.h"
#include "Png.h"

#include <QByteArrayView>
#include <algorithm>
#include <limits>

namespace {

constexpr QByteArrayView PngMagic("\x89PNG\r\n\x1a\n", 8);

// What an entry's payload holds, from its own header.
struct Payload {
    IconEntry::Kind kind = IconEntry::Kind::Bitmap;
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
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

DibPlace PlaceOf(qint64 at, qint64 length, int bits)
{
    DibPlace place;
    place.holder = DibPlace::Holder::IconEntry;
    place.at = at;
    place.end = at + length;
    place.bits = bits;
    return place;
}

// A bitmap as Windows reads one inside an icon (Dib.h), of the size its
// directory gives (0: whatever the bitmap's header says).
Payload BitmapPayload(const QByteArray& b, qint64 at, qint64 length, DirectoryFields directory)
{
    Payload p;
    const DibHeader header = LookAtDib(b, PlaceOf(at, length, directory.bits));
    p.bits = header.bits;
    p.width = directory.width ? directory.width : header.size.width();
    p.height = directory.height ? directory.height : header.size.height();
    p.fault = header.fault == FileFault::None && header.size != QSize(int(p.width), int(p.height)) ? FileFault::Damaged
                                                                                                   : header.fault;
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
    const DibPlace place = PlaceOf(entry.at, entry.length, entry.bits);
    plan.decode = [b, place](QImage* picture) { return DecodeDib(b, place, picture); };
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
