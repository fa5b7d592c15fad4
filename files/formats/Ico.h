#pragma once

#include "Format.h"

// Icons and cursors, of BMP or PNG entries.
bool IsIco(const QByteArray& bytes);
// The entry Qt would choose, read from each payload itself (the directory
// may say anything): its size, and for a PNG entry the PNG to read.
Plan LookAtIco(const QByteArray& bytes);
