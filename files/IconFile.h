#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

// An icon or cursor file (ICO, CUR) as the directory of entries it is, read
// as Windows reads one: what each entry holds, from its own payload's
// header (the directory's size, bit count, colour count and planes are
// only hints), and any one of them decoded exactly. An Apple icon (ICNS)
// is read into the same entries, one for each of its image elements.

// Icons hold a handful of entries; the count field alone may claim 65535.
// Past this many rows, the rest are not read.
inline constexpr int MaxIconEntries = 256;

struct IconEntry {
    enum class Kind {
        Bitmap,
        Png,
        // An Apple icon's own codings: "ARGB" and its four channels packed,
        // or red, green and blue packed with an 8-bit mask of its own.
        Argb,
        Rle24,
        // Apple's older large images, listed but not read.
        Jpeg2000,
    };
    Kind kind = Kind::Bitmap;
    // As the payload's header says, without decoding it (for an entry too
    // large to open too); the directory's where the payload says nothing
    // readable. An Apple icon's element has the side its type names.
    QSize size;
    int bits = 0;
    // Where the payload lies in the file (an Apple icon's element: its data,
    // after its type and length).
    qint64 at = 0;
    qint64 length = 0;
    // Its 16 bytes of the directory, as the file holds them; none in an Apple icon.
    QByteArray directory;
    // An Apple icon's element: its four-character type ("ic10", "is32"), and
    // for Rle24 where its mask element's data lies, 0 long for none (opaque).
    QByteArray type;
    qint64 maskAt = 0;
    qint64 maskLength = 0;
    // None when the entry can be opened, else why not.
    FileFault fault = FileFault::None;

    bool usable() const { return fault == FileFault::None; }
    bool square(int side) const { return size == QSize(side, side); }
};

struct IconFile {
    // Windows' directory of entries, or Apple's family of typed elements.
    enum class Container { Ico, Icns };
    Container container = Container::Ico;
    bool cursor = false;
    // In the file's order, the first MaxIconEntries rows of its directory
    // (of an Apple icon, its first MaxIconEntries image elements).
    std::vector<IconEntry> entries;
    // Rows of the directory past those, not read.
    int rowsLeftOut = 0;
    // Two entries share bytes of the file, or overlap: each opens as it
    // is, but a merge copying each would multiply them.
    bool overlapping = false;

    // The entry "&Abrir" takes: the usable 32 × 32 one of the most bits,
    // else the largest usable one, then the deepest; -1 when none is usable.
    int DesignEntry() const;
    // The usable side × side entry of the most bits, the first of them; -1 for none.
    int DeepestEntry(int side) const;
    // Each size of its entries once, smallest first: "16 × 16, 32 × 32 y 48 × 48".
    QString SizesText() const;
    // Why a merge cannot keep every entry as it is: rows left out, or bytes
    // entries share; None when it can.
    FileFault KeepFault() const;
    // Why no entry can be opened: too big where one is, else the first one's fault.
    FileFault NoneOpens() const;
};

// The order of an icon's directory: the smaller area first, then the narrower.
bool IconOrder(QSize a, QSize b);

// Whether the bytes begin as an icon or cursor does: its type, a count of
// entries and the first row of its directory. There is no magic number.
bool LooksLikeIcon(const QByteArray& bytes);

// Whether readers that know an icon by its first directory row alone (Qt's,
// the desktop's detection of file types) know it too: a row of one plane at
// most, 32 bits at most and a payload of 40 bytes at least.
bool KnownByItsFirstRow(const QByteArray& bytes);

// Whether the bytes begin as an Apple icon does: "icns" and its length.
bool LooksLikeIcns(const QByteArray& bytes);

// The directory of an icon or cursor file, each entry looked at but none
// decoded. NotAnIcon for bytes of no icon or cursor; Damaged for a directory
// longer than the file or an entry that lies over the directory or past the
// end. An Apple icon's elements as icns/IcnsFamily.h reads them.
FileResult ReadIconFile(const QByteArray& bytes, IconFile* icon);

// One entry of the icon in bytes (as ReadIconFile read it), decoded at its
// own size as non-premultiplied ARGB32 with its colours and alpha as they
// are: a bitmap of any header and depth by its alpha where it has one not
// all 0, else by its AND mask, as Windows reads it (DecodeDib); a PNG as
// the loader reads a PNG file; an Apple icon's packed channels and mask.
// Its fault when it cannot be opened.
FileResult DecodeIconEntry(const QByteArray& bytes, const IconEntry& entry, QImage* picture);

// Why the entry cannot become a drawing of its own size (Drawing.h): larger
// than MaxSide, or not square. Empty when it can; an entry that does not
// read says so when decoded.
QString WhyNotADrawing(const IconEntry& entry);

// An entry as the entries' window lists it: its picture, decoded only when
// the entry can become a drawing (so that no picture listed is larger than
// one, whatever the icon), its size and depth from its header, and why it
// cannot be opened, or nothing.
struct ListedEntry {
    QImage picture;
    QSize size;
    int bits = 0;
    QString refused;
};
std::vector<ListedEntry> ListEntries(const QByteArray& bytes, const IconFile& icon);

// The deepest side × side entry of the icon or cursor in bytes, decoded.
// NotAnIcon for bytes of another kind, the entry's fault when no entry of
// that size can be opened, NoSuchEntry naming the sizes the icon has when it
// has none, and, for a side past MaxSide or one the icon has only in an
// entry that is not square, why not and the sizes that can be opened.
FileResult ReadIconEntryOfSide(const QByteArray& bytes, int side, QImage* picture);
