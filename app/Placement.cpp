#include "Placement.h"

#include "Twips.h"

QPoint CentredPosition(const QRect& screen, const QSize& frame)
{
    const float left = (float(screen.width()) * TwipsPerPixel - float(frame.width()) * TwipsPerPixel) / 2;
    const float top = (float(screen.height()) * TwipsPerPixel - float(frame.height()) * TwipsPerPixel) / 2;
    return {screen.x() + RoundHalfEven(left / TwipsPerPixel), screen.y() + RoundHalfEven(top / TwipsPerPixel)};
}
