#pragma once

#include "Paint.h"

#include <QString>

class frmMain;

// Gives every control of the window a Spanish name for screen readers
// (through AT-SPI), the picture-only ones included: each tool picture its
// tool's name, each swatch its colour (kept up to date as the colour
// changes), the picture buttons and the shift buttons what they do. What
// the window shows does not change.
void NameForScreenReaders(frmMain& window);

// "Color 1: negro": a swatch's number from 1 and its colour, by one of the
// sixteen standard names or else by its red, green and blue, and its
// opacity when it is not opaque ("Color 1: negro al 50 %").
QString SwatchName(int index, Paint colour);
// What a name adds for a paint that is not opaque: ": Transparente", or " al 50 %".
QString OpacityText(Paint paint);
