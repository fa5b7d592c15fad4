// .hex lists, as the palette sites give them: one rrggbb a line, in either
// case, with or without '#'; rrggbbaa, as CSS writes a colour with its
// opacity, for one that is not opaque.
#include "PaletteFormats.h"
#include "PaletteText.h"

#include <algorithm>

namespace {

bool HexColour(QByteArrayView line, QRgb* rgb)
{
    const QByteArrayView digits = line.startsWith('#') ? line.sliced(1) : line;
    quint32 value = 0;
    if ((digits.size() != 6 && digits.size() != 8) || !ReadHexDigits(digits, &value))
        return false;
    *rgb = digits.size() == 6 ? 0xFF000000u | value : (value & 0xFFu) << 24 | value >> 8;
    return true;
}

// Eight digits without '#' are Paint.NET's AARRGGBB unless the name says
// .hex.
bool IsHex(const QByteArray& bytes, const QString& fileName)
{
    const QByteArrayView first = FirstLine(bytes);
    QRgb rgb = 0;
    if (!HexColour(first, &rgb))
        return false;
    return first.size() == 6 || first.startsWith('#') || fileName.endsWith(QLatin1String(".hex"), Qt::CaseInsensitive);
}

FileResult ReadHex(const QByteArray& bytes, ColourSink& sink) { return ReadColourLines(bytes, 0, HexColour, sink); }

// The opacity only where some colour is not opaque, every line alike then.
QByteArray WriteHex(const std::vector<QRgb>& colours)
{
    if (std::all_of(colours.begin(), colours.end(), [](QRgb c) { return qAlpha(c) == 255; }))
        return WriteColourLines({}, "%02x%02x%02x\n", colours);
    return WriteColourLinesWithAlpha({}, "%02x%02x%02x%02x\n", colours, false);
}

} // namespace

extern const PaletteFormat HexPalette = {"hex", IsHex, ReadHex, WriteHex};
