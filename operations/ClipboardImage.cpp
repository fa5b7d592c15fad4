#include "ClipboardImage.h"

#include "Transparency.h"

#include <algorithm>

QImage ClipToImage(const Surface& picCap, int width, int height)
{
    const int w = std::min(width, picCap.WidthPixels());
    const int h = std::min(height, picCap.HeightPixels());
    if (w <= 0 || h <= 0)
        return QImage();
    return picCap.Pixels().copy(0, 0, w, h);
}

QSize ImageToClip(const QImage& picture, Surface& picCap, int side)
{
    const int w = std::min({picture.width(), picCap.WidthPixels(), side});
    const int h = std::min({picture.height(), picCap.HeightPixels(), side});
    if (picture.isNull() || w <= 0 || h <= 0)
        return QSize();

    // Straight (not premultiplied) alpha, whatever the source's format:
    // indexed, 24-bit or premultiplied pictures all arrive here alike.
    const QImage from = picture.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    const QRgb back = ToQRgb(picCap.BackColor());
    const QRgb clear = picCap.PixelOf(Paint::Transparent());
    QImage clip(w, h, picCap.Pixels().format());
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(clip.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = qAlpha(in[x]) == 0 ? clear : picCap.KeepsAlpha() ? in[x] : ShownPixel(in[x], back);
    }

    const Surface::Batch batch(picCap);
    picCap.Cls();
    picCap.PaintPicture(clip, 0, 0, 0, 0, w, h);
    return QSize(w, h);
}
