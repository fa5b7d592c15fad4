#pragma once

// Apple's icon family (ICNS): "icns" and the file's length, then elements,
// each its four-character type, its length (its own 8 bytes counted) and
// its data, every number big-endian. Each image element is an entry of the
// icon, of the side its type names; masks, the table of contents, names,
// versions and the families nested in it are not.
#include "IconFile.h"

// The family's image elements as entries, looked at but none decoded, each
// packed one's channels walked: Damaged where the lengths do not add up
// within the file, NoReadableImages where it holds no image element this
// reads (the 1-, 4- and 8-bit images of the classic Mac OS are not read).
FileResult ReadIcns(const QByteArray& bytes, IconFile* icon);

// Whether an Argb or Rle24 entry's channels unpack to its side exactly.
bool Unpacks(const QByteArray& bytes, const IconEntry& entry);

// An Argb or Rle24 entry's pixels, as the channels and the mask hold them.
FileResult DecodePacked(const QByteArray& bytes, const IconEntry& entry, QImage* picture);
