#pragma once

#include "Format.h"

// Icons and cursors, of bitmap or PNG entries, as IconFile.h reads them.
bool IsIco(const QByteArray& bytes);
// The plan of the entry IconFile::DesignEntry takes.
Plan LookAtIco(const QByteArray& bytes);
// The same of an icon of either family, Windows' or Apple's.
Plan LookAtIconFile(const QByteArray& bytes);
