/*
 * Plans Apple's icons through the same LookAtIconFile that ICO uses.
 */
#include "Icns.h"

#include "Ico.h"
#include "IconFile.h"

bool IsIcns(const QByteArray& b) { return LooksLikeIcns(b); }

Plan LookAtIcns(const QByteArray& b) { return LookAtIconFile(b); }
