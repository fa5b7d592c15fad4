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
#include <climits>
#include <cstdlib>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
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
quint32 Be32(const QByteArray& b, qint64 at) { return qFromBigEndian<quint32>(b.constData() + at); }
#pragma GCC diagnostic pop

bool Fits(qint64 width, qint64 height)
{
    return width <= MaxPixels && height <= MaxPixels && width * height <= MaxPixels;
}

qint64 RowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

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

struct IcoEntry {
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    bool usable = false;
    bool tooBig = false;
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
    return plan;
}

// Qt's GIF reader allocates the logical screen, or the first frame's extent
// when it disbelieves the screen; both must fit.
Plan LookAtGif(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 13)
        return Refuse(Damaged());
    const qint64 screenWidth = Le16(b, 6), screenHeight = Le16(b, 8);
    const int flags = U8(b, 10);
    qint64 at = 13;
    if (flags & 0x80)
        at += 3 << ((flags & 7) + 1);
    while (at < n) {
        const int introducer = U8(b, at);
        if (introducer == 0x2C) {
            if (at + 10 > n)
                break;
            const qint64 right = qint64(Le16(b, at + 1)) + Le16(b, at + 5);
            const qint64 bottom = qint64(Le16(b, at + 3)) + Le16(b, at + 7);
            if (!Fits(screenWidth, screenHeight) || !Fits(right, bottom))
                return Refuse(TooBig());
            return {};
        }
        if (introducer != 0x21)
            break;
        // An extension: label, then sub-blocks up to an empty one.
        at += 2;
        while (at < n) {
            const int length = U8(b, at);
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    return Refuse(Damaged());
}

Plan LookAtPng(const QByteArray& b)
{
    if (b.size() >= 24 && !Fits(Be32(b, 16), Be32(b, 20)))
        return Refuse(TooBig());
    return {};
}

Plan LookAtJpeg(const QByteArray& b)
{
    // Inside entropy-coded data 0xFF is always followed by 0 or a restart
    // marker, so each FF DA is a start of scan.
    int scans = 0;
    for (qint64 i = 0; i + 1 < b.size(); ++i)
        if (U8(b, i) == 0xFF && U8(b, i + 1) == 0xDA && ++scans > MaxJpegScans)
            return Refuse(Damaged());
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
    return {};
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (file.error() == QFileDevice::PermissionsError)
            return Fail(error, QStringLiteral("no hay permiso para escribir en esa carpeta"));
        return Fail(error, QStringLiteral("no se pudo crear el archivo"));
    }
    if (file.write(bmp) != bmp.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return Fail(error, QStringLiteral("no se pudo escribir el archivo; puede que el disco esté lleno"));
    }
    if (!file.commit())
        return Fail(error, QStringLiteral("no se pudo guardar el archivo"));
    return true;
}
