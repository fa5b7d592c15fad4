#include "Transparency.h"

void ComposeShown(const QImage& straight, QImage& shown, const QRect& area, QRgb ground)
{
    const QRect r = area.intersected(straight.rect()).intersected(shown.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            out[x] = ShownPixel(in[x], ground);
    }
}

void ComposeOverChecker(const QImage& straight, QImage& shown, const QRect& area, int side)
{
    const QRect r = area.intersected(straight.rect()).intersected(shown.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            out[x] = qAlpha(in[x]) == 255 ? in[x] : Over(in[x], CheckerAt(x, y, side));
    }
}
