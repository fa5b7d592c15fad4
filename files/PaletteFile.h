#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <vector>

// Palette files: the colour lists other programs and the palette sites
// share, read into the swatches, and the swatches written as one. On failure
// nothing is changed (not the colours given, not any file already at the
// path) and the result says why, in Spanish.

// Refused above this size, before a byte is read: no palette is that large.
constexpr qint64 MaxPaletteBytes = 1024 * 1024;

// What a palette file holds, as far as the caller can use it.
struct PaletteColours {
    // In the file's order, no more than were asked for, each with the
    // opacity its format holds (Paint.NET's, eight-digit .hex, a picture's
    // pixels), else opaque.
    std::vector<QRgb> colours;
    // How many the file holds: every entry of a list, a colour listed twice
    // twice; every distinct colour of a picture once, whatever its alpha, and
    // its transparent pixels once.
    qint64 total = 0;
};

// The palette file at path, recognised by its content, by its name only as
// an Adobe colour table (.act), which has no header: a GIMP palette, a .hex
// list, a JASC-PAL, a Paint.NET list, or a PNG, GIF or BMP picture read
// through the picture loader under its limits. Keeps the first keep colours.
FileResult ReadPaletteFile(const QString& path, qsizetype keep, PaletteColours* palette);
// The same from bytes already read; fileName is the file's name or path.
FileResult ReadPaletteData(const QByteArray& bytes, const QString& fileName, qsizetype keep, PaletteColours* palette);

// The path a palette chosen under this name is written to: a name without
// an extension, or with one no palette is written as, gets ".gpl" added.
QString PaletteFileName(const QString& path);
// The file's bytes for the colours, by the extension of the path in any
// case: .hex a list of rrggbb (rrggbbaa where any is not opaque), .pal a
// JASC-PAL, .txt a Paint.NET list of aarrggbb, any other a GIMP palette; the
// opacity goes only where the format holds one.
QByteArray PaletteBytes(const std::vector<QRgb>& colours, const QString& path);
// Writes PaletteBytes at exactly this path, as WriteFileAtomically writes.
FileResult SavePaletteFile(const std::vector<QRgb>& colours, const QString& path);
