// Paint.NET palettes: ';' comments and one AARRGGBB a line, the opacity first.
#include "PaletteFormats.h"
#include "PaletteText.h"

namespace {

bool PaintNetColour(QByteArrayView line, QRgb* rgb)
{
    quint32 value = 0;
    if (line.size() != 8 || !ReadHexDigits(line, &value))
        return false;
    *rgb = value; // AARRGGBB is how a QRgb holds it
    return true;
}

// Of our formats only this one has ';' comments.
bool IsPaintNet(const QByteArray& bytes, const QString&)
{
    const QByteArrayView first = FirstLine(bytes);
    QRgb rgb = 0;
    return first.startsWith(';') || PaintNetColour(first, &rgb);
}

FileResult ReadPaintNet(const QByteArray& bytes, ColourSink& sink) { return ReadColourLines(bytes, ';', PaintNetColour, sink); }

// With Windows line ends, as Paint.NET writes it.
QByteArray WritePaintNet(const std::vector<QRgb>& colours)
{
    return WriteColourLinesWithAlpha("; paint.net Palette File\r\n", "%02X%02X%02X%02X\r\n", colours, true);
}

} // namespace

extern const PaletteFormat PaintNetPalette = {"txt", IsPaintNet, ReadPaintNet, WritePaintNet};
