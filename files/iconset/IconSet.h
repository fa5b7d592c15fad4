#pragma once

#include "FileResult.h"
#include "SizeRule.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

// One icon handed to every platform, each size made by the size rule from
// the sizes drawn by hand: into a folder, a favicon.ico of 16, 32 and 48;
// NAME.ico of 16, 24, 32, 48, 64 and 256 as the default ICO export writes
// it; NAME.icns of Apple's PNG types from 16 to 1024; apple-touch-icon.png
// (180), icon-192.png and icon-512.png with the site.webmanifest that names
// the two; and the hicolor theme's hicolor/NxN/apps/NAME.png from 16 to 512.

// The sources of a set in a picture file's bytes: its square entries, one a
// side (the deepest of a side), of an icon or an icon family, or the
// picture itself. NoSquareEntry when it holds none; why not when it does not read.
FileResult SetSources(const QByteArray& bytes, std::vector<QImage>* sources);

// Each size the set holds, smallest first: where it comes from and its picture.
struct SetSize {
    int size = 0;
    SizeSource source;
    QImage image;
};
std::vector<SetSize> SetSizes(const std::vector<QImage>& sources);

// A file of the set: its path in the folder ('/' between folders) and its bytes.
struct SetFile {
    QString path;
    QByteArray bytes;
};
// The set's files made of its sizes, NAME their name; empty when an image
// could not be encoded. progress, when given, hears each file made.
std::vector<SetFile> SetFiles(const std::vector<SetSize>& sizes, const QString& name,
                              const std::function<void(const QString& path)>& progress = {});

// The sides of the set's NAME.ico.
std::vector<int> SetIconSides();

// Whether name may name a set's files: no folder in it, nothing hidden.
bool SetNameIsPlain(const QString& name);

// The files written into folder, made if missing, with the folders they lie
// in; each replaces a file of its name only once complete, and no other
// file of the folder is touched. At the first that cannot be written, the
// rest are not, and the reason says which. None is written when one would
// replace source, the file the set is made of, whose other entries it
// would lose.
FileResult WriteSet(const QString& folder, const std::vector<SetFile>& files, const QString& source = {});
