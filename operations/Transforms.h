#pragma once

#include "Colour.h"
#include "Surface.h"

// Whole-image operations on the icon, of any side. None repaints the grid; the
// caller refreshes it once per button press.

// Each moves the image one pixel, alpha and all; the vacated edge turns
// transparent, showing white, and what moves off the far edge is lost.
void ShiftRight(Surface& ikon);
void ShiftLeft(Surface& ikon);
void ShiftUp(Surface& ikon);
void ShiftDown(Surface& ikon);

// The shifts each shift button runs, in order: 0 right, 1 left, 2 up,
// 3 down, then the diagonals, vertical first.
void ShiftByButton(Surface& ikon, int index);

// Mirrors left to right; a flip is its own inverse.
void FlipHorizontal(Surface& ikon);
// Mirrors top to bottom.
void FlipVertical(Surface& ikon);
// Reflects about the diagonal from the top-left pixel (at 32, from (0, 0) to
// (31, 31)): a transpose, not a quarter turn.
void Transpose(Surface& ikon);
// Fills every pixel with the paint, colour and opacity (the transparent paint included).
void ClearImage(Surface& ikon, Paint paint);
