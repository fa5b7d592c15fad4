#pragma once

#include "Format.h"

// Windows and OS/2 bitmaps: a device-independent bitmap (Dib.h) behind a
// 14-byte file header.
bool IsBmp(const QByteArray& bytes);
// The size, and every byte the decode takes checked to be there; the
// pixels by our own code.
Plan LookAtBmp(const QByteArray& bytes);
