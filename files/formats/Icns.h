#pragma once

#include "Format.h"

// Apple's icons, of PNG, packed and JPEG 2000 elements, as icns/IcnsFamily.h reads them.
bool IsIcns(const QByteArray& bytes);
// The plan of the entry IconFile::DesignEntry takes, as of an ICO.
Plan LookAtIcns(const QByteArray& bytes);
