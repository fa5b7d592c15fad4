#include "IconExport.h"

#include "FileAccess.h"
#include "IconFile.h"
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
    bool operator==(const Share&) const = default;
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

bool Valid(const ExportChoice& choice, int drawingSide)
{
    if (choice.format == ExportChoice::Format::Png)
        return choice.scale >= 1 && choice.scale <= MaxPngScale;
    if (choice.format == ExportChoice::Format::Set)
        return false;
    return !choice.sides.empty() && std::all_of(choice.sides.begin(), choice.sides.end(), [&](int side) {
        return WritableSide(side, drawingSide) || (side == choice.picture && side < drawingSide);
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

// One entry as an icon file is made of it: its directory's first 8 bytes
// (width, height, colours, reserved, planes, bits), its payload, and its
// size, for the order.
struct IconPart {
    QSize size;
    QByteArray fields;
    QByteArray payload;
};

// Each square image (1 to 256 a side) as an entry: 256 as an 8-bit RGBA
// PNG, smaller ones as 32-bit bitmaps with their AND mask.
bool IcoParts(const std::vector<QImage>& images, std::vector<IconPart>* parts, const QByteArray& png256 = {})
{
    for (const QImage& image : images) {
        if (!Square(image) || image.width() > 256)
            return false;
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        const int side = image.width();
        const char size = char(side == 256 ? 0 : side);
        QByteArray fields;
        fields.append(size);
        fields.append(size);
        fields.append('\0'); // colours: not a palette
        fields.append('\0');
        Append16(fields, 1);
        Append16(fields, 32);
        const QByteArray payload = side != 256 ? BitmapEntry(argb)
            : !png256.isEmpty()                ? png256
                                               : EncodePng(argb, PngColours::Rgba).bytes;
        parts->push_back({image.size(), fields, payload});
        if (parts->back().payload.isEmpty())
            return false;
    }
    return true;
}

// The icon file of the parts in this order: the directory, each part's size
// and offset reckoned, then the payloads one after the other. Empty for no
// parts, or more than the format can count.
QByteArray AssembleIcon(const std::vector<IconPart>& parts)
{
    if (parts.empty() || parts.size() > 0xFFFF)
        return {};
    QByteArray ico;
    Append16(ico, 0);
    Append16(ico, 1);
    Append16(ico, quint16(parts.size()));
    qint64 offset = 6 + 16 * qint64(parts.size());
    for (const IconPart& part : parts) {
        if (part.fields.size() != 8 || offset + part.payload.size() > qint64(0xFFFFFFFF))
            return {};
        ico.append(part.fields);
        Append32(ico, quint32(part.payload.size()));
        Append32(ico, quint32(offset));
        offset += part.payload.size();
    }
    ico.reserve(offset);
    for (const IconPart& part : parts)
        ico.append(part.payload);
    return ico;
}

// The icon at old, as a merge may keep its entries: a Windows icon's, and
// never a cursor's, nor an Apple icon's, which an ICO of its entries would lose.
FileResult IconToKeep(const QByteArray& old, IconFile* icon)
{
    if (const FileResult read = ReadIconFile(old, icon); !read.ok())
        return read;
    if (icon->container == IconFile::Container::Icns)
        return FileFault::AppleIcon;
    return icon->cursor ? FileResult(FileFault::IsCursor) : FileResult(icon->KeepFault());
}

} // namespace

bool WritableSide(int side, int drawingSide)
{
    return side == drawingSide || std::find(IconSides.begin(), IconSides.end(), side) != IconSides.end();
}

QString ExtensionOf(ExportChoice::Format format)
{
    switch (format) {
    case ExportChoice::Format::Png: return QStringLiteral("png");
    case ExportChoice::Format::Ico: return QStringLiteral("ico");
    case ExportChoice::Format::Set: break;
    }
    return {};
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

QImage ScaledIcon(const QImage& image, int side) { return ScaledPicture(image, QSize(side, side)); }

QImage ScaledPicture(const QImage& image, QSize size)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    if (source.isNull() || size.isEmpty())
        return {};
    QImage target(size, QImage::Format_ARGB32);
    if (target.isNull())
        return {};
    const int width = size.width(), height = size.height();
    if (width % source.width() == 0 && height % source.height() == 0) {
        // Each pixel one block: nothing to mean.
        const int n = width / source.width(), m = height / source.height();
        for (int ty = 0; ty < height; ++ty) {
            const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(ty / m));
            QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
            for (int sx = 0; sx < source.width(); ++sx)
                out = std::fill_n(out, n, qAlpha(in[sx]) ? in[sx] : 0);
        }
        return target;
    }
    const std::vector<Share> across = Shares(source.width(), width), down = Shares(source.height(), height);
    const qint64 whole = qint64(source.width()) * source.height();
    for (int ty = 0; ty < height; ++ty) {
        const Share& v = down[std::size_t(ty)];
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
        // Enlarged, many rows and columns share the same part of the source:
        // each is the one before.
        if (ty > 0 && v == down[std::size_t(ty) - 1]) {
            std::copy_n(reinterpret_cast<const QRgb*>(target.constScanLine(ty - 1)), width, out);
            continue;
        }
        for (int tx = 0; tx < width; ++tx) {
            const Share& h = across[std::size_t(tx)];
            if (tx > 0 && h == across[std::size_t(tx) - 1]) {
                out[tx] = out[tx - 1];
                continue;
            }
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
        return {ScaledPicture(keyed, keyed.size() * choice.scale)};
    std::vector<QImage> images;
    for (int side : choice.sides)
        images.push_back(side == choice.picture && side < keyed.width() ? ScaledIcon(keyed.copy(0, 0, side, side), side)
                                                                        : ScaledIcon(keyed, side));
    return images;
}

QByteArray PngBytes(const QImage& image) { return EncodePng(image).bytes; }

QByteArray IcoBytes(const std::vector<QImage>& images, const QByteArray& png256)
{
    std::vector<IconPart> parts;
    return IcoParts(images, &parts, png256) ? AssembleIcon(parts) : QByteArray();
}

FileResult MergedIcoBytes(const QByteArray& old, const std::vector<QImage>& images, QByteArray* merged)
{
    IconFile icon;
    if (const FileResult keepable = IconToKeep(old, &icon); !keepable.ok())
        return keepable;
    std::vector<IconPart> fresh;
    if (images.empty() || !IcoParts(images, &fresh))
        return FileFault::CannotPrepare;
    std::vector<IconPart> parts;
    for (const IconEntry& e : icon.entries) {
        const bool written = std::any_of(fresh.begin(), fresh.end(), [&e](const IconPart& p) { return p.size == e.size; });
        if (!written)
            parts.push_back({e.size, e.directory.left(8), old.mid(e.at, e.length)});
    }
    parts.insert(parts.end(), fresh.begin(), fresh.end());
    std::stable_sort(parts.begin(), parts.end(), [](const IconPart& a, const IconPart& b) { return IconOrder(a.size, b.size); });
    if (parts.size() > std::size_t(MaxIconEntries))
        return FileFault::TooManyEntries;
    QByteArray bytes = AssembleIcon(parts);
    if (bytes.isEmpty())
        return FileFault::CannotPrepare;
    if (bytes.size() > MaxFileBytes)
        return FileFault::TooBig;
    // Readers know an icon by its first entry's fields, which an old entry
    // put first may lack.
    if (IconFile again; !ReadIconFile(bytes, &again).ok() || !KnownByItsFirstRow(bytes))
        return FileFault::Damaged;
    *merged = std::move(bytes);
    return {};
}

QByteArray ExportBytes(const QImage& icon, const ExportChoice& choice)
{
    if (icon.isNull() || !Valid(choice, icon.width()))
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

FileResult CanKeepOthers(const QString& path)
{
    QByteArray old;
    if (const FileResult read = ReadRegularFile(path, &old); !read.ok())
        return read;
    IconFile icon;
    return IconToKeep(old, &icon);
}

FileResult ExportIconKeepingOthers(const QImage& icon, const ExportChoice& choice, const QString& path)
{
    if (choice.format != ExportChoice::Format::Ico || icon.isNull() || !Valid(choice, icon.width()))
        return FileFault::CannotPrepare;
    QByteArray old;
    const FileResult read = ReadRegularFile(path, &old);
    // No file to keep anything of, or none that the write would replace:
    // the write itself says so.
    if (read.fault() == FileFault::NotFound || read.fault() == FileFault::NotRegular)
        return ExportIcon(icon, choice, path);
    if (!read.ok())
        return read;
    QByteArray merged;
    if (const FileResult made = MergedIcoBytes(old, ExportImages(icon, choice), &merged); !made.ok())
        return made;
    return WriteFileAtomically(path, merged);
}
