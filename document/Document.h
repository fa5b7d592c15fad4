#pragma once

#include "FileResult.h"
#include "History.h"
#include "HistoryRecorder.h"
#include "Provenance.h"
#include "Surface.h"

#include <QString>
#include <vector>

// The drawing being edited: its pixels, its history, and where it came
// from, which undo and redo bring back with the pixels. It has no widget:
// the window shows its surface and hands it the user's commands.
class Document {
public:
    // A blank drawing of side × side pixels in the back colour, which keeps
    // each pixel's opacity beside its colour.
    Document(int side, Paint backColour);

    Surface& Drawing() { return drawing_; }
    const Surface& Drawing() const { return drawing_; }
    int Side() const { return drawing_.WidthPixels(); }
    const History& ImageHistory() const { return history_; }
    HistoryRecorder& Recorder() { return recorder_; }
    const HistoryRecorder& Recorder() const { return recorder_; }
    const Provenance& Origin() const { return history_.Origin(); }

    // The picture at path, as "&Abrir" opens it: drawn from the top-left
    // into a drawing of the design's side. With a side, the icon's deepest
    // side × side entry instead, into a drawing of its own size. Read first:
    // a file that cannot be read changes nothing and says why.
    FileResult Open(const QString& path, int side = 0);
    // The entry at index of the icon the drawing came from, into a drawing
    // of its own size; why not, when it cannot be opened.
    FileResult OpenEntry(int index);
    // The drawing made side × side, kept from its top-left (what grows is
    // transparent) or cleared; nothing for a side outside 1..MaxSide or
    // while a stroke is under way. A drawing of another side is no entry.
    void Resize(int side, bool keep);
    // Each answers whether the image changed.
    bool Undo() { return recorder_.Undo(); }
    bool Redo() { return recorder_.Redo(); }

    // The icon the drawing came from, or null.
    const SourceFile* Icon() const { return Origin().Icon(); }
    // That icon as it is on disk: as read when unchanged, else read anew,
    // none of its entries then known to be the drawing. Why not, when it no
    // longer reads: then the drawing comes from no icon any more.
    FileResult CheckIcon();
    // The index of the icon's entry that the drawing is, at the entry's
    // size (or as the small picture the design's open drew); -1 for none.
    int EntryInDrawing() const;
    // The side of the drawing as an icon's entry: the small picture's, where
    // the design's open drew one, else the drawing's.
    int OwnSide() const;
    // The side of that small picture, or 0.
    int PictureSide() const;

    // Where an export of the drawing goes back by default, and what it
    // writes there at first: into the Windows icon it came from, its own
    // side alone, whatever its size or history has done since; none for a
    // drawing from no such icon.
    struct WriteBack {
        QString path;
        int side = 0;
        bool changedOnDisk = false; // since the icon was last read
    };
    std::optional<WriteBack> DefaultWriteBack() const;

    // When the drawing is an entry of the icon it came from, that icon's
    // other square entries as its file holds them, one a side (the deepest),
    // none of the drawing's own side; else none.
    std::vector<QImage> OtherEntries() const;
    // The name of the file the drawing came from, without its folder and
    // extension; empty for a drawing from no file.
    QString SourceName() const;

    // The export wrote the drawing into path, these sides of it. Where that
    // is the icon the drawing came from, every state of the history that
    // came from it still names the entry it named, wherever the rewrite put
    // it; the entries of the sides written are no longer those of the past,
    // and the drawing is the one of its own side that went in.
    void Written(const QString& path, const std::vector<int>& sides);

private:
    // The record of the icon the drawing came from, shared with the history's states.
    SourceFile* SourceIcon() const;
    // The next state's origin, the change waiting for its step recorded first.
    void Begin(Provenance origin);
    // Every origin that names file, as visit leaves it.
    template <typename Visit>
    void ForEachNaming(const SourceFile* file, Visit visit);

    Surface drawing_;
    History history_;
    HistoryRecorder recorder_;
    int readings_ = 0; // icons read so far
};
