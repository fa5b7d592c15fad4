#pragma once

#include "Colour.h"
#include "Paint.h"

#include <QPoint>
#include <array>

// The 48 swatches: 0..15 the base colours (set to the standard palette at
// start-up), 16..31 fixed colours, 32..47 custom colours a double-click changes.
namespace Palette {

constexpr int Swatches = 48;
constexpr int FirstCustom = 32;
constexpr const char* CustomHint = "Doble click para seleccionar colores";

// The colour each swatch is designed with (the base ones are replaced at start-up).
Colour StoredColour(int index);
// Where each swatch stands, as (left, top) in twips; Color(28) is wider.
QPoint Place(int index);
int WidthTwips(int index);
constexpr int HeightTwips = 255;

// The paint a mouse event draws or picks with: the left box's for the left
// button alone, the right box's for anything else.
constexpr Paint ButtonColour(int Button, Paint left, Paint right) { return Button == 1 ? left : right; }

} // namespace Palette
