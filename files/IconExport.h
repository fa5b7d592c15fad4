#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// The icon written out for other programs: as a PNG at a whole scale, or as
// a Windows icon holding several sizes. The editor's own save stays a bitmap;
// this is a separate command.

// The sides an icon file may hold, and those ticked at first; the drawing's
// own side may be written too, whatever it is.
inline constexpr std::array<int, 7> IconSides = {16, 24, 32, 48, 64, 128, 256};
inline const std::vector<int> DefaultIconSides = {16, 32, 48, 256};
inline constexpr int MaxPngScale = 16;

struct ExportChoice {
    // Set: a folder of files for every platform (iconset/IconSet.h), no file of this choice's own.
    enum class Format { Png, Ico, Set };
    Format format = Format::Png;
    int scale = 1;                             // PNG: the drawing's side × scale pixels a side, 1 to MaxPngScale
    std::vector<int> sides = DefaultIconSides; // ICO: from IconSides or the drawing's own side, ascending
    std::optional<QRgb> transparent;           // pixels of exactly this colour (alpha ignored) become fully transparent
    // ICO: the side of a smaller picture at the drawing's top-left (as the
    // design's open draws one), whose entry is that corner, unscaled; 0 for none.
    int picture = 0;
    bool operator==(const ExportChoice&) const = default;
};

// Whether an icon may hold an entry of this side written from a drawing of drawingSide.
bool WritableSide(int side, int drawingSide);

// "png" or "ico"; none for a set.
QString ExtensionOf(ExportChoice::Format format);
// The format a file name asks for by its extension, in any case; none for another.
std::optional<ExportChoice::Format> FormatOfName(const QString& path);

// The icon (any format and size) as non-premultiplied ARGB32 with the
// transparent colour taken out.
QImage WithTransparency(const QImage& icon, std::optional<QRgb> transparent);

// The image at size. Every target pixel is the area-weighted mean of the
// source pixels it covers, taken on premultiplied colour so that a
// transparent pixel never tints its neighbours; alpha is the mean coverage.
// A whole multiple thus repeats each pixel as a block, exactly; half the
// side is the mean of each 2 × 2 block. Non-premultiplied ARGB32, with no
// colour kept under full transparency; null for an empty size.
QImage ScaledPicture(const QImage& image, QSize size);
// The same at side × side.
QImage ScaledIcon(const QImage& image, int side);

// The images as the choice writes them: one for PNG, one a side for ICO
// (ScaledIcon's; at the drawing's own side the drawing itself, and at the
// picture's side its corner, unscaled).
std::vector<QImage> ExportImages(const QImage& icon, const ExportChoice& choice);

// A PNG in the smallest lossless form of its pixels (PngEncoder.h): the
// same image gives the same bytes on the same libraries; empty when libpng
// refuses the image.
QByteArray PngBytes(const QImage& image);
// A Windows icon with one entry for each square image (1 to 256 a side):
// 256 as an 8-bit RGBA PNG (png256, when made already), smaller ones as
// 32-bit bitmaps with their AND mask.
QByteArray IcoBytes(const std::vector<QImage>& images, const QByteArray& png256 = {});

// The PNG types of an Apple icon (ICNS) and the side in pixels each holds;
// ic10 to ic14 are those of 512, 16, 32, 128 and 256 at twice the scale.
struct IcnsType {
    const char* type;
    int side;
};
inline constexpr std::array<IcnsType, 11> IcnsPngTypes = {{
    {"icp4", 16},
    {"icp5", 32},
    {"icp6", 64},
    {"ic07", 128},
    {"ic08", 256},
    {"ic09", 512},
    {"ic10", 1024},
    {"ic11", 32},
    {"ic12", 64},
    {"ic13", 256},
    {"ic14", 512},
}};

struct IcnsImage {
    QByteArray type; // one of IcnsPngTypes
    QImage image;
    QByteArray png = {}; // the image's PngBytes when made already, so that a size two types hold is encoded once
};
// An Apple icon of one PNG element for each image, in order, each as
// PngBytes writes it, after a table of contents ('TOC ') of their types and
// lengths, as iconutil writes one. Empty when an image is not of its type's
// side, a type is no PNG type or is given twice, or there is none.
QByteArray IcnsBytes(const std::vector<IcnsImage>& images);

// The icon file old with the images written into it: every entry of an
// image's size replaced by that image (all that size's depths), every
// other entry kept byte for byte, its payload and its directory fields;
// the directory in IconOrder, equal sizes in their old order, each payload
// after the directory in its order. Refused, with the reason, when old is
// not an icon whose directory reads (a cursor is not merged into either),
// or when the result would not read as one.
FileResult MergedIcoBytes(const QByteArray& old, const std::vector<QImage>& images, QByteArray* merged);

// The file's bytes for the choice.
QByteArray ExportBytes(const QImage& icon, const ExportChoice& choice);

// Writes the icon as the choice says to exactly this path, replacing any
// file there only once the new one is complete, as the bitmap save does; the
// reason in Spanish when it cannot.
FileResult ExportIcon(const QImage& icon, const ExportChoice& choice, const QString& path);

// Whether an export may keep the other entries of the file at path: ok for
// an icon whose directory reads; NotFound when there is no file, else why not.
FileResult CanKeepOthers(const QString& path);
// Writes the choice's ICO to path as ExportIcon does, keeping the entries
// of the icon already there whose sizes it does not write (MergedIcoBytes),
// or with no file there the new icon alone. A file that is not such an icon
// is refused, with the reason, and left as it was.
FileResult ExportIconKeepingOthers(const QImage& icon, const ExportChoice& choice, const QString& path);
