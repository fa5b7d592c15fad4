#pragma once

#include "Format.h"

bool IsGif(const QByteArray& bytes);
// The canvas Qt's reader would draw every frame on, bounded.
Plan LookAtGif(const QByteArray& bytes);
