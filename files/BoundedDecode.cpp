#include "BoundedDecode.h"

#include "ByteRanges.h"
#include "FileAccess.h"
#include "Format.h"
#include "PictureFormats.h"

#include <QBuffer>
#include <QImageReader>
#include <cstdlib>

namespace {

// Qt's own limit, for what our checks cannot see. QT_IMAGEIO_MAXALLOC
// overrides it, so it is no guard on its own; a lower one of the
// environment holds for our own allocation too.
constexpr int QtAllocationLimitMiB = 128;

qint64 AllocationLimitBytes()
{
    const int qt = QImageReader::allocationLimit();
    return qint64(qt > 0 && qt < QtAllocationLimitMiB ? qt : QtAllocationLimitMiB) << 20;
}

// A reader of exactly this format: with detection off, Qt tries no other
// reader, nor any plugin, when this one cannot read the bytes.
void Restrict(QImageReader& reader)
{
    reader.setAutoDetectImageFormat(false);
    // Process-wide in Qt 6, and overridden by QT_IMAGEIO_MAXALLOC: our own
    // bound (AllocationLimitBytes) is what holds.
    QImageReader::setAllocationLimit(QtAllocationLimitMiB);
}

// The picture the plan lets the reader read, non-premultiplied, or why not.
FileResult Read(QImageReader& reader, const Plan& plan, QImage* picture)
{
    // Only a first filter: for some formats this is not what gets allocated.
    const QSize claimed = reader.size();
    if (claimed.isValid() && !Fits(std::abs(qint64(claimed.width())), std::abs(qint64(claimed.height()))))
        return FileFault::TooBig;

    QImage image;
    if (plan.prefill) {
        const QImage::Format format = plan.fill != QImage::Format_Invalid ? plan.fill : reader.imageFormat();
        if (format != QImage::Format_Invalid) {
            const qint64 bytes
                = qint64(plan.size.width()) * plan.size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
            if (bytes > AllocationLimitBytes())
                return FileFault::TooBig;
            image = QImage(plan.size, format);
            if (image.isNull())
                return FileFault::TooBig;
            image.fill(0);
        }
    }
    const qint64 filled = image.cacheKey() >> 32;
    if (!reader.read(&image) || image.isNull())
        return FileFault::Damaged;
    // A decoder that made its own image left skipped pixels uninitialised.
    if (!plan.everyPixelWritten && (image.cacheKey() >> 32) != filled)
        return FileFault::Damaged;
    if (plan.size.isValid() && image.size() != plan.size)
        return FileFault::Damaged;
    if (!Fits(image.width(), image.height()))
        return FileFault::TooBig;
    *picture = image.convertToFormat(QImage::Format_ARGB32);
    return picture->isNull() ? FileFault::TooBig : FileResult();
}

} // namespace

FileResult Decode(const QByteArray& bytes, QImage* picture)
{
    if (bytes.isEmpty())
        return FileFault::Empty;
    if (bytes.size() > MaxFileBytes)
        return FileFault::TooBig;
    const PictureFormat* format = FormatOf(bytes);
    if (!format)
        return FileFault::Unknown;
    const Plan plan = format->lookAt(bytes);
    if (plan.fault != FileFault::None)
        return plan.fault;
    return DecodePlanned(bytes, plan, format->name, picture);
}

FileResult DecodePlanned(const QByteArray& bytes, const Plan& plan, const char* format, QImage* picture)
{
    if (plan.decode)
        return plan.decode(picture);
    if (plan.parts.empty()) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        Restrict(reader);
        // Our test of the first bytes passed, Qt's reader of the format
        // may still find no such file (an XBM without its pixels).
        if (!reader.canRead())
            return FileFault::Unknown;
        return Read(reader, plan, picture);
    }
    ByteRanges parts(bytes, plan.parts);
    parts.open(QIODevice::ReadOnly);
    QImageReader partial(&parts, plan.format);
    Restrict(partial);
    if (!partial.canRead())
        return FileFault::Damaged;
    return Read(partial, plan, picture);
}

QSize ClaimedSize(const QByteArray& bytes)
{
    const PictureFormat* format = bytes.size() <= MaxFileBytes ? FormatOf(bytes) : nullptr;
    if (!format)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format->name);
    Restrict(reader);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}
