#pragma once

#include "Format.h"

// PBM, PGM and PPM, as text or raw: one reader serves the three.
bool IsPnm(const QByteArray& bytes);
// The size from the header's text, bounded before the decoder allocates it.
Plan LookAtPnm(const QByteArray& bytes);
