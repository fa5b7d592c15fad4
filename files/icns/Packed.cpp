#include "IcnsFamily.h"

#include <QRgb>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// Apple's PackBits: a byte n below 0x80 is followed by n + 1 bytes as they
// are; one from 0x80 up by one byte repeated n − 125 times. A channel of
// count bytes from at, written into out where given; where it ends, or -1
// for a run past the channel's end or bytes that end first.
qint64 Unpack(const uchar* data, qint64 at, qint64 end, qint64 count, uchar* out)
{
    for (qint64 done = 0; done < count;) {
        if (at >= end)
            return -1;
        const int n = data[at++];
        const qint64 run = n < 0x80 ? n + 1 : n - 125;
        if (done + run > count || at + (n < 0x80 ? run : 1) > end)
            return -1;
        if (out && n < 0x80)
            std::copy_n(data + at, run, out + done);
        else if (out)
            std::fill_n(out + done, run, data[at]);
        at += n < 0x80 ? run : 1;
        done += run;
    }
    return at;
}

// The entry's channels in the order it holds them (alpha, red, green and
// blue; or red, green and blue), each a plane of side² bytes where asked.
bool Unpacked(const QByteArray& b, const IconEntry& e, std::vector<QByteArray>* planes)
{
    const bool argb = e.kind == IconEntry::Kind::Argb;
    const qint64 pixels = qint64(e.size.width()) * e.size.height();
    // After "ARGB", or the four zero bytes it32 starts with.
    qint64 at = e.at + (argb || e.type == "it32" ? 4 : 0);
    const qint64 end = e.at + e.length;
    const int channels = argb ? 4 : 3;
    if (at > end || pixels <= 0)
        return false;
    std::array<uchar*, 4> plane{};
    if (planes) {
        planes->resize(std::size_t(channels));
        for (int c = 0; c < channels; ++c) {
            (*planes)[std::size_t(c)] = QByteArray(pixels, Qt::Uninitialized);
            plane[std::size_t(c)] = reinterpret_cast<uchar*>((*planes)[std::size_t(c)].data());
        }
    }
    const auto* data = reinterpret_cast<const uchar*>(b.constData());
    // Some writers leave the colours as they are, red, green and blue a
    // pixel, when that is the element's whole length.
    if (!argb && end - at == 3 * pixels) {
        for (std::size_t c = 0; planes && c < 3; ++c)
            for (qint64 i = 0; i < pixels; ++i)
                plane[c][i] = data[at + 3 * i + qint64(c)];
        return true;
    }
    for (int c = 0; c < channels; ++c)
        if ((at = Unpack(data, at, end, pixels, plane[std::size_t(c)])) < 0)
            return false;
    return true;
}

} // namespace

bool Unpacks(const QByteArray& bytes, const IconEntry& entry) { return Unpacked(bytes, entry, nullptr); }

FileResult DecodePacked(const QByteArray& b, const IconEntry& e, QImage* picture)
{
    // A mask read from other bytes may be of any length.
    std::vector<QByteArray> planes;
    if ((e.maskLength != 0 && e.maskLength != qint64(e.size.width()) * e.size.height()) || !Unpacked(b, e, &planes))
        return FileFault::Damaged;
    QImage image(e.size, QImage::Format_ARGB32);
    if (image.isNull())
        return FileFault::TooBig;
    const bool argb = e.kind == IconEntry::Kind::Argb;
    const auto* data = reinterpret_cast<const uchar*>(b.constData());
    const auto channel = [&](int c) { return reinterpret_cast<const uchar*>(planes[std::size_t(c)].constData()); };
    // Without a mask of its own, a packed entry is opaque.
    const uchar* alpha = argb ? channel(0) : e.maskLength > 0 ? data + e.maskAt : nullptr;
    const uchar *red = channel(argb ? 1 : 0), *green = channel(argb ? 2 : 1), *blue = channel(argb ? 3 : 2);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (qint64 x = 0, i = qint64(y) * width; x < width; ++x, ++i)
            out[x] = qRgba(red[i], green[i], blue[i], alpha ? alpha[i] : 255);
    }
    *picture = image;
    return {};
}
