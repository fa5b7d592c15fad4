#pragma once

#include <QRgb>
#include <cstdint>

// A colour as the editor stores it: &H00BBGGRR for RGB (red in the low byte),
// or &H800000nn for system colour nn, which is resolved only when drawn.
using Colour = std::int32_t;

// What Point answers outside a surface.
constexpr Colour NoColour = -1;

constexpr Colour SystemColour(int n) { return static_cast<Colour>(0x80000000u | static_cast<unsigned>(n & 0xFF)); }

constexpr bool IsSystemColour(Colour c) { return (static_cast<std::uint32_t>(c) & 0xFFFFFF00u) == 0x80000000u; }

constexpr Colour RGB(int r, int g, int b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }

constexpr Colour White = RGB(255, 255, 255);
constexpr Colour Black = RGB(0, 0, 0);

// System colour references resolve through the application's palette; RGB
// values pass unchanged (the top byte is ignored).
Colour ResolveColour(Colour c);
QRgb ToQRgb(Colour c);
constexpr Colour FromQRgb(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Colour n of the standard 16-colour palette; n outside 0..15 wraps.
Colour QBColor(int n);
