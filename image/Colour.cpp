#include "Colour.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

// Each Windows system colour index is mapped to the palette role that plays
// the same part in a Qt window, so the editor follows the desktop's theme.
QPalette::ColorRole RoleOf(int n)
{
    switch (n) {
    case 1: return QPalette::Window;          // desktop
    case 2: return QPalette::Highlight;       // active title bar
    case 3: return QPalette::Mid;             // inactive title bar
    case 4: return QPalette::Window;          // menu background
    case 5: return QPalette::Base;            // window background: the ground of text and list boxes
    case 6: return QPalette::Shadow;          // window frame
    case 7: return QPalette::WindowText;      // menu text: drawn on the window colour like any label
    case 8: return QPalette::Text;            // window text: the text drawn on Base
    case 9: return QPalette::HighlightedText; // title-bar text: text on the title bar's Highlight
    case 10:
    case 11: return QPalette::Window;          // active and inactive border: the grey of a window's own frame
    case 12: return QPalette::Dark;            // application workspace
    case 13: return QPalette::Highlight;       // selected item
    case 14: return QPalette::HighlightedText; // selected item text
    case 15: return QPalette::Button;          // 3-D face
    case 16: return QPalette::Dark;            // 3-D shadow
    case 17: return QPalette::PlaceholderText; // disabled text
    case 18: return QPalette::ButtonText;      // button text
    case 19: return QPalette::WindowText;      // inactive title-bar text
    case 20: return QPalette::Light;           // 3-D highlight
    case 21: return QPalette::Shadow;          // 3-D dark shadow
    case 22: return QPalette::Midlight;        // 3-D light
    case 23: return QPalette::ToolTipText;     // tooltip text
    case 24: return QPalette::ToolTipBase;     // tooltip background
    default: return QPalette::WindowText;      // 0, scroll bar, and unknown indexes
    }
}

} // namespace

Colour ResolveColour(Colour c)
{
    if (!IsSystemColour(c))
        return c & 0x00FFFFFF;
    const int n = c & 0xFF;
    if (n == 0)
        return RGB(0xC0, 0xC0, 0xC0); // scroll bar: Qt has no role for it
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    return FromQRgb(palette.color(QPalette::Active, RoleOf(n)).rgb());
}

QRgb ToQRgb(Colour c)
{
    const Colour rgb = ResolveColour(c);
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

Colour QBColor(int n)
{
    static constexpr std::array<Colour, 16> standard = {
        RGB(0, 0, 0),          RGB(0, 0, 0x80),    RGB(0, 0x80, 0),    RGB(0, 0x80, 0x80),
        RGB(0x80, 0, 0),       RGB(0x80, 0, 0x80), RGB(0x80, 0x80, 0), RGB(0xC0, 0xC0, 0xC0),
        RGB(0x80, 0x80, 0x80), RGB(0, 0, 0xFF),    RGB(0, 0xFF, 0),    RGB(0, 0xFF, 0xFF),
        RGB(0xFF, 0, 0),       RGB(0xFF, 0, 0xFF), RGB(0xFF, 0xFF, 0), RGB(0xFF, 0xFF, 0xFF),
    };
    return standard[static_cast<std::size_t>(n & 15)];
}
