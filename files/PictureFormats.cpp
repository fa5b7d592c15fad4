#include "PictureFormats.h"

#include "Bmp.h"
#include "Gif.h"
#include "Icns.h"
#include "Ico.h"
#include "Jpeg.h"
#include "Png.h"
#include "Pnm.h"
#include "Xbm.h"
#include "Xpm.h"

namespace {

// In the order they are tried: the XBM test, which reads text lines, after
// every test of a magic number; the icon's weak one before it, as Qt has it.
const PictureFormat Formats[] = {
    {"bmp", "image/bmp", IsBmp, LookAtBmp},
    {"png", "image/png", IsPng, LookAtPng},
    {"gif", "image/gif", IsGif, LookAtGif},
    {"jpeg", "image/jpeg", IsJpeg, LookAtJpeg},
    {"icns", "image/x-icns", IsIcns, LookAtIcns},
    // Qt's icon reader takes cursors too.
    {"ico", "image/vnd.microsoft.icon;image/x-win-bitmap", IsIco, LookAtIco},
    {"xpm", "image/x-xpixmap", IsXpm, LookAtXpm},
    // One reader for the three kinds, told apart by the header.
    {"ppm", "image/x-portable-anymap;image/x-portable-bitmap;image/x-portable-graymap;image/x-portable-pixmap", IsPnm, LookAtPnm},
    {"xbm", "image/x-xbitmap", IsXbm, LookAtXbm},
};

} // namespace

const PictureFormat* FormatOf(const QByteArray& bytes)
{
    for (const PictureFormat& format : Formats)
        if (format.recognises(bytes))
            return &format;
    return nullptr;
}

QStringList ReadableMimeTypes()
{
    QStringList types;
    for (const PictureFormat& format : Formats)
        types += QString::fromLatin1(format.types).split(u';');
    return types;
}
