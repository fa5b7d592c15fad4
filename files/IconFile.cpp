#include "IconFile.h"

#include "BoundedDecode.h"
#include "Dib.h"
#include "Drawing.h"
#include "FileAccess.h"
#include "Format.h"
#include "IcnsFamily.h"
#include "Png.h"

#include <QStringList>
#include <algorithm>

namespace {

qint64 Area(QSize size) { return qint64(size.width()) * size.height(); }

// A row's hints: its width and height (0 is 256) and its bit count.
struct DirectoryFields {
    int width;
    int height;
    int bits;
};

DirectoryFields FieldsOf(const QByteArray& row)
{
    return {U8(row, 0) ? U8(row, 0) : 256, U8(row, 1) ? U8(row, 1) : 256, Le16(row, 6)};
}

// A PNG entry by its IHDR; its bits the directory's where the header gives none.
void LookAtPngEntry(const QByteArray& b, IconEntry* e)
{
    const PngHeader header = ReadPngHeader(b, e->at, e->length);
    e->kind = IconEntry::Kind::Png;
    e->size = header.size;
    e->fault = header.fault;
    if (header.bits > 0)
        e->bits = header.bits;
}

DibPlace PlaceOf(const IconEntry& e)
{
    DibPlace place;
    place.holder = DibPlace::Holder::IconEntry;
    place.at = e.at;
    place.end = e.at + e.length;
    place.bits = e.bits;
    return place;
}

IconEntry EntryAt(const QByteArray& b, qint64 row, qint64 at, qint64 length, bool cursor)
{
    IconEntry e;
    e.at = at;
    e.length = length;
    e.directory = b.mid(row, 16);
    const DirectoryFields directory = FieldsOf(e.directory);
    // A cursor's directory holds its hot spot where an icon's holds the depth.
    e.bits = cursor ? 0 : directory.bits;
    if (StartsAsPng(b, at, length)) {
        LookAtPngEntry(b, &e);
    } else {
        const DibHeader header = LookAtDib(b, PlaceOf(e));
        e.fault = header.fault;
        e.size = header.size;
        if (header.bits)
            e.bits = header.bits;
    }
    if (e.size.isEmpty())
        e.size = QSize(directory.width, directory.height);
    return e;
}

} // namespace

bool IconOrder(QSize a, QSize b) { return Area(a) != Area(b) ? Area(a) < Area(b) : a.width() < b.width(); }

int IconFile::DesignEntry() const
{
    const auto better = [](const IconEntry& a, const IconEntry& c) {
        const bool a32 = a.square(32), c32 = c.square(32);
        if (a32 != c32)
            return a32;
        if (!a32 && Area(a.size) != Area(c.size))
            return Area(a.size) > Area(c.size);
        return a.bits > c.bits;
    };
    int best = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].usable() && (best < 0 || better(entries[i], entries[std::size_t(best)])))
            best = int(i);
    return best;
}

int IconFile::DeepestEntry(int side) const
{
    int best = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].usable() && entries[i].square(side) && (best < 0 || entries[i].bits > entries[std::size_t(best)].bits))
            best = int(i);
    return best;
}

QString IconFile::SizesText() const
{
    std::vector<QSize> sizes;
    for (const IconEntry& e : entries)
        if (std::find(sizes.begin(), sizes.end(), e.size) == sizes.end())
            sizes.push_back(e.size);
    std::sort(sizes.begin(), sizes.end(), IconOrder);
    QStringList named;
    for (const QSize size : sizes)
        named << QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
    const QString last = named.isEmpty() ? QString() : named.takeLast();
    return named.isEmpty() ? last : named.join(u", ") + QStringLiteral(" y ") + last;
}

FileFault IconFile::KeepFault() const
{
    if (rowsLeftOut > 0)
        return FileFault::TooManyEntries;
    return overlapping ? FileFault::SharedEntryBytes : FileFault::None;
}

FileFault IconFile::NoneOpens() const
{
    if (std::any_of(entries.begin(), entries.end(), [](const IconEntry& e) { return e.fault == FileFault::TooBig; }))
        return FileFault::TooBig;
    return entries.empty() ? FileFault::Damaged : entries.front().fault;
}

// An icon of no entries is no icon: an uncompressed TGA, among others,
// would pass for one.
bool LooksLikeIcon(const QByteArray& b)
{
    if (b.size() < 6 + 16)
        return false;
    const int type = Le16(b, 2);
    return Le16(b, 0) == 0 && (type == 1 || type == 2) && Le16(b, 4) > 0;
}

// Qt's own test of an icon directory and its first entry.
bool KnownByItsFirstRow(const QByteArray& b)
{
    if (!LooksLikeIcon(b))
        return false;
    const bool cursor = Le16(b, 2) == 2;
    return U8(b, 9) == 0 && (Le16(b, 10) <= 1 || cursor) && (Le16(b, 12) <= 32 || cursor) && Le32(b, 14) >= 40;
}

