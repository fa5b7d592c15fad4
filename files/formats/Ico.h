#pragma once

#include "Format.h"
#include "IconFile.h"

// Icons and cursors, of BMP or PNG entries.
bool IsIco(const QByteArray& bytes);
// Every entry of the directory, each read from its payload; the fault of a
// directory that cannot be read.
FileFault LookAtIcoDirectory(const QByteArray& bytes, IconFile* icon);
// How one entry is read: a PNG entry as a PNG of its own, without its text;
// a bitmap by the bitmap decoder (Dib.h).
Plan PlanOfIcoEntry(const QByteArray& bytes, const IconEntry& entry);
// The plan of the entry IconFile::DesignEntry takes.
Plan LookAtIco(const QByteArray& bytes);
