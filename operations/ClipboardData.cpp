#include "ClipboardData.h"

#include "ClipboardImage.h"
#include "PictureFile.h"
#include "Transparency.h"

#include <QBuffer>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr QLatin1StringView Png("image/png");
constexpr QLatin1StringView Bmp("image/bmp");

// What a picture of straight colour and alpha shows on an opaque ground, as
// the clip box shows it.
QImage ShownImage(const QImage& image, QRgb ground)
{
    if (!image.hasAlphaChannel())
        return image;
    const QImage from = image.convertToFormat(QImage::Format_ARGB32);
    QImage shown(from.size(), QImage::Format_RGB32);
    ComposeShown(from, shown, from.rect(), ground);
    return shown;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        return {};
    return bytes;
}

} // namespace

QStringList ClipMimeData::formats() const { return {Png, Bmp}; }

QVariant ClipMimeData::retrieveData(const QString& type, QMetaType) const
{
    if (type == Png) {
        if (png_.isEmpty())
            png_ = Encoded(image_, "png");
        return png_;
    }
    if (type == Bmp) {
        if (bmp_.isEmpty())
            bmp_ = Encoded(ShownImage(image_, ground_), "bmp");
        return bmp_;
    }
    return {};
}

ClipMimeData* ClipboardDataOfClip(const Surface& picCap, int width, int height)
{
    QImage image = ClipToImage(picCap, width, height);
    return image.isNull() ? nullptr : new ClipMimeData(std::move(image), ToQRgb(picCap.BackColor()));
}

QImage ClipboardPicture(const QMimeData& data)
{
    QStringList types = data.formats().filter(QRegularExpression(QStringLiteral("^image/")));
    std::stable_partition(types.begin(), types.end(), [](const QString& type) { return type == Png; });
    for (const QString& type : types) {
        QImage picture;
        if (ReadPictureData(data.data(type), &picture).ok())
            return picture;
    }
    // An image object put there by this process. A platform's view of
    // another program's offer is a subclass, whose image object would be
    // decoded from the same bytes by every installed plugin, unbounded.
    if (data.metaObject() != &QMimeData::staticMetaObject || !data.hasImage())
        return {};
    return qvariant_cast<QImage>(data.imageData());
}
