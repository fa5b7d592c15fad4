#include "PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Far beyond any picture worth opening into a 32 × 32 icon, and small enough
// that no header, however it lies, makes us read or allocate much. Qt's own
// allocation limit is no guard: QT_IMAGEIO_MAXALLOC overrides it.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
constexpr qint64 MaxPixels = 4096 * 4096;
constexpr int QtAllocationLimitMiB = 128;
// Icons hold a handful of entries; the count field alone may claim 65535.
constexpr int MaxIcoEntries = 256;
// Each progressive scan costs a pass over the whole picture; real files have
// a dozen or so.
constexpr int MaxJpegScans = 100;
// Qt keeps each colour of an XPM in a map node of some 60 bytes, however few
// pixels use it; a picture that fits here has no use for more.
constexpr qint64 MaxXpmColours = 1 << 20;

QString NotFound() { return QStringLiteral("el archivo no existe"); }
QString NotRegular() { return QStringLiteral("no es un archivo normal"); }
QString Unreadable() { return QStringLiteral("no se puede leer el archivo"); }
QString Empty() { return QStringLiteral("el archivo está vacío"); }
QString Unknown() { return QStringLiteral("no es una imagen reconocible"); }
QString Damaged() { return QStringLiteral("la imagen está dañada o incompleta"); }
QString TooBig() { return QStringLiteral("la imagen es demasiado grande"); }

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Readers of the raw fields; callers check the bounds first. (With the
// sanitizers on, GCC sees the empty array's one-byte buffer behind every
// QByteArray and warns of reads that the callers' checks never let happen.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
quint8 U8(const QByteArray& b, qint64 at) { return static_cast<quint8>(b[at]); }
quint16 Le16(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 Le32(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 Be16(const QByteArray& b, qint64 at) { return qFromBigEndian<quint16>(b.constData() + at); }
quint32 Be32(const QByteArray& b, qint64 at) { return qFromBigEndian<quint32>(b.constData() + at); }
#pragma GCC diagnostic pop

bool Fits(qint64 width, qint64 height)
{
    return width <= MaxPixels && height <= MaxPixels && width * height <= MaxPixels;
}

qint64 RowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

// Part of the bytes: where it starts, how long it is.
struct Range {
    qint64 at;
    qint64 length;
};

// The parts of bytes that a plan keeps, read where they lie: a file without
// what it is better off without, costing no copy.
class Parts : public QIODevice {
public:
    Parts(const QByteArray& bytes, const std::vector<Range>& parts) : bytes_(bytes), parts_(parts)
    {
        for (const Range& part : parts_) {
            starts_.push_back(size_);
            size_ += part.length;
        }
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        qint64 at = pos(), done = 0;
        // The last part starting at or before the position.
        std::size_t i = std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin();
        while (i > 0 && i <= parts_.size() && done < most && at < size_) {
            const Range& part = parts_[i - 1];
            const qint64 into = at - starts_[i - 1];
            const qint64 n = std::min(part.length - into, most - done);
            std::copy_n(bytes_.constData() + part.at + into, n, data + done);
            done += n;
            at += n;
            ++i;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& bytes_;
    std::vector<Range> parts_;
    std::vector<qint64> starts_;
    qint64 size_ = 0;
};

// What our own reading of the header says, before the decoder runs.
struct Plan {
    QString fault;
    // When known, the size the decoder must produce.
    QSize size;
    // BMP: decode into an image filled beforehand (of the format Qt will
    // use, or it makes its own), since the decoder leaves unwritten whatever
    // an RLE stream skips.
    bool prefill = false;
    QImage::Format fill = QImage::Format_Invalid;
    bool everyPixelWritten = true;
    int entry = -1;
    // When not empty, the decoder reads only these parts of the bytes, in
    // order, as a file of this format.
    std::vector<Range> parts;
    QByteArray format;
};

Plan Refuse(const QString& why)
{
    Plan plan;
    plan.fault = why;
    return plan;
}

// Walks an RLE stream as Qt's decoder does. Runs past a row or the picture,
// and a stream that stops without its end mark, are damage; a stream that
// skips pixels (end of line or of picture early, or a jump) is fine.
bool WalkRle(const QByteArray& b, qint64 at, qint64 width, qint64 height, bool fourBits, bool* everyPixel)
{
    const qint64 n = b.size();
    qint64 x = 0, y = 0, written = 0;
    while (y < height) {
        if (at + 2 > n)
            return false;
        const int count = U8(b, at), code = U8(b, at + 1);
        at += 2;
        if (count > 0) {
            if (x + count > width)
                return false;
            x += count;
            written += count;
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (at + 2 > n)
                return false;
            x += U8(b, at);
            y += U8(b, at + 1);
            at += 2;
            if (x >= width || y >= height)
                return false;
        } else {
            // Absolute run, padded to a 16-bit boundary.
            const qint64 bytes = fourBits ? ((code + 1) / 2 + 1) / 2 * 2 : (code + 1) / 2 * 2;
            if (x + code > width || at + bytes > n)
                return false;
            at += bytes;
            x += code;
            written += code;
        }
    }
    *everyPixel = written == width * height;
    return true;
}

// Mirrors the checks and the layout Qt's BMP reader uses, so that what it
// would read past the end of the data, or leave unwritten, is caught here.
Plan LookAtBmp(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 14 + 12)
        return Refuse(Damaged());
    const qint64 offBits = static_cast<qint32>(Le32(b, 10));
    const qint64 infoSize = Le32(b, 14);
    if (infoSize < 12 || 14 + infoSize > n)
        return Refuse(Damaged());
    // Qt reads any header size it does not know as the old 12-byte one.
    const bool core = !(infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124);
    qint64 width, height, colorsUsed = 0;
    int planes, bits;
    quint32 compression = 0;
    if (core) {
        width = static_cast<qint16>(Le16(b, 18));
        height = static_cast<qint16>(Le16(b, 20));
        planes = Le16(b, 22);
        bits = Le16(b, 24);
    } else {
        width = static_cast<qint32>(Le32(b, 18));
        height = static_cast<qint32>(Le32(b, 22));
        planes = Le16(b, 26);
        bits = Le16(b, 28);
        compression = Le32(b, 30);
        colorsUsed = Le32(b, 46);
    }
    constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
    const bool known = compression == Rgb || (bits == 8 && compression == Rle8) || (bits == 4 && compression == Rle4)
        || ((bits == 16 || bits == 32) && compression == BitFields);
    const bool depthKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (planes != 1 || !depthKnown || !known || width <= 0 || height == 0 || height == INT_MIN)
        return Refuse(Damaged());
    const qint64 rows = std::abs(height);
    if (!Fits(width, rows))
        return Refuse(TooBig());

    qint64 pos = 14 + infoSize;
    if (infoSize < 108 && compression == BitFields)
        pos += 12;
    if (bits <= 8) {
        const qint64 colours = colorsUsed ? colorsUsed : qint64(1) << bits;
        if (colours > 256)
            return Refuse(Damaged());
        pos += colours * (infoSize == 12 ? 3 : 4);
    }
    // The palette must not reach the end: pixel data follows it.
    if (pos >= n)
        return Refuse(Damaged());
    // A bogus offset (negative, or inside the headers) is ignored by Qt.
    const qint64 data = offBits > pos ? offBits : pos;

    Plan plan;
    plan.size = QSize(int(width), int(rows));
    plan.prefill = true;
    if (compression == Rle8 || compression == Rle4) {
        plan.fill = QImage::Format_Indexed8;
        if (!WalkRle(b, data, width, rows, compression == Rle4, &plan.everyPixelWritten))
            return Refuse(Damaged());
    } else if (data + RowBytes(width, bits) * rows > n) {
        return Refuse(Damaged());
    }
    return plan;
}

// The PNG in [at, at + bytes) without the chunks that carry only text or
// other data no pixel needs. libpng and Qt keep every one of those in
// memory, libpng inflating each zTXt and iTXt up to 8 MB and Qt copying the
// text again: a file of kilobytes could take gigabytes. And libpng allocates
// a chunk whole, as long as it claims to be, before reading it (only IDAT
// is read as it comes): from a chunk claiming more than the file holds, the
// rest is left out. Whatever else does not parse as chunks stays as it is,
// for the decoder to judge.
std::vector<Range> PngWithoutMetadata(const QByteArray& b, qint64 at, qint64 bytes)
{
    const qint64 end = at + bytes;
    std::vector<Range> parts;
    qint64 from = at;
    const auto leaveOut = [&](qint64 start, qint64 stop) {
        if (start > from)
            parts.push_back({from, start - from});
        from = stop;
    };
    for (qint64 p = at + 8; p + 8 <= end;) {
        const qint64 length = Be32(b, p);
        const qint64 next = p + 12 + length;
        const QByteArrayView type(b.constData() + p + 4, 4);
        // Longer than PNG allows: libpng refuses it before allocating.
        if (length > 0x7FFFFFFF)
            break;
        if (next > end) {
            if (type != "IDAT")
                leaveOut(p, end);
            break;
        }
        if (type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "sPLT" || type == "eXIf" || type == "pCAL"
            || type == "sCAL")
            leaveOut(p, next);
        if (type == "IEND")
            break;
        p = next;
    }
    if (end > from)
        parts.push_back({from, end - from});
    return parts;
}

struct IcoEntry {
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    bool usable = false;
    bool tooBig = false;
    // Where a PNG entry lies.
    bool png = false;
    qint64 at = 0;
    qint64 bytes = 0;
};

// The size and depth Qt's ICO reader will give for one entry, from the
// payload itself: the directory may say anything.
IcoEntry LookAtIcoEntry(const QByteArray& b, qint64 at, qint64 bytes, int dirWidth, int dirHeight, int dirBits)
{
    IcoEntry e;
    static const QByteArray PngMagic("\x89PNG\r\n\x1a\n", 8);
    if (bytes >= 8 && b.mid(at, 8) == PngMagic) {
        if (bytes < 33 || Be32(b, at + 8) != 13 || b.mid(at + 12, 4) != "IHDR")
            return e;
        e.width = Be32(b, at + 16);
        e.height = Be32(b, at + 20);
        const int depth = U8(b, at + 24), type = U8(b, at + 25);
        const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
        e.bits = depth * channels;
        e.png = true;
        e.at = at;
        e.bytes = bytes;
    } else {
        // Qt reads a 40-byte header and takes the palette right after it.
        if (bytes < 40 || Le32(b, at) != 40)
            return e;
        const qint64 headerWidth = static_cast<qint32>(Le32(b, at + 4));
        const qint64 headerHeight = static_cast<qint32>(Le32(b, at + 8));
        const int headerBits = Le16(b, at + 14);
        const qint64 colorsUsed = Le32(b, at + 32);
        e.bits = headerBits ? headerBits : dirBits;
        // Other depths leave the pixels unwritten (or are refused by Qt).
        if (e.bits != 1 && e.bits != 4 && e.bits != 8 && e.bits != 24 && e.bits != 32)
            return e;
        const qint64 colours = e.bits <= 8 ? (colorsUsed ? colorsUsed : qint64(1) << e.bits) : 0;
        if (colours > 256 || (e.bits == 1 && colours != 2))
            return e;
        e.width = dirWidth ? dirWidth : headerWidth;
        e.height = dirHeight ? dirHeight : headerHeight / 2;
        if (headerWidth != e.width || headerHeight != 2 * e.height)
            return e;
        if (e.width > 0 && e.height > 0 && Fits(e.width, e.height)) {
            const qint64 need = 40 + colours * 4 + (RowBytes(e.width, e.bits) + RowBytes(e.width, 1)) * e.height;
            if (at + need > b.size())
                return e;
        }
    }
    if (e.width <= 0 || e.height <= 0)
        return e;
    e.tooBig = !Fits(e.width, e.height);
    e.usable = !e.tooBig;
    return e;
}

Plan LookAtIco(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 6)
        return Refuse(Damaged());
    const int count = std::min<int>(Le16(b, 4), MaxIcoEntries);
    const qint64 directoryEnd = 6 + 16 * qint64(count);
    if (count == 0 || directoryEnd > n)
        return Refuse(Damaged());
    std::vector<IcoEntry> entries;
    for (int i = 0; i < count; ++i) {
        const qint64 at = 6 + 16 * qint64(i);
        const qint64 bytes = Le32(b, at + 8), offset = Le32(b, at + 12);
        if (offset < directoryEnd || offset + bytes > n)
            return Refuse(Damaged());
        entries.push_back(LookAtIcoEntry(b, offset, bytes, U8(b, at), U8(b, at + 1), Le16(b, at + 6)));
    }
    // The 32 × 32 entry with the most bits per pixel, else the largest (then deepest) one we can open.
    auto better = [](const IcoEntry& a, const IcoEntry& c) {
        const bool a32 = a.width == 32 && a.height == 32, c32 = c.width == 32 && c.height == 32;
        if (a32 != c32)
            return a32;
        if (!a32 && a.width * a.height != c.width * c.height)
            return a.width * a.height > c.width * c.height;
        return a.bits > c.bits;
    };
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (entries[i].usable && (best < 0 || better(entries[i], entries[best])))
            best = i;
    if (best < 0) {
        const bool anyTooBig = std::any_of(entries.begin(), entries.end(), [](const IcoEntry& e) { return e.tooBig; });
        return Refuse(anyTooBig ? TooBig() : Damaged());
    }
    Plan plan;
    plan.entry = best;
    plan.size = QSize(int(entries[best].width), int(entries[best].height));
    // Qt reads a PNG entry as a PNG file of its own: read so here, without
    // its text.
    if (entries[best].png) {
        plan.entry = -1;
        plan.parts = PngWithoutMetadata(b, entries[best].at, entries[best].bytes);
        plan.format = "png";
    }
    return plan;
}

// Skips the data sub-blocks from at, up to and past the empty one.
qint64 SkipSubBlocks(const QByteArray& b, qint64 at)
{
    while (at < b.size()) {
        const int length = U8(b, at);
        at += 1 + length;
        if (length == 0)
            break;
    }
    return at;
}

// Qt's GIF reader draws every frame on one canvas: the logical screen, where
// a side of 0 is taken from how far the first frame reaches. A screen of no
// pixels with a narrow frame thus still makes a canvas as wide as the one and
// as high as the other. What it can allocate is bounded here by the screen
// and every frame together, each side the larger of them all.
Plan LookAtGif(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 13)
        return Refuse(Damaged());
    qint64 width = Le16(b, 6), height = Le16(b, 8);
    const int flags = U8(b, 10);
    qint64 at = 13;
    if (flags & 0x80)
        at += 3 << ((flags & 7) + 1);
    bool framed = false;
    while (at < n) {
        const int introducer = U8(b, at);
        if (introducer == 0x2C) {
            if (at + 10 > n)
                break;
            width = std::max(width, qint64(Le16(b, at + 1)) + Le16(b, at + 5));
            height = std::max(height, qint64(Le16(b, at + 3)) + Le16(b, at + 7));
            framed = true;
            const int local = U8(b, at + 9);
            at += 10;
            if (local & 0x80)
                at += 3 << ((local & 7) + 1);
            // The LZW code size, then the data.
            at = SkipSubBlocks(b, at + 1);
        } else if (introducer == 0x21) {
            if (at + 2 > n)
                break;
            const int label = U8(b, at + 1);
            at += 2;
            // Qt takes the first block of a graphic control or application
            // extension whatever its length, even 0, and only then looks
            // for the empty block that ends it.
            if ((label == 0xF9 || label == 0xFF) && at < n)
                at += 1 + U8(b, at);
            at = SkipSubBlocks(b, at);
        } else {
            break;
        }
    }
    if (!framed)
        return Refuse(Damaged());
    if (!Fits(width, height))
        return Refuse(TooBig());
    return {};
}

// Leaves the plan to read only the parts kept, unless they are the whole.
void KeepParts(Plan* plan, std::vector<Range> parts, qint64 whole, const char* format)
{
    if (parts.size() == 1 && parts[0].at == 0 && parts[0].length == whole)
        return;
    plan->parts = std::move(parts);
    plan->format = format;
}

Plan LookAtPng(const QByteArray& b)
{
    if (b.size() >= 24 && !Fits(Be32(b, 16), Be32(b, 20)))
        return Refuse(TooBig());
    Plan plan;
    KeepParts(&plan, PngWithoutMetadata(b, 0, b.size()), b.size(), "png");
    return plan;
}

// The JPEG without its comments and its APP1 and APP2 segments (Exif, XMP,
// ICC profiles). Qt keeps each in memory, the comments three times over as
// text, and none changes a pixel: orientation is not applied. From the first
// thing that is not a whole segment on, the rest is left as it is.
std::vector<Range> JpegWithoutMetadata(const QByteArray& b)
{
    const qint64 n = b.size();
    std::vector<Range> parts;
    qint64 from = 0, p = 2;
    while (p + 1 < n) {
        const int code = U8(b, p + 1);
        // Entropy-coded data with its stuffed bytes, restart and other
        // markers without a length, and fill bytes.
        if (U8(b, p) != 0xFF || code == 0 || code == 0xFF || code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {
            ++p;
            continue;
        }
        if (code == 0xD9 || p + 4 > n)
            break;
        const qint64 next = p + 2 + Be16(b, p + 2);
        if (next < p + 4 || next > n)
            break;
        if (code == 0xFE || code == 0xE1 || code == 0xE2) {
            if (p > from)
                parts.push_back({from, p - from});
            from = next;
        }
        p = next;
    }
    if (n > from)
        parts.push_back({from, n - from});
    return parts;
}

Plan LookAtJpeg(const QByteArray& b)
{
    // Inside entropy-coded data 0xFF is always followed by 0 or a restart
    // marker, so each FF DA is a start of scan.
    int scans = 0;
    for (qint64 i = 0; i + 1 < b.size(); ++i)
        if (U8(b, i) == 0xFF && U8(b, i + 1) == 0xDA && ++scans > MaxJpegScans)
            return Refuse(Damaged());
    Plan plan;
    KeepParts(&plan, JpegWithoutMetadata(b), b.size(), "jpeg");
    return plan;
}

// Qt takes the size, the colour count and the characters a pixel from the
// first quoted string, as sscanf's "%d %d %d %d" would.
Plan LookAtXpm(const QByteArray& b)
{
    qint64 at = b.indexOf('"') + 1;
    const qint64 end = at > 0 ? b.indexOf('"', at) : -1;
    if (end < 0)
        return {};
    for (int field = 0; field < 3; ++field) {
        while (at < end && std::isspace(U8(b, at)))
            ++at;
        const bool negative = at < end && b[at] == '-';
        if (at < end && (b[at] == '-' || b[at] == '+'))
            ++at;
        qint64 value = 0;
        const qint64 digits = at;
        for (; at < end && b[at] >= '0' && b[at] <= '9'; ++at)
            value = std::min(value * 10 + (b[at] - '0'), MaxXpmColours + 1);
        if (at == digits)
            return {};
        if (field == 2 && !negative && value > MaxXpmColours)
            return Refuse(TooBig());
    }
    return {};
}

Plan LookAt(const QByteArray& format, const QByteArray& b)
{
    if (format == "bmp")
        return LookAtBmp(b);
    if (format == "ico" || format == "cur")
        return LookAtIco(b);
    if (format == "gif")
        return LookAtGif(b);
    if (format == "png")
        return LookAtPng(b);
    if (format == "jpeg" || format == "jpg")
        return LookAtJpeg(b);
    if (format == "xpm")
        return LookAtXpm(b);
    return {};
}

// The picture the plan lets the reader read, non-premultiplied, or a reason why not.
QString Read(QImageReader& reader, const Plan& plan, QImage* picture)
{
    // Only a first filter: for some formats this is not what gets allocated.
    const QSize claimed = reader.size();
    if (claimed.isValid() && !Fits(std::abs(qint64(claimed.width())), std::abs(qint64(claimed.height()))))
        return TooBig();
    if (plan.entry >= 0 && !reader.jumpToImage(plan.entry))
        return Damaged();

    QImage image;
    if (plan.prefill) {
        const QImage::Format format = plan.fill != QImage::Format_Invalid ? plan.fill : reader.imageFormat();
        if (format != QImage::Format_Invalid) {
            image = QImage(plan.size, format);
            if (image.isNull())
                return TooBig();
            image.fill(0);
        }
    }
    const qint64 filled = image.cacheKey() >> 32;
    if (!reader.read(&image) || image.isNull())
        return Damaged();
    // A decoder that made its own image left skipped pixels uninitialised.
    if (!plan.everyPixelWritten && (image.cacheKey() >> 32) != filled)
        return Damaged();
    if (plan.size.isValid() && image.size() != plan.size)
        return Damaged();
    if (!Fits(image.width(), image.height()))
        return TooBig();
    *picture = image.convertToFormat(QImage::Format_ARGB32);
    return picture->isNull() ? TooBig() : QString();
}

// The picture in bytes, non-premultiplied, or a reason why not.
QString Decode(const QByteArray& bytes, QImage* picture)
{
    if (bytes.isEmpty())
        return Empty();
    if (bytes.size() > MaxFileBytes)
        return TooBig();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(QtAllocationLimitMiB);
    if (!reader.canRead())
        return Unknown();
    const Plan plan = LookAt(reader.format(), bytes);
    if (!plan.fault.isEmpty())
        return plan.fault;
    if (plan.parts.empty())
        return Read(reader, plan, picture);
    Parts parts(bytes, plan.parts);
    parts.open(QIODevice::ReadOnly);
    QImageReader partial(&parts, plan.format);
    if (!partial.canRead())
        return Damaged();
    return Read(partial, plan, picture);
}

// Reads a regular file whole, checked on the open descriptor too, so that a
// FIFO or device put in its place after the first check is never read (a
// FIFO would block for ever).
QString ReadRegularFile(const QString& path, QByteArray* bytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return NotFound();
    if (!info.isFile())
        return NotRegular();
    if (!info.isReadable())
        return Unreadable();
    QFile file;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? NotFound() : Unreadable();
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotRegular();
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Unreadable();
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unreadable();
#endif
    const qint64 size = file.size();
    if (size > MaxFileBytes)
        return TooBig();
    *bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        return Unreadable();
    return {};
}

#ifdef Q_OS_UNIX
enum class InPlace { Written, Failed, Refused };

// Rewrites the existing regular file at path with bytes, for a folder that
// lets us write that file but not make the new one beside it. This cannot be
// atomic: room for the whole bitmap is taken first, so that a full disk shows
// before a byte of the old file changes. Refused, touching nothing, when
// there is no such file or it is not ours to write.
InPlace WriteInPlace(const QString& path, const QByteArray& bytes, QString* failure)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return InPlace::Refused;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return InPlace::Refused;
    }
    const qint64 size = bytes.size();
    if (size > st.st_size) {
        // A file system that cannot reserve space is written without.
        const int reserved = ::posix_fallocate(fd, 0, size);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            (void)::ftruncate(fd, st.st_size);
            ::close(fd);
            *failure = QStringLiteral("no se pudo escribir el archivo; puede que el disco esté lleno");
            return InPlace::Failed;
        }
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bool written = done == size && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written) {
        *failure = QStringLiteral("no se pudo reescribir el archivo; puede haber quedado dañado");
        return InPlace::Failed;
    }
    return InPlace::Written;
}
#endif

} // namespace

