#pragma once

#include "Drawing.h"
#include "ExportCommand.h"

#include <QString>
#include <QStringList>

// What `tesela [FILE]` was asked to do. Read before any window exists, so
// that --help, --version and a wrong option need no display.
struct CommandLine {
    enum Action { Run, Help, Version, Wrong, Export, ExportSet };
    Action action = Run;
    // Run: the picture to open, made absolute against the working folder
    // as the open dialog would give it; empty for none.
    QString file;
    // Run: the side of the icon's entry opened (--entry), or 0 for the one "&Abrir" takes.
    int entry = 0;
    // Run: the side of the blank drawing started with (--new), 32 when not given.
    int side = DesignSide;
    // Wrong: why, in one line.
    QString error;
    // Export: what is written where.
    ExportRequest exported;
    // ExportSet: the set's folder, its files' name and the file it is made of.
    SetRequest set;
};

// The arguments as the program got them, its own name first. Qt's options
// of the display (-platform, -display …) are let through for QApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// The usage lines, of the editor and of the export, each ending in a new line:
// what a wrong command line is answered with.
QString UsageText();
// What --help prints: the usage lines first.
QString HelpText();
// What --version prints.
QString VersionText();
