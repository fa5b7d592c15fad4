#include "Jpeg.h"

namespace {

// Each progressive scan costs a pass over the whole picture; real files have
// a dozen or so.
constexpr int MaxJpegScans = 100;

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

} // namespace

bool IsJpeg(const QByteArray& b) { return b.startsWith("\xff\xd8"); }

Plan LookAtJpeg(const QByteArray& b)
{
    // Inside entropy-coded data 0xFF is always followed by 0 or a restart
    // marker, so each FF DA is a start of scan.
    int scans = 0;
    for (qint64 i = 0; i + 1 < b.size(); ++i)
        if (U8(b, i) == 0xFF && U8(b, i + 1) == 0xDA && ++scans > MaxJpegScans)
            return Refuse(FileFault::Damaged);
    Plan plan;
    KeepParts(&plan, JpegWithoutMetadata(b), b.size(), "jpeg");
    return plan;
}
