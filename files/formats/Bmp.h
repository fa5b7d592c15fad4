#pragma once

#include "Format.h"

// Windows bitmaps: every header size, depth and compression Qt reads.
bool IsBmp(const QByteArray& bytes);
// The size, and for RLE what the decoder would leave unwritten or read past
// the end; the whole pixel data present for the rest.
Plan LookAtBmp(const QByteArray& bytes);
