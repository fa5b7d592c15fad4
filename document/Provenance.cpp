/*
 * Stamps a file so that a change on disk shows, and names an icon's entry by size, depth and
 * ordinal so that it can be found again after a rewrite.
 */
#include "Provenance.h"

#include <QFile>
#include <sys/stat.h>

FileStamp FileStamp::Of(const QString& path)
{
    // One look at the file, without the time zone a local time would look up.
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec, std::uintmax_t(status.st_size)};
}

namespace {

bool Alike(const IconEntry& a, const IconEntry& b) { return a.size == b.size && a.bits == b.bits; }

} // namespace

EntryKey EntryKey::Of(const IconFile& icon, int index)
{
    const IconEntry& entry = icon.entries.at(std::size_t(index));
    EntryKey key{entry.size, entry.bits, 0};
    // With entries of 32 at 8 bits, 16 at 8 bits and 32 at 8 bits, index 2 gets ordinal 1.
    for (int i = 0; i < index; ++i)
        key.ordinal += Alike(icon.entries[std::size_t(i)], entry);
    return key;
}

int EntryKey::IndexIn(const IconFile& icon) const
{
    int seen = 0;
    for (std::size_t i = 0; i < icon.entries.size(); ++i) {
        const IconEntry& e = icon.entries[i];
        // seen advances only on an entry alike in size and depth, since && stops before it
        // otherwise.
        if (e.size == size && e.bits == bits && seen++ == ordinal)
            return int(i);
    }
    return -1;
}
