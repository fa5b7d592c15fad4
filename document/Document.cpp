/*
 * Keeps a drawing, its history and its origin in step. Open and OpenEntry first read and decode,
 * then call Begin, which closes the pending change and sets the next origin, and only then alter
 * the surface; the altered pixels become a step at the history's next Record. Origins share one
 * SourceFile, so a new reading by CheckIcon or Written reaches each state that holds it, while the
 * entry's key lives in each origin and is corrected one by one through ForEachNaming.
 */
#include "Document.h"

#include "Drawing.h"
#include "FileAccess.h"
#include "PictureFile.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// A picture the design's open draws whole into its drawing, smaller than it: its side.
QSize SmallPicture(const QImage& picture)
{
    const QSize size = picture.size();
    return size.width() == size.height() && size.width() < DesignSide ? size : QSize();
}

bool SameFile(const QString& a, const QString& b) { return QFileInfo(a) == QFileInfo(b); }

} // namespace

// The order of the members matters: history_ copies the image of drawing_ as it is made, and
// recorder_ refers to history_.
Document::Document(int side, Paint backColour)
    : drawing_(side, side, Surface::Scale::Pixels, backColour, Surface::Channels::ColourAndAlpha)
    , history_(drawing_)
    , recorder_(history_)
{ }

void Document::Begin(Provenance origin)
{
    // Recorded before the origin changes: a pending change left open would be folded into the next
    // step, and undo could no longer stop at it.
    history_.Record();
    history_.SetOrigin(std::move(origin));
}

template <typename Visit>
void Document::ForEachNaming(const SourceFile* file, Visit visit)
{
    history_.ForEachOrigin([file, &visit](Provenance& origin) {
        // Compared by record, not by path: a file opened twice has two records, and only the
        // states of this one are visited.
        if (origin.file.get() == file)
            visit(origin);
    });
}

FileResult Document::Open(const QString& path, int side)
{
    auto file = std::make_shared<SourceFile>();
    // Looked at before it is read: a change in between is one on disk.
    file->stamp = FileStamp::Of(path);
    QImage picture;
    if (const FileResult read = ReadPictureFile(path, side, &file->bytes, &picture); !read.ok())
        return read;
    file->path = path;
    Provenance origin;
    const int drawn = side > 0 ? side : DesignSide;
    if (ReadIconFile(file->bytes, &file->icon).ok()) {
        file->isIcon = true;
        file->reading = ++readings_;
        // The entry the open took, when the drawing holds it whole.
        const int entry = side > 0 ? file->icon.DeepestEntry(side) : file->icon.DesignEntry();
        // An entry is named only if the drawing holds all of it: either it is square at the
        // drawing's side, or it came in as a small picture.
        if (entry >= 0 && (file->icon.entries[std::size_t(entry)].square(drawn) || !SmallPicture(picture).isEmpty()))
            origin.entry = EntryKey::Of(file->icon, entry);
    } else {
        file->bytes.clear();
        file->icon = IconFile();
    }
    if (side == 0)
        origin.picture = SmallPicture(picture);
    origin.file = std::move(file);
    Begin(std::move(origin));
    const Surface::Batch batch(drawing_);
    drawing_.Resize(drawn, drawn);
    drawing_.SetPicture(picture);
    return {};
}

FileResult Document::OpenEntry(int index)
{
    const SourceFile* icon = Icon();
    if (!icon || index < 0 || std::size_t(index) >= icon->icon.entries.size() || recorder_.Busy())
        return FileFault::NoSuchEntry;
    const IconEntry& entry = icon->icon.entries[std::size_t(index)];
    QImage picture;
    FileResult decoded = DecodeIconEntry(icon->bytes, entry, &picture);
    if (const QString why = WhyNotADrawing(entry); decoded.ok() && !why.isEmpty())
        decoded = FileResult(FileFault::NoSuchEntry, why);
    if (!decoded.ok())
        return decoded;
    // Begin may drop redo steps and their origins. The new origin holds the same file record, so
    // the reference entry stays valid for the lines below.
    Begin(Provenance{Origin().file, EntryKey::Of(icon->icon, index), QSize()});
    const Surface::Batch batch(drawing_);
    drawing_.Resize(entry.size.width(), entry.size.width());
    drawing_.SetPicture(picture);
    return {};
}

void Document::Resize(int side, bool keep)
{
    if (!IsDrawingSide(side) || recorder_.Busy() || (keep && side == Side()))
        return;
    // Another side keeps the file but drops the entry. Clearing at the same side skips this, so
    // the drawing still counts as that entry.
    if (side != Side())
        Begin(Provenance{Origin().file, std::nullopt, QSize()});
    const Surface::Batch batch(drawing_);
    drawing_.Resize(side, side);
    if (!keep)
        drawing_.Cls();
}

SourceFile* Document::SourceIcon() const { return Icon() ? Origin().file.get() : nullptr; }

