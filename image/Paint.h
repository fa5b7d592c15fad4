#pragma once

#include "Colour.h"

#include <QRgb>
#include <cstdint>

// What a tool lays, a swatch holds and a button box shows: a colour with its
// opacity, from 0 (fully transparent) to 255 (opaque), or one of the
// design's system colour references, opaque and resolved when drawn. The
// design's colour values (&H00BBGGRR, &H800000nn) convert to a paint and back
// unchanged; the transparent paint is the paint of opacity 0.
class Paint {
public:
    static constexpr int Opaque = 255;

    constexpr Paint() = default;
    // The design's colour value, opaque: an RGB colour or a system colour reference.
    constexpr Paint(Colour colour) // NOLINT(google-explicit-constructor): every design value is a paint
        : colour_(IsSystemColour(colour) ? colour : colour & 0x00FFFFFF)
    { }
    // An RGB colour at an opacity; a system colour reference is opaque
    // whatever is asked. Of no opacity, every colour is the one transparent paint.
    static constexpr Paint Of(Colour rgb, int opacity)
    {
        Paint p(rgb);
        p.opacity_ = IsSystemColour(rgb) ? Opaque : std::uint8_t(opacity < 0 ? 0 : opacity > Opaque ? Opaque : opacity);
        if (p.opacity_ == 0)
            p.colour_ = Black;
        return p;
    }
    // A pixel's straight colour with its alpha.
    static constexpr Paint OfPixel(QRgb straight) { return Of(FromQRgb(straight), qAlpha(straight)); }
    static constexpr Paint Transparent() { return Of(Black, 0); }

    // The design's colour value: the RGB colour, or the system colour reference.
    constexpr Colour Value() const { return colour_; }
    constexpr int Opacity() const { return opacity_; }
    constexpr bool IsSystem() const { return IsSystemColour(colour_); }
    constexpr bool IsOpaque() const { return opacity_ == Opaque; }
    constexpr bool IsTransparent() const { return opacity_ == 0; }
    // The same colour at another opacity; a system colour reference resolved first.
    Paint WithOpacity(int opacity) const;
    // The colour resolved, with the paint's opacity as alpha (straight, not premultiplied).
    QRgb Straight() const { return (ToQRgb(colour_) & RGB_MASK) | QRgb(opacity_) << 24; }

    friend constexpr bool operator==(const Paint&, const Paint&) = default;

private:
    Colour colour_ = Black;
    std::uint8_t opacity_ = Opaque;
};

// The paint's colour, resolved and opaque, as for a design colour value.
inline Colour ResolveColour(const Paint& p) { return ResolveColour(p.Value()); }
inline QRgb ToQRgb(const Paint& p) { return ToQRgb(p.Value()); }

// An opacity of 0..255 as whole percent, and back: p % is round(p × 255 / 100).
constexpr int PercentOfOpacity(int opacity) { return (opacity * 100 + 127) / 255; }
constexpr int OpacityOfPercent(int percent) { return (percent * 255 + 50) / 100; }
