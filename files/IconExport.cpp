#include "IconExport.h"

#include "FileAccess.h"
#include "PngEncoder.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

void Append16(QByteArray& b, quint16 v)
{
    char at[2];
    qToLittleEndian(v, at);
    b.append(at, 2);
}

void Append32(QByteArray& b, quint32 v)
{
    char at[4];
    qToLittleEndian(v, at);
    b.append(at, 4);
}

// What one target pixel takes from the source pixels along one axis.
struct Share {
    int from; // first source pixel
    std::vector<int> weights;
};

// Target pixel i covers [i·source, (i+1)·source) in units where a source
// pixel is target units long: the overlaps are whole numbers.
std::vector<Share> Shares(int source, int target)
{
    std::vector<Share> shares(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        const qint64 start = qint64(i) * source, end = start + source;
        Share& s = shares[std::size_t(i)];
        s.from = int(start / target);
        for (qint64 j = s.from; j * target < end; ++j)
            s.weights.push_back(int(std::min(end, (j + 1) * target) - std::max(start, j * target)));
    }
    return shares;
}

bool Square(const QImage& image) { return !image.isNull() && image.width() == image.height(); }

bool OwnSideWritten(const ExportChoice& choice, int side) { return side == choice.ownSide && side >= 1 && side < 32; }

bool Valid(const ExportChoice& choice)
{
    if (choice.format == ExportChoice::Format::Png)
        return choice.scale >= 1 && choice.scale <= MaxPngScale;
    return !choice.sides.empty() && std::all_of(choice.sides.begin(), choice.sides.end(), [&choice](int side) {
        return std::find(IconSides.begin(), IconSides.end(), side) != IconSides.end() || OwnSideWritten(choice, side);
    });
}

QByteArray BitmapEntry(const QImage& image)
{
    const int side = image.width();
    const int maskRow = (side + 31) / 32 * 4;
    QByteArray b;
    b.reserve(40 + side * side * 4 + maskRow * side);
    Append32(b, 40);
    Append32(b, quint32(side));
    Append32(b, quint32(2 * side)); // the colour rows and the mask's
    Append16(b, 1);
    Append16(b, 32);
    Append32(b, 0); // uncompressed
    Append32(b, quint32(side * side * 4 + maskRow * side));
    for (int i = 0; i < 4; ++i)
        Append32(b, 0); // resolution and palette
    for (int y = side - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            const char bgra[4] = {char(qBlue(row[x])), char(qGreen(row[x])), char(qRed(row[x])), char(qAlpha(row[x]))};
            b.append(bgra, 4);
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        QByteArray mask(maskRow, '\0');
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        b.append(mask);
    }
    return b;
}

} // namespace

int OwnSideOf(const QImage& picture)
{
    return picture.width() == picture.height() && picture.width() >= 1 && picture.width() < 32 ? picture.width() : 32;
}

QString ExtensionOf(ExportChoice::Format format)
{
    return format == ExportChoice::Format::Png ? QStringLiteral("png") : QStringLiteral("ico");
}

std::optional<ExportChoice::Format> FormatOfName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return ExportChoice::Format::Png;
    if (suffix == u"ico")
        return ExportChoice::Format::Ico;
    return std::nullopt;
}

QImage WithTransparency(const QImage& icon, std::optional<QRgb> transparent)
{
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    if (!transparent || image.isNull())
        return image;
    const QRgb key = *transparent & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & RGB_MASK) == key)
                row[x] = 0;
    }
    return image;
}