bool OpenPictureData(const QByteArray& bytes, Surface& ikon, QString* error)
{
    QImage picture;
    const QString why = Decode(bytes, &picture);
    if (!why.isEmpty())
        return Fail(error, why);
    ikon.SetPicture(picture);
    return true;
}

QString ReadPictureData(const QByteArray& bytes, QImage* picture) { return Decode(bytes, picture); }

bool OpenPicture(const QString& path, Surface& ikon, QString* error)
{
    QByteArray bytes;
    const QString why = ReadRegularFile(path, &bytes);
    if (!why.isEmpty())
        return Fail(error, why);
    return OpenPictureData(bytes, ikon, error);
}

bool SavePicture(const Surface& ikon, const QString& path, QString* error)
{
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        if (!writer.write(ikon.Image()))
            return Fail(error, QStringLiteral("no se pudo preparar la imagen"));
    }
    if (path.isEmpty())
        return Fail(error, QStringLiteral("falta el nombre del archivo"));
    const QFileInfo info(path);
    if (info.isDir())
        return Fail(error, QStringLiteral("es una carpeta"));
    if (info.exists() && !info.isFile())
        return Fail(error, NotRegular());
    if (!info.absoluteDir().exists())
        return Fail(error, QStringLiteral("la carpeta no existe"));

    // The new file is written beside the old one and renamed over it only
    // when complete. Unbuffered, because Qt 6.4 loses a failed final flush
    // and would rename an empty file over the old one on a full disk.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Qt tells a folder that refuses the new file only by errno.
        const int why = errno;
        if (file.error() != QFileDevice::PermissionsError
            && !(file.error() == QFileDevice::OpenError && (why == EACCES || why == EPERM)))
            return Fail(error, QStringLiteral("no se pudo crear el archivo"));
#ifdef Q_OS_UNIX
        QString failure;
        switch (WriteInPlace(path, bmp, &failure)) {
        case InPlace::Written:
            return true;
        case InPlace::Failed:
            return Fail(error, failure);
        case InPlace::Refused:
            break;
        }
#endif
        return Fail(error, QStringLiteral("no hay permiso para escribir en esa carpeta"));
    }
    if (file.write(bmp) != bmp.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return Fail(error, QStringLiteral("no se pudo escribir el archivo; puede que el disco esté lleno"));
    }
    if (!file.commit())
        return Fail(error, QStringLiteral("no se pudo guardar el archivo"));
    return true;
}
