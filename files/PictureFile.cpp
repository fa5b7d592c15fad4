#include "PictureFile.h"

#include "BoundedDecode.h"
#include "Format.h"
#include "IconFile.h"

#include <QBuffer>
#include <QImageWriter>

static_assert(qint64(MaxPictureSize.width()) * MaxPictureSize.height() == MaxPixels);

bool PictureFits(QSize size) { return !size.isEmpty() && Fits(size.width(), size.height()); }

QSize ClaimedPictureSize(const QByteArray& bytes) { return ClaimedSize(bytes); }

FileResult ReadPictureData(const QByteArray& bytes, QImage* picture) { return Decode(bytes, picture); }

FileResult OpenPictureData(const QByteArray& bytes, Surface& ikon)
{
    QImage picture;
    const FileResult read = Decode(bytes, &picture);
    if (read.ok())
        ikon.SetPicture(picture);
    return read;
}

FileResult ReadPictureFile(const QString& path, int side, QByteArray* bytes, QImage* picture)
{
    const FileResult read = ReadRegularFile(path, bytes);
    if (!read.ok())
        return read;
    return side > 0 ? ReadIconEntryOfSide(*bytes, side, picture) : Decode(*bytes, picture);
}

FileResult OpenPicture(const QString& path, Surface& ikon, int side)
{
    QByteArray bytes;
    QImage picture;
    const FileResult read = ReadPictureFile(path, side, &bytes, &picture);
    if (!read.ok())
        return read;
    const Surface::Batch batch(ikon);
    if (side > 0)
        ikon.Resize(side, side);
    ikon.SetPicture(picture);
    return read;
}

FileResult SavePicture(const Surface& ikon, const QString& path)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // What the icon shows, as the design's bitmap holds it: no alpha.
    if (!QImageWriter(&buffer, "bmp").write(ikon.Shown()))
        return FileFault::CannotPrepare;
    return WriteFileAtomically(path, bmp);
}
