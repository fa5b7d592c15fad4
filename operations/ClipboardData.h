#pragma once

#include "Surface.h"

#include <QImage>
#include <QMimeData>

// The clip as the desktop clipboard's data, and that data as a picture.
// Neither touches QClipboard itself: the window hands the data over.

// The clip, offered as image/png (with its alpha) and image/bmp (as the
// clip box shows it, on its ground). Each is encoded only when another
// program asks for it, and then once: a copy costs no encoding.
class ClipMimeData : public QMimeData {
public:
    ClipMimeData(QImage image, QRgb ground)
        : image_(std::move(image))
        , ground_(ground)
    { }

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    QImage image_;
    QRgb ground_;
    mutable QByteArray png_;
    mutable QByteArray bmp_;
};

// The clip's width × height pixels of the clip box for the clipboard; null
// when the clip is empty.
ClipMimeData* ClipboardDataOfClip(const Surface& picCap, int width, int height);

// The picture another program offers, read from its bytes by our own bounded
// loader, since the other side of the clipboard is outside input. PNG first,
// as the desktop's common type, then every other image type in its order;
// last an image object that Qt code of this process put there. A null image
// when none reads.
QImage ClipboardPicture(const QMimeData& data);
