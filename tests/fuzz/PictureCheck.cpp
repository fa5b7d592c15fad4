// The picture loader, OpenPictureData.
#include "Check.h"

#include "PictureFile.h"

#include <QByteArray>
#include <QImage>

namespace {

constexpr Colour Back = RGB(1, 2, 3);
// The loader refuses pictures of more pixels than this.
constexpr qint64 MaxPixels = 4096 * 4096;

Colour PatternAt(int x, int y) { return RGB(x * 8 + 1, y * 8 + 1, 77); }

// Under valgrind, flags any byte of the image left undefined.
void ExpectPixelsDefined(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        ExpectDefined(image.constScanLine(y), std::size_t(image.width()) * image.depth() / 8);
}

} // namespace

const char* const Checked = "OpenPictureData";

const char* Check(const std::uint8_t* data, std::size_t size)
{
    // Not copied, so that a read one byte past the input is caught.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    Surface ikon(32, 32, Surface::Scale::Pixels, Back, Surface::Channels::ColourAndAlpha);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ikon.PSet(x, y, PatternAt(x, y));
    const QImage before = ikon.Image();
    int changes = 0;
    ikon.SetChangeHandler([&changes](const QRect&) { ++changes; });
    const FileResult opened = OpenPictureData(bytes, ikon);
    if (!opened.ok()) {
        if (opened.message().isEmpty())
            return "refused without a reason";
        if (changes != 0 || ikon.Image() != before || !ikon.Picture().isNull())
            return "refused but changed the icon";
        return nullptr;
    }
    const QImage& picture = ikon.Picture();
    if (picture.isNull())
        return "opened without a picture";
    if (picture.format() != QImage::Format_ARGB32)
        return "opened a picture not in ARGB32";
    if (qint64(picture.width()) * picture.height() > MaxPixels)
        return "opened a picture over the size cap";
    if (ikon.WidthPixels() != 32 || ikon.HeightPixels() != 32)
        return "the icon is no longer 32 x 32";
    if (changes == 0)
        return "opened without reporting the change";
    ExpectPixelsDefined(picture);
    ExpectPixelsDefined(ikon.Image());
    // The icon keeps the picture's alpha and straight colour; what it leaves
    // transparent, and what lies beyond it, is transparent in the back colour.
    const QRgb clear = ToQRgb(Back) & RGB_MASK;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb got = ikon.Pixels().pixel(x, y);
            if (x >= picture.width() || y >= picture.height()) {
                if (got != clear)
                    return "the icon beyond the picture is not transparent in the back colour";
            } else if (const QRgb p = picture.pixel(x, y); got != (qAlpha(p) ? p : clear)) {
                return "the icon differs from the picture in colour or alpha";
            }
        }
    return nullptr;
}
