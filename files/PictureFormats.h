#pragma once

#include <QByteArray>
#include <QStringList>

struct Plan;

// The one list of the picture formats the loader reads. Each is recognised
// by our own reading of its first bytes and handed to Qt by name, so that
// no image plugin that happens to be installed reads anything our own
// checks have not bounded first.
struct PictureFormat {
    // What QImageReader is told the bytes are.
    const char* name;
    // The picture types of the desktop (MIME), separated by ';'.
    const char* types;
    bool (*recognises)(const QByteArray& bytes);
    Plan (*lookAt)(const QByteArray& bytes);
};

// The format of these bytes, or null for any other.
const PictureFormat* FormatOf(const QByteArray& bytes);

// Every picture type of the formats read, as the menu entry lists them.
QStringList ReadableMimeTypes();
