// Pictures as palettes, as the palette sites give their strips: each
// distinct colour once, in reading order, with the opacity of its first
// pixel, and the transparent pixels, whatever colour they keep, as the one
// transparent paint. Only PNG, GIF and BMP count, read through the picture loader under
// its limits.
#include "Bmp.h"
#include "Gif.h"
#include "PaletteFormats.h"
#include "PictureFile.h"
#include "Png.h"

#include <cstdlib>
#include <memory>

namespace {

// Two letters are not enough to outweigh the name of a colour table, whose
// first colour may well begin with them.
bool IsPalettePicture(const QByteArray& bytes, const QString& fileName)
{
    return IsPng(bytes) || IsGif(bytes) || (IsBmp(bytes) && !ActPalette.recognises(bytes, fileName));
}

FileResult ReadPicture(const QByteArray& bytes, ColourSink& sink)
{
    QImage picture;
    const FileResult read = ReadPictureData(bytes, &picture);
    if (!read.ok())
        return read;
    // One bit for each of the 2^24 colours: 2 MiB, however many of them the
    // picture holds, where a list of them could take 64. From calloc, since
    // pages fresh from the system come zeroed and only those touched count.
    const std::unique_ptr<quint64[], decltype(&std::free)> seen(
        static_cast<quint64*>(std::calloc(std::size_t(1) << 18, sizeof(quint64))), &std::free);
    if (!seen)
        return FileFault::TooBig;
    bool transparentSeen = false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) == 0) {
                if (!transparentSeen)
                    sink.AddWithAlpha(0);
                transparentSeen = true;
                continue;
            }
            const quint32 rgb = row[x] & 0xFFFFFFu;
            quint64& word = seen[rgb >> 6];
            const quint64 bit = quint64(1) << (rgb & 63);
            if (!(word & bit)) {
                word |= bit;
                sink.AddWithAlpha(row[x]);
            }
        }
    }
    return {};
}

} // namespace

extern const PaletteFormat PicturePalette = {nullptr, IsPalettePicture, ReadPicture, nullptr};
