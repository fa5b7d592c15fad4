#pragma once

#include "Format.h"

// X bitmaps: C source whose first lines define the width and the height.
bool IsXbm(const QByteArray& bytes);
// The size from those lines, bounded: Qt's reader allocates the picture
// while it merely checks whether it can read the file.
Plan LookAtXbm(const QByteArray& bytes);
