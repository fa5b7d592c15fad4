#pragma once

// The drawing is square, side × side pixels for any side from 1 to MaxSide.
// DesignSide is the design's own: the drawing at start-up, after "&Abrir",
// a file on the command line or a drop, and the side of everything the
// window's layout fixes.
inline constexpr int DesignSide = 32;
inline constexpr int MaxSide = 64;

constexpr bool IsDrawingSide(int side) { return side >= 1 && side <= MaxSide; }
