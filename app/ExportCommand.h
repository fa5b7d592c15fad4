#pragma once

#include "Colour.h"
#include "IconExport.h"

#include <QString>
#include <QStringList>
#include <optional>

// `tesela --export OUT [--scale N] [--sizes LIST] [--transparent #RRGGBB]
// [--entry N] [--keep-others] FILE`: the picture opened as "&Abrir" opens it
// (or the icon's N × N entry), written out as PNG or ICO (or into the icon
// at OUT, keeping its other entries), with no window and no display.

// What the icon holds where an opened picture does not reach: the back
// colour of the window's icon, the title-bar text colour of the editor's
// look (Fusion's, whatever the desktop), resolved here without a palette.
inline constexpr Colour OpenedBackColour = White;

// An icon's entries are 1 to 256 pixels a side.
inline constexpr int MaxEntrySide = 256;

struct ExportRequest {
    QString out;
    QString file;
    ExportChoice choice;
    int entry = 0; // the side of the icon's entry read, or 0 for the one "&Abrir" takes
    bool keepOthers = false;
};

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

// Reads the file and writes the export; the exit status: 0 done, 1 the file
// could not be read or the export not written (said on standard error, and
// nothing written).
int RunExport(int argc, char** argv, const ExportRequest& request);
