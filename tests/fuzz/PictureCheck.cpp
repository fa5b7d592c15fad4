// The picture loader, OpenPictureData; and of an icon, each entry decoded
// and a new entry merged in (MergedIcoBytes), which an Apple icon refuses.
#include "Check.h"

#include "Dib.h"
#include "IconExport.h"
#include "IconFile.h"
#include "PictureFile.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>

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

bool HoldsAPicture(const QByteArray& bytes, const IconEntry& e)
{
    DibPlace place;
    place.holder = DibPlace::Holder::IconEntry;
    place.at = e.at;
    place.end = e.at + e.length;
    place.bits = e.bits;
    return LookAtDib(bytes, place).embedded;
}

// Each entry of an icon decodes at its own size or says why not, a bitmap
// or a packed one whenever its reading takes it; a 16 × 16
// entry merged in replaces those of that size and keeps every other one,
// its directory fields and payload, in the directory's order of size, in an
// icon that reads again; an Apple icon is never merged.
const char* CheckIcon(const QByteArray& bytes)
{
    IconFile icon;
    if (!ReadIconFile(bytes, &icon).ok())
        return nullptr;
    for (const IconEntry& e : icon.entries) {
        QImage picture;
        const FileResult decoded = DecodeIconEntry(bytes, e, &picture);
        if (decoded.ok() && !e.usable())
            return "an entry decodes though its reading refuses it";
        // A PNG's header may pass and its data not, and so may a bitmap's
        // that holds a PNG or JPEG; a bitmap's reading checks all else, and
        // an Apple icon's reading walks every packed channel.
        if (!decoded.ok() && e.usable() && e.kind == IconEntry::Kind::Bitmap && !HoldsAPicture(bytes, e))
            return "a bitmap entry its reading takes does not decode";
        const bool packed = e.kind == IconEntry::Kind::Argb || e.kind == IconEntry::Kind::Rle24;
        if (!decoded.ok() && e.usable() && packed)
            return "a packed entry its reading takes does not decode";
        if (decoded.ok() && (picture.size() != e.size || picture.format() != QImage::Format_ARGB32))
            return "an entry decodes to another size or format";
        if (!decoded.ok() && decoded.message().isEmpty())
            return "an entry is refused without a reason";
        if (decoded.ok())
            ExpectPixelsDefined(picture);
    }
    if (icon.cursor)
        return nullptr;
    QImage fresh(16, 16, QImage::Format_ARGB32);
    fresh.fill(qRgba(10, 20, 30, 40));
    QByteArray merged;
    if (const FileResult made = MergedIcoBytes(bytes, {fresh}, &merged); !made.ok())
        return made.message().isEmpty() ? "a merge refused without a reason" : nullptr;
    if (icon.container == IconFile::Container::Icns)
        return "an Apple icon was merged as an ICO";
    IconFile after;
    if (!ReadIconFile(merged, &after).ok())
        return "the merged icon does not read";
    std::vector<IconEntry> kept;
    for (const IconEntry& e : icon.entries)
        if (!e.square(16))
            kept.push_back(e);
    std::stable_sort(kept.begin(), kept.end(), [](const IconEntry& a, const IconEntry& b) { return IconOrder(a.size, b.size); });
    std::vector<IconEntry> others;
    int written = 0;
    for (const IconEntry& e : after.entries) {
        if (e.square(16))
            ++written;
        else
            others.push_back(e);
    }
    if (written != 1 || others.size() != kept.size())
        return "the merged icon holds other entries than the kept ones and the new";
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (others[i].directory.left(8) != kept[i].directory.left(8)
            || merged.mid(others[i].at, others[i].length) != bytes.mid(kept[i].at, kept[i].length))
            return "a kept entry changed or moved out of order";
    return nullptr;
}

} // namespace

const char* const Checked = "OpenPictureData and MergedIcoBytes";

const char* Check(const std::uint8_t* data, std::size_t size)
{
    // Not copied, so that a read one byte past the input is caught.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* broken = CheckIcon(bytes))
        return broken;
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
