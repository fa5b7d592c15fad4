#pragma once

#include "FileAccess.h"
#include "FileResult.h"
#include "PictureFormats.h"
#include "Surface.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Opening a picture file into the icon and saving the icon as a Windows
// bitmap. On failure nothing is changed (not the image, not any file
// already at the path) and the result says why, in Spanish.

// A picture of one of the formats of PictureFormats.h, recognised by its
// content: the image is cleared to its back colour and the picture drawn
// from the top-left at its own size, its alpha kept where the image keeps it. Files over 64 MiB and pictures over
// 4096 × 4096 pixels are refused. With a side above 0, the icon file's
// deepest side × side entry instead (ReadIconEntryOfSide), the image made
// that size.
FileResult OpenPicture(const QString& path, Surface& ikon, int side = 0);
// The same read and decoded but opened nowhere, the file's bytes kept beside the picture.
FileResult ReadPictureFile(const QString& path, int side, QByteArray* bytes, QImage* picture);
// The same from bytes already read.
FileResult OpenPictureData(const QByteArray& bytes, Surface& ikon);
// The picture in bytes at its own size, under the same limits.
FileResult ReadPictureData(const QByteArray& bytes, QImage* picture);
// The largest picture the readers read, in pixels (a longer one may be
// narrower): what a picture written from one may be too.
inline constexpr QSize MaxPictureSize(4096, 4096);
bool PictureFits(QSize size);
// The size the picture's header claims, read without decoding it; empty
// when it claims none that can be read.
QSize ClaimedPictureSize(const QByteArray& bytes);

// Writes the image as it shows (opaque) as a BMP file at exactly this path,
// whatever its extension, as WriteFileAtomically writes.
FileResult SavePicture(const Surface& ikon, const QString& path);