FileResult Document::CheckIcon()
{
    SourceFile* known = SourceIcon();
    if (!known)
        return {};
    const FileStamp stamp = FileStamp::Of(known->path);
    if (stamp == known->stamp)
        return {};
    // Changed on disk: another icon now, none of whose entries is known to be the drawing.
    SourceFile& file = *known;
    QByteArray bytes;
    IconFile icon;
    FileResult read = ReadRegularFile(file.path, &bytes);
    if (read.ok())
        read = ReadIconFile(bytes, &icon);
    file.stamp = stamp;
    // On failure Icon() becomes null for each state sharing this record, so the failure is told
    // once: the next check finds no icon and returns success.
    file.isIcon = read.ok();
    file.bytes = read.ok() ? bytes : QByteArray();
    file.icon = std::move(icon);
    file.reading = ++readings_;
    ForEachNaming(known, [](Provenance& origin) { origin.entry.reset(); });
    return read;
}

int Document::EntryInDrawing() const
{
    const SourceFile* icon = Icon();
    const std::optional<EntryKey>& key = Origin().entry;
    if (!icon || !key)
        return -1;
    const int index = key->IndexIn(icon->icon);
    if (index < 0 || !(icon->icon.entries[std::size_t(index)].square(Side()) || Origin().picture == key->size))
        return -1;
    return index;
}

int Document::PictureSide() const
{
    const QSize picture = Origin().picture;
    return picture.isEmpty() || picture.width() >= Side() ? 0 : picture.width();
}

int Document::OwnSide() const
{
    const int picture = PictureSide();
    return picture > 0 ? picture : Side();
}

std::vector<QImage> Document::OtherEntries() const
{
    const SourceFile* icon = Icon();
    if (!icon || EntryInDrawing() < 0)
        return {};
    std::vector<QImage> entries;
    // Starting with the drawing's own side leaves it out. With own side 32 and usable entries of
    // 16, 16, 32 and 48, the result is the deepest 16 and the 48. A side is noted before decoding,
    // so one whose deepest entry fails to decode is left out rather than tried at a lower depth.
    std::vector<int> sides = {OwnSide()};
    for (const IconEntry& e : icon->icon.entries) {
        const int side = e.size.width();
        if (!e.usable() || e.size.height() != side || std::find(sides.begin(), sides.end(), side) != sides.end())
            continue;
        sides.push_back(side);
        QImage picture;
        if (DecodeIconEntry(icon->bytes, icon->icon.entries[std::size_t(icon->icon.DeepestEntry(side))], &picture).ok())
            entries.push_back(std::move(picture));
    }
    return entries;
}

// Only the last extension goes: "a.b.ico" gives "a.b".
QString Document::SourceName() const { return Origin().file ? QFileInfo(Origin().file->path).completeBaseName() : QString(); }

std::optional<Document::WriteBack> Document::DefaultWriteBack() const
{
    // An Apple icon is no Windows icon, which is what goes back.
    const SourceFile* icon = Icon();
    if (!icon || icon->icon.container != IconFile::Container::Ico)
        return std::nullopt;
    return WriteBack{icon->path, OwnSide(), FileStamp::Of(icon->path) != icon->stamp};
}

void Document::Written(const QString& path, const std::vector<int>& sides)
{
    SourceFile* known = SourceIcon();
    if (!known || !SameFile(path, known->path))
        return;
    const FileStamp stamp = FileStamp::Of(path);
    QByteArray bytes;
    IconFile icon;
    FileResult read = ReadRegularFile(path, &bytes);
    if (read.ok())
        read = ReadIconFile(bytes, &icon);
    if (!read.ok())
        return; // read again, with its message, when next asked for
    // The change waiting for its step is what went in.
    history_.Record();
    SourceFile& file = *known;
    file.stamp = stamp;
    file.bytes = std::move(bytes);
    file.icon = std::move(icon);
    file.reading = ++readings_;
    // Entries of the sides written are gone; the others kept their size,
    // depth and order.
    ForEachNaming(known, [&sides](Provenance& origin) {
        // With 32 among the sides, a past state naming a 32 × 32 entry loses it, while one naming
        // a 48 × 48 entry keeps its key, which finds the entry even if its index moved.
        if (origin.entry && origin.entry->size.width() == origin.entry->size.height()
            && std::find(sides.begin(), sides.end(), origin.entry->size.width()) != sides.end())
            origin.entry.reset();
    });
    Provenance now = Origin();
    const int entry = file.icon.DeepestEntry(OwnSide());
    now.entry = entry >= 0 ? std::optional<EntryKey>(EntryKey::Of(file.icon, entry)) : std::nullopt;
    // Without the Record that follows, undoing the next change would bring back the origin from
    // before the export.
    history_.SetOrigin(std::move(now));
    history_.Record(); // no pixel changed: the recorded state takes the origin
}
