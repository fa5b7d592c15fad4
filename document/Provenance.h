#pragma once

#include "IconFile.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// What tells that a file changed on disk: when it last did, and its size.
struct FileStamp {
    std::int64_t seconds = 0, nanoseconds = 0;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;

    // One look at the file; all zero when there is none.
    static FileStamp Of(const QString& path);
};

// A file a drawing came from, as it was last read. Every state of the
// history that came from it shares this one record, so that what the
// editor learns of the file (its own rewrite, a change on disk) reaches
// them all at once.
struct SourceFile {
    QString path;
    FileStamp stamp;
    // An icon or cursor: its bytes and directory as read; otherwise none.
    bool isIcon = false;
    QByteArray bytes;
    IconFile icon;
    // One number for each reading of an icon in the document, so that a
    // window listing its entries knows when it lists an old one.
    int reading = 0;
};

// Which entry of an icon a drawing is: by its size and depth, and which of
// the entries of that size and depth it is in the file's order, so that it
// is found again wherever a rewrite that keeps it puts it.
struct EntryKey {
    QSize size;
    int bits = 0;
    int ordinal = 0;
    bool operator==(const EntryKey&) const = default;

    static EntryKey Of(const IconFile& icon, int index);
    // Its index in the icon, or -1 when the icon holds no such entry.
    int IndexIn(const IconFile& icon) const;
};

// Where a drawing came from: the file, the entry of it that the drawing is
// (an edit of), and, for a picture smaller than the design's drawing opened
// the design's way, the picture's own size. A blank drawing comes from nothing.
struct Provenance {
    std::shared_ptr<SourceFile> file;
    std::optional<EntryKey> entry;
    QSize picture;

    bool operator==(const Provenance&) const = default;
    // The icon it came from, or null.
    const SourceFile* Icon() const { return file && file->isIcon ? file.get() : nullptr; }
};