FileResult ReadIconFile(const QByteArray& b, IconFile* icon)
{
    if (b.size() > MaxFileBytes)
        return FileFault::TooBig;
    if (LooksLikeIcns(b))
        return ReadIcns(b, icon);
    if (!LooksLikeIcon(b))
        return FileFault::NotAnIcon;
    const qint64 n = b.size();
    const int count = Le16(b, 4);
    const qint64 directoryEnd = 6 + 16 * qint64(count);
    if (directoryEnd > n)
        return FileFault::Damaged;
    IconFile read;
    read.cursor = Le16(b, 2) == 2;
    read.rowsLeftOut = std::max(0, count - MaxIconEntries);
    std::vector<Range> taken;
    for (int i = 0; i < count - read.rowsLeftOut; ++i) {
        const qint64 row = 6 + 16 * qint64(i);
        const qint64 length = Le32(b, row + 8), offset = Le32(b, row + 12);
        if (offset < directoryEnd || offset + length > n)
            return FileFault::Damaged;
        if (length > 0)
            taken.push_back({offset, length});
        read.entries.push_back(EntryAt(b, row, offset, length, read.cursor));
    }
    std::sort(taken.begin(), taken.end(), [](const Range& a, const Range& c) { return a.at < c.at; });
    for (std::size_t i = 1; i < taken.size(); ++i)
        read.overlapping = read.overlapping || taken[i].at < taken[i - 1].at + taken[i - 1].length;
    *icon = std::move(read);
    return {};
}

FileResult DecodeIconEntry(const QByteArray& bytes, const IconEntry& entry, QImage* picture)
{
    // An entry read from other bytes may lie anywhere.
    const auto within = [&bytes](qint64 at, qint64 length) { return at >= 0 && length >= 0 && at + length <= bytes.size(); };
    if (!within(entry.at, entry.length) || !within(entry.maskAt, entry.maskLength)
        || (entry.type.isEmpty() && entry.directory.size() != 16))
        return FileFault::Damaged;
    if (!entry.usable())
        return entry.fault;
    if (entry.kind == IconEntry::Kind::Bitmap)
        return DecodeDib(bytes, PlaceOf(entry), picture);
    if (entry.kind == IconEntry::Kind::Argb || entry.kind == IconEntry::Kind::Rle24)
        return DecodePacked(bytes, entry, picture);
    // A PNG of its own, without its text.
    Plan plan;
    plan.size = entry.size;
    plan.parts = PngWithoutMetadata(bytes, entry.at, entry.length);
    plan.format = "png";
    return DecodePlanned(bytes, plan, "png", picture);
}

QString WhyNotADrawing(const IconEntry& entry)
{
    if (entry.size.width() > MaxSide || entry.size.height() > MaxSide)
        return QStringLiteral("mayor que %1 × %1").arg(MaxSide);
    if (entry.size.width() != entry.size.height())
        return QStringLiteral("no es cuadrada");
    return {};
}

namespace {

// "se pueden abrir las de 16 × 16 y 32 × 32", or that none can.
QString OpenableSizes(const IconFile& icon)
{
    IconFile openable;
    for (const IconEntry& e : icon.entries)
        if (e.usable() && WhyNotADrawing(e).isEmpty() && openable.DeepestEntry(e.size.width()) < 0)
            openable.entries.push_back(e);
    if (openable.entries.empty())
        return QStringLiteral("no se puede abrir ninguna de sus imágenes");
    return QString::fromUtf8(openable.entries.size() == 1 ? "se puede abrir la de %1" : "se pueden abrir las de %1")
        .arg(openable.SizesText());
}

} // namespace

std::vector<ListedEntry> ListEntries(const QByteArray& bytes, const IconFile& icon)
{
    std::vector<ListedEntry> listed;
    for (const IconEntry& entry : icon.entries) {
        // What its header alone says first: a JPEG 2000 is refused as that
        // whatever its size.
        ListedEntry item{QImage(), entry.size, entry.bits,
                         entry.usable() ? WhyNotADrawing(entry) : FileResult(entry.fault).message()};
        if (item.refused.isEmpty()) {
            if (const FileResult decoded = DecodeIconEntry(bytes, entry, &item.picture); !decoded.ok())
                item.refused = decoded.message();
        }
        listed.push_back(std::move(item));
    }
    return listed;
}

FileResult ReadIconEntryOfSide(const QByteArray& bytes, int side, QImage* picture)
{
    IconFile icon;
    if (const FileResult read = ReadIconFile(bytes, &icon); !read.ok())
        return read;
    // Nothing is opened cut down: a drawing is at most MaxSide a side.
    if (side > MaxSide)
        return FileResult(
            FileFault::NoSuchEntry,
            QStringLiteral("no se abre ninguna imagen de más de %1 × %1 píxeles; %2").arg(MaxSide).arg(OpenableSizes(icon)));
    const int deepest = icon.DeepestEntry(side);
    if (deepest >= 0)
        return DecodeIconEntry(bytes, icon.entries[std::size_t(deepest)], picture);
    // One of that size that cannot be opened says why.
    for (const IconEntry& e : icon.entries)
        if (e.square(side))
            return e.fault;
    for (const IconEntry& e : icon.entries)
        if (e.size.width() == side || e.size.height() == side)
            return FileResult(FileFault::NoSuchEntry,
                              QStringLiteral("la imagen de %1 × %2 no es cuadrada; %3")
                                  .arg(e.size.width())
                                  .arg(e.size.height())
                                  .arg(OpenableSizes(icon)));
    const QString sizes
        = icon.entries.size() == 1 ? QStringLiteral("su imagen es de %1") : QStringLiteral("sus imágenes son de %1");
    return FileResult(FileFault::NoSuchEntry,
                      QStringLiteral("%1 no tiene ninguna imagen de %2 × %2; %3")
                          .arg(icon.cursor ? u"el cursor" : u"el icono")
                          .arg(side)
                          .arg(sizes.arg(icon.SizesText())));
}
