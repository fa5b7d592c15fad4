#include "Ico.h"

#include "IconFile.h"

#include <algorithm>

bool IsIco(const QByteArray& b) { return LooksLikeIcon(b); }

Plan LookAtIco(const QByteArray& b)
{
    IconFile icon;
    if (const FileResult read = ReadIconFile(b, &icon); !read.ok())
        return Refuse(read.fault());
    const int best = icon.DesignEntry();
    if (best < 0) {
        const bool anyTooBig = std::any_of(icon.entries.begin(), icon.entries.end(),
                                           [](const IconEntry& e) { return e.fault == FileFault::TooBig; });
        return Refuse(anyTooBig ? FileFault::TooBig : FileFault::Damaged);
    }
    const IconEntry entry = icon.entries[std::size_t(best)];
    Plan plan;
    plan.size = entry.size;
    plan.decode = [b, entry](QImage* picture) { return DecodeIconEntry(b, entry, picture); };
    return plan;
}
