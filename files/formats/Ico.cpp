/*
 * Plans an icon file by reading its entries, choosing one and leaving its decoding for later.
 */
#include "Ico.h"

#include "IconFile.h"

bool IsIco(const QByteArray& b) { return LooksLikeIcon(b); }

Plan LookAtIco(const QByteArray& b) { return LookAtIconFile(b); }

Plan LookAtIconFile(const QByteArray& b)
{
    IconFile icon;
    if (const FileResult read = ReadIconFile(b, &icon); !read.ok())
        return Refuse(read.fault());
    const int best = icon.DesignEntry();
    if (best < 0)
        return Refuse(icon.NoneOpens());
    const IconEntry entry = icon.entries[std::size_t(best)];
    Plan plan;
    plan.size = entry.size;
    // Captures copies, since icon and entry are gone by the time the plan is decoded.
    plan.decode = [b, entry](QImage* picture) { return DecodeIconEntry(b, entry, picture); };
    return plan;
}
