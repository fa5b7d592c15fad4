#include "PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QBuffer>
#include <QSaveFile>

bool OpenPictureData(const QByteArray& bytes, Surface& ikon, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("no es una imagen que se pueda leer");
        return false;
    }
    ikon.SetPicture(image.convertToFormat(QImage::Format_ARGB32));
    return true;
}

bool OpenPicture(const QString& path, Surface& ikon, QString* error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no se puede leer el archivo");
        return false;
    }
    return OpenPictureData(file.readAll(), ikon, error);
}

bool SavePicture(const Surface& ikon, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !ikon.Image().save(&file, "BMP") || !file.commit()) {
        if (error)
            *error = QStringLiteral("no se pudo escribir el archivo");
        return false;
    }
    return true;
}