QImage ScaledIcon(const QImage& image, int side)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    if (source.isNull() || side <= 0)
        return {};
    QImage target(side, side, QImage::Format_ARGB32);
    if (target.isNull())
        return {};
    if (side % source.width() == 0 && side % source.height() == 0) {
        // Each pixel one block: nothing to mean.
        const int n = side / source.width(), m = side / source.height();
        for (int ty = 0; ty < side; ++ty) {
            const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(ty / m));
            QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
            for (int sx = 0; sx < source.width(); ++sx)
                out = std::fill_n(out, n, qAlpha(in[sx]) ? in[sx] : 0);
        }
        return target;
    }
    const std::vector<Share> across = Shares(source.width(), side), down = Shares(source.height(), side);
    const qint64 whole = qint64(source.width()) * source.height();
    for (int ty = 0; ty < side; ++ty) {
        const Share& v = down[std::size_t(ty)];
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
        for (int tx = 0; tx < side; ++tx) {
            const Share& h = across[std::size_t(tx)];
            qint64 a = 0, r = 0, g = 0, b = 0;
            for (std::size_t j = 0; j < v.weights.size(); ++j) {
                const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(v.from + int(j))) + h.from;
                for (std::size_t i = 0; i < h.weights.size(); ++i) {
                    const qint64 weight = qint64(v.weights[j]) * h.weights[i];
                    const qint64 covered = weight * qAlpha(in[i]);
                    a += covered;
                    r += covered * qRed(in[i]);
                    g += covered * qGreen(in[i]);
                    b += covered * qBlue(in[i]);
                }
            }
            // Rounded to the nearest; colour back out of its premultiplied mean.
            const auto mean = [](qint64 sum, qint64 count) { return count ? int((2 * sum + count) / (2 * count)) : 0; };
            out[tx] = qRgba(mean(r, a), mean(g, a), mean(b, a), mean(a, whole));
            if (qAlpha(out[tx]) == 0)
                out[tx] = 0;
        }
    }
    return target;
}

std::vector<QImage> ExportImages(const QImage& icon, const ExportChoice& choice)
{
    const QImage keyed = WithTransparency(icon, choice.transparent);
    if (choice.format == ExportChoice::Format::Png)
        return {ScaledIcon(keyed, keyed.width() * choice.scale)};
    std::vector<QImage> images;
    for (int side : choice.sides) {
        if (!OwnSideWritten(choice, side)) {
            images.push_back(ScaledIcon(keyed, side));
            continue;
        }
        // Where the open drew it, as it was drawn.
        QImage own = keyed.copy(0, 0, side, side);
        for (int y = 0; y < side; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(own.scanLine(y));
            for (int x = 0; x < side; ++x)
                row[x] = qAlpha(row[x]) ? row[x] : 0;
        }
        images.push_back(own);
    }
    return images;
}

QByteArray PngBytes(const QImage& image) { return EncodePng(image).bytes; }

QByteArray IcoBytes(const std::vector<QImage>& images)
{
    std::vector<QByteArray> entries;
    for (const QImage& image : images) {
        if (!Square(image) || image.width() > 256)
            return {};
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        entries.push_back(image.width() == 256 ? EncodePng(argb, PngColours::Rgba).bytes : BitmapEntry(argb));
        if (entries.back().isEmpty())
            return {};
    }
    if (entries.empty() || entries.size() > 0xFFFF)
        return {};
    QByteArray ico;
    Append16(ico, 0);
    Append16(ico, 1);
    Append16(ico, quint16(entries.size()));
    quint32 offset = quint32(6 + 16 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int side = images[i].width();
        const char size = char(side == 256 ? 0 : side);
        ico.append(size);
        ico.append(size);
        ico.append('\0'); // colours: not a palette
        ico.append('\0');
        Append16(ico, 1);
        Append16(ico, 32);
        Append32(ico, quint32(entries[i].size()));
        Append32(ico, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        ico.append(entry);
    return ico;
}

QByteArray ExportBytes(const QImage& icon, const ExportChoice& choice)
{
    if (!Valid(choice) || icon.isNull())
        return {};
    const std::vector<QImage> images = ExportImages(icon, choice);
    return choice.format == ExportChoice::Format::Png ? PngBytes(images.front()) : IcoBytes(images);
}

FileResult ExportIcon(const QImage& icon, const ExportChoice& choice, const QString& path)
{
    const QByteArray bytes = ExportBytes(icon, choice);
    if (bytes.isEmpty())
        return FileFault::CannotPrepare;
    return WriteFileAtomically(path, bytes);
}
