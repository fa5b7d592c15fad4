#include "IconFile.h"

#include "BoundedDecode.h"
#include "Drawing.h"
#include "FileAccess.h"
#include "Ico.h"

#include <QStringList>
#include <algorithm>

namespace {

qint64 Area(QSize size) { return qint64(size.width()) * size.height(); }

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

FileResult ReadIconFile(const QByteArray& bytes, IconFile* icon)
{
    if (bytes.size() > MaxFileBytes)
        return FileFault::TooBig;
    if (!IsIco(bytes))
        return FileFault::NotAnIcon;
    return LookAtIcoDirectory(bytes, icon);
}

FileResult DecodeIconEntry(const QByteArray& bytes, const IconEntry& entry, QImage* picture)
{
    const Plan plan = PlanOfIcoEntry(bytes, entry);
    if (plan.fault != FileFault::None)
        return plan.fault;
    return DecodePlanned(bytes, plan, "ico", picture);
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
