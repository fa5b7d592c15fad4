#pragma once

#include "Surface.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Opening a picture file into the 32 × 32 icon and saving the icon as a
// Windows bitmap. On failure nothing is changed (not the image, not any file
// already at the path) and error gets a short reason in Spanish.

// Any picture Qt reads, recognised by its content: the image is cleared to
// its back colour and the picture drawn from the top-left at its own size.
// Files over 64 MiB and pictures over 4096 × 4096 pixels are refused.
bool OpenPicture(const QString& path, Surface& ikon, QString* error);
// The same from bytes already read.
bool OpenPictureData(const QByteArray& bytes, Surface& ikon, QString* error);
// The picture in bytes at its own size, under the same limits; an empty
// answer, or the reason why not.
QString ReadPictureData(const QByteArray& bytes, QImage* picture);
// Writes the image as a BMP file at exactly this path, whatever its extension:
// a new file renamed over any old one. Where the folder refuses a new file but
// the old one may be written, that file is rewritten in place instead, the
// one save whose failure (an I/O error past a full-disk check) can leave it damaged.
bool SavePicture(const Surface& ikon, const QString& path, QString* error);
