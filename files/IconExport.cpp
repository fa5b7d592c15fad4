#include "IconExport.h"

#include "FileAccess.h"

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

void AppendBe32(QByteArray& b, quint32 v)
{
    char at[4];
    qToBigEndian(v, at);
    b.append(at, 4);
}

quint32 Crc32(const char* data, qsizetype n, quint32 crc = 0)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (qsizetype i = 0; i < n; ++i)
        crc = table[(crc ^ static_cast<quint8>(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void AppendChunk(QByteArray& png, const char type[4], const QByteArray& data)
{
    AppendBe32(png, quint32(data.size()));
    const qsizetype from = png.size();
    png.append(type, 4);
    png.append(data);
    AppendBe32(png, Crc32(png.constData() + from, png.size() - from));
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

// A zlib stream of one deflate block with the fixed codes, where a byte
// that repeats the one before it is a match at distance 1: the filtered
// rows of a scaled icon are mostly runs of zeros, each coded in 13 bits for
// every 258 bytes. Finding the runs still reads every byte; only a row equal
// to the one above is coded without reading it again. The same bytes in
// always give the same stream, whatever the zlib of the machine.
class RunDeflater {
public:
    RunDeflater()
    {
        out_.append("\x78\x01", 2); // deflate, 32 KiB window, no dictionary
        Bits(1, 1);                 // the last block
        Bits(1, 2);                 // fixed codes
    }

    void Literal(quint8 byte)
    {
        if (byte < 144)
            Code(0x30 + byte, 8);
        else
            Code(0x190 + byte - 144, 9);
        a_ = (a_ + byte) % Base;
        b_ = (b_ + a_) % Base;
        last_ = byte;
    }

    // n more copies of the last byte: matches of up to 258, and a last 1 or
    // 2, too short to be a match, as literals.
    void Repeat(qint64 n)
    {
        const qint64 matched = n - n % 258 + (n % 258 >= 3 ? n % 258 : 0);
        // The checksum of the matched copies at once: a grows by m·byte, b by
        // m·a + byte·m(m+1)/2.
        const quint64 byte = last_, m = quint64(matched) % Base;
        const quint64 triangle = matched % 2 == 0 ? quint64(matched / 2) % Base * (quint64(matched + 1) % Base) % Base
                                                  : m * (quint64((matched + 1) / 2) % Base) % Base;
        b_ = (b_ + m * a_ % Base + byte * triangle % Base) % Base;
        a_ = (a_ + m * byte) % Base;
        for (qint64 left = matched; left > 0; left -= 258) {
            Length(int(std::min<qint64>(left, 258)));
            Code(0, 5); // distance 1
        }
        for (qint64 i = matched; i < n; ++i)
            Literal(last_);
    }

    QByteArray Finish()
    {
        Code(0, 7); // end of block
        if (count_ > 0)
            out_.append(char(buffer_ & 0xFF));
        const quint32 adler = quint32(b_ << 16 | a_);
        AppendBe32(out_, adler);
        return out_;
    }

private:
    static constexpr quint64 Base = 65521;

    // Extra bits and the like go least significant bit first.
    void Bits(quint32 value, int n)
    {
        buffer_ |= quint64(value) << count_;
        count_ += n;
        while (count_ >= 8) {
            out_.append(char(buffer_ & 0xFF));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void Code(quint32 code, int n)
    {
        quint32 reversed = 0;
        for (int i = 0; i < n; ++i)
            reversed |= ((code >> i) & 1) << (n - 1 - i);
        Bits(reversed, n);
    }
    void Length(int length)
    {
        static constexpr std::array<int, 29> base
            = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> extra
            = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        const int i = int(std::upper_bound(base.begin(), base.end(), length) - base.begin()) - 1;
        const int symbol = 257 + i;
        if (symbol < 280)
            Code(quint32(symbol - 256), 7);
        else
            Code(quint32(0xC0 + symbol - 280), 8);
        Bits(quint32(length - base[std::size_t(i)]), extra[std::size_t(i)]);
    }

    QByteArray out_;
    quint64 buffer_ = 0;
    int count_ = 0;
    quint64 a_ = 1, b_ = 0;
    quint8 last_ = 0;
};

// Bytes as literals, each run after its first byte as a repeat.
void Deflate(RunDeflater& z, const quint8* bytes, qsizetype n)
{
    for (qsizetype i = 0; i < n;) {
        z.Literal(bytes[i]);
        qsizetype j = i + 1;
        while (j < n && bytes[j] == bytes[i])
            ++j;
        if (j - i > 1)
            z.Repeat(j - i - 1);
        i = j;
    }
}

bool Square(const QImage& image) { return !image.isNull() && image.width() == image.height(); }

bool Valid(const ExportChoice& choice)
{
    if (choice.format == ExportChoice::Format::Png)
        return choice.scale >= 1 && choice.scale <= MaxPngScale;
    return !choice.sides.empty() && std::all_of(choice.sides.begin(), choice.sides.end(), [](int side) {
        return std::find(IconSides.begin(), IconSides.end(), side) != IconSides.end();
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
    for (int side : choice.sides)
        images.push_back(ScaledIcon(keyed, side));
    return images;
}

QByteArray PngBytes(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    QByteArray header;
    AppendBe32(header, quint32(image.width()));
    AppendBe32(header, quint32(image.height()));
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter set, no interlace

    // A row like the one above it is filtered by it ("up") into zeros, any
    // other by its left neighbour ("sub"): at a whole scale nearly every
    // byte becomes a zero, in runs.
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    std::vector<quint8> rows(std::size_t(2 * rowBytes), 0);
    quint8* previous = rows.data();
    quint8* current = previous + rowBytes;
    std::vector<quint8> line(std::size_t(rowBytes + 1));
    RunDeflater z;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            current[4 * x] = quint8(qRed(row[x]));
            current[4 * x + 1] = quint8(qGreen(row[x]));
            current[4 * x + 2] = quint8(qBlue(row[x]));
            current[4 * x + 3] = quint8(qAlpha(row[x]));
        }
        if (y > 0 && std::equal(current, current + rowBytes, previous)) {
            z.Literal(2);
            z.Literal(0);
            z.Repeat(rowBytes - 1);
        } else {
            line[0] = 1;
            for (qsizetype i = 0; i < rowBytes; ++i)
                line[std::size_t(i + 1)] = quint8(current[i] - (i >= 4 ? current[i - 4] : 0));
            Deflate(z, line.data(), rowBytes + 1);
        }
        std::swap(previous, current);
    }
    const QByteArray deflated = z.Finish();

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", deflated);
    AppendChunk(png, "IEND", {});
    return png;
}

QByteArray IcoBytes(const std::vector<QImage>& images)
{
    std::vector<QByteArray> entries;
    for (const QImage& image : images) {
        if (!Square(image) || image.width() > 256)
            return {};
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        entries.push_back(image.width() == 256 ? PngBytes(argb) : BitmapEntry(argb));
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
