#pragma once

#include "Format.h"

bool IsXpm(const QByteArray& bytes);
// A bound on the colours; Qt's reader gives the size before it allocates.
Plan LookAtXpm(const QByteArray& bytes);
