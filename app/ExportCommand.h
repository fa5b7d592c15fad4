#pragma once

#include "Colour.h"
#include "IconExport.h"

#include <QString>
#include <QStringList>
#include <optional>

// `tesela --export OUT [--scale N] [--sizes LIST] [--transparent #RRGGBB]
// [--entry N] [--keep-others] FILE`: the picture at its own size (of an
// icon, the entry "&Abrir" takes, or its N × N one), written out as PNG or
// ICO (or into the icon at OUT, keeping its other entries), with no window
// and no display. Nothing is ever cut to the window's drawing.

// An icon's entries are 1 to 256 pixels a side.
inline constexpr int MaxEntrySide = 256;

struct ExportRequest {
    QString out;
    QString file;
    ExportChoice choice;
    int entry = 0; // the side of the icon's entry read, or 0 for the one "&Abrir" takes
    bool keepOthers = false;
    // ICO: sides of --sizes that no icon list offers, which only the picture's own side may be.
    std::vector<int> ownSides;
};

// The picture as the conversion writes it: as it is for a PNG; for an icon
// on a square canvas of its longer side, from the top-left, the rest
// transparent, as the design's open lays a picture.
QImage ConversionSource(const QImage& picture, ExportChoice::Format format);

// The export's options as the command line gave them; an option not given is none.
struct ExportArguments {
    std::optional<QString> out, scale, sizes, transparent;
    QStringList files;
    std::optional<QString> entry;
    bool keepOthers = false;
};

// The side --entry names, or why it names none, in one line of Spanish.
QString ReadEntrySide(const QString& given, int* side);

// The request the arguments make, or why they make none, in one line of Spanish.
QString ReadExportArguments(const ExportArguments& given, ExportRequest* request);

// Why the icon at path has no side × side entry that opens into a drawing,
// in the export's words; empty when it has.
QString EntryFault(int argc, char** argv, const QString& path, int side);

// `tesela --export-set FOLDER [--name NAME] [--transparent #RRGGBB] FILE`:
// the icon set of the file's square entries (iconset/IconSet.h).
struct SetRequest {
    QString folder;
    QString name; // of the files; FILE's own without its extension when not given
    QString file;
    std::optional<QRgb> transparent;
};

// Reads the file and writes its set into the folder; the exit status as the
// export's, with a line of progress on a terminal while it takes more than a moment.
int RunExportSet(int argc, char** argv, const SetRequest& request);

// The colour --transparent names, or why it names none.
QString ReadTransparent(const QString& given, std::optional<QRgb>* colour);

// Reads the file and writes the export; the exit status: 0 done, 1 the file
// could not be read or the export not written (said on standard error, and
// nothing written), 2 a size of --sizes that the picture's own side is not
// (said with the usage lines).
int RunExport(int argc, char** argv, const ExportRequest& request);
