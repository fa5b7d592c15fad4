#pragma once

// Palette files, good and bad, each small enough to show what it is about,
// with what reading it must give: for the palette readers' tests and for
// the fuzz corpus.
#include "PictureBytes.h"

#include <QByteArray>
#include <QRgb>

#include <optional>
#include <string>
#include <vector>

inline const std::string NotAPalette = "no es una paleta reconocible";
inline const std::string NoColours = "la paleta no tiene colores";
inline const std::string CountMismatch = "el número de colores no coincide con el que declara la paleta";
inline const std::string ShortTable = "la tabla de colores está incompleta";
inline std::string BadLine(int line) { return "una línea está mal formada (línea " + std::to_string(line) + ")"; }
inline std::string OutOfRange(int line) { return "un valor de color no está entre 0 y 255 (línea " + std::to_string(line) + ")"; }

struct PaletteCase {
    const char* what;
    const char* fileName;
    QByteArray bytes;
    // A good file's colours, all of them, in order.
    std::vector<QRgb> colours;
    // A bad file's reason; empty for a good one.
    std::string refusal = {};
};

// The colours of PixelText letters, in order.
inline std::vector<QRgb> Letters(const std::string& letters)
{
    std::vector<QRgb> colours;
    for (const char ch : letters)
        colours.push_back(Rgb(ch));
    return colours;
}

// A picture of blocks of 8 × 8 pixels, as the palette sites draw their
// strips: a row of blocks for each string of PixelText letters.
inline QImage Blocks(const std::vector<std::string>& rows)
{
    QImage image(int(rows[0].size()) * 8, int(rows.size()) * 8, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, Rgb(rows[y / 8][x / 8]));
    return image;
}

// An Adobe colour table whose colour i is ActColour(i), with the count and
// the transparent index after it when given.
inline QRgb ActColour(int i) { return qRgb(i, 255 - i, (i * 37) & 255); }
inline QByteArray Act(std::optional<quint16> count = {}, quint16 transparent = 0xFFFF)
{
    QByteArray b;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = ActColour(i);
        b += char(qRed(c));
        b += char(qGreen(c));
        b += char(qBlue(c));
    }
    return count ? b + Be16(*count) + Be16(transparent) : b;
}
inline std::vector<QRgb> ActColours(int n)
{
    std::vector<QRgb> colours;
    for (int i = 0; i < n; ++i)
        colours.push_back(ActColour(i));
    return colours;
}

// A GIF of one row of pixels, blue then red, whose colour table holds red
// before blue: a palette follows the pixels.
inline QByteArray GifBlueRed()
{
    return "GIF89a" + Le16(2) + Le16(1) + QByteArray("\x80\0\0\xff\0\0\0\0\xff", 9) + "\x2c" + Le16(0) + Le16(0) + Le16(2)
        + Le16(1) + QByteArray("\0\x02\x02\x0c\x0a\0", 6) + "\x3b";
}

// A PNG of red twice, once fully transparent, then green half transparent.
inline QByteArray PngWithAlpha()
{
    QImage image(5, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 0, 0, 255));
    image.setPixel(2, 0, qRgba(0, 255, 0, 128));
    image.setPixel(3, 0, qRgba(0, 255, 0, 255));
    image.setPixel(4, 0, qRgba(0, 0, 255, 0));
    return Encoded(image, "png");
}

// A PNG of 4096 × 4096 pixels holding each of the 2^24 colours once, in
// order, its rows filtered so that it stays small.
inline QByteArray EveryColourPng()
{
    constexpr int Side = 4096;
    QByteArray rows;
    rows.reserve(qsizetype(Side) * (1 + 3 * Side));
    for (int y = 0; y < Side; ++y) {
        const quint32 first = quint32(y) * Side;
        // The Sub filter: each byte as its difference from the pixel before.
        rows += '\1';
        rows += char(first >> 16);
        rows += char(first >> 8);
        rows += char(first);
        for (int x = 1; x < Side; ++x) {
            const quint32 now = first + quint32(x), before = now - 1;
            rows += char((now >> 16) - (before >> 16));
            rows += char((now >> 8) - (before >> 8));
            rows += char(now - before);
        }
    }
    const QByteArray header = Be32(Side) + Be32(Side) + QByteArray("\x08\x02\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", Zlib(rows, 9)) + Chunk("IEND", {});
}

inline std::vector<PaletteCase> GoodPalettes()
{
    QByteArray actLikeBmp = Act();
    actLikeBmp.replace(0, 3, "BM\x07");
    std::vector<QRgb> actLikeBmpColours = ActColours(256);
    actLikeBmpColours[0] = qRgb('B', 'M', 7);
    return {
        {"GIMP palette as GIMP writes it",
         "amanecer.gpl",
         "GIMP Palette\nName: Amanecer\nColumns: 4\n#\n255   0   0\tRojo\n  0 255   0\tVerde\n  0   0 255\tAzul\n",
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}},
        {"GIMP palette with a byte order mark, CR LF, blank lines, tabs, trailing blanks and a colour twice",
         "dos.gpl",
         "\xEF\xBB\xBFGIMP Palette\r\nName: Dos  palabras\r\n\r\n# un comentario\r\n  1\t2\t3\tcon nombre y  espacios  \r\n"
         " 10  20  30   \r\n1 2 3\r\n\r\n",
         {qRgb(1, 2, 3), qRgb(10, 20, 30), qRgb(1, 2, 3)}},
        {"GIMP palette without Name, Columns or a last line end",
         "corta.gpl",
         "GIMP Palette\n0 0 0\n255 255 255",
         {qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"GIMP palette named as a colour table: the content decides", "gimp.act", "GIMP Palette\n7 8 9\n", {qRgb(7, 8, 9)}},
        {".hex in either case, with and without #",
         "lista.hex",
         "ff0000\n00FF00\n#0000ff\r\n#AbCdEf\n\n",
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0xAB, 0xCD, 0xEF)}},
        {".hex under another name", "lista", "102030\n102030\n", {qRgb(16, 32, 48), qRgb(16, 32, 48)}},
        {".hex of eight digits: the opacity last",
         "alfa.HEX",
         "ff000080\nff0000\n#00ff0000\n",
         {qRgba(255, 0, 0, 0x80), qRgb(255, 0, 0), qRgba(0, 255, 0, 0)}},
        {"eight digits with # under another name: .hex", "lista", "#ff000080\n", {qRgba(255, 0, 0, 0x80)}},
        {"JASC-PAL with CR LF",
         "psp.pal",
         "JASC-PAL\r\n0100\r\n3\r\n0 0 0\r\n128 64 32\r\n255 255 255\r\n",
         {qRgb(0, 0, 0), qRgb(128, 64, 32), qRgb(255, 255, 255)}},
        {"Paint.NET with its header comments, the opacity first",
         "pdn.txt",
         "; paint.net Palette File\r\n; Lines that start with a semicolon are comments\r\nFFFF0000\r\n8000ff00\r\n000000FF\r\n",
         {qRgb(255, 0, 0), qRgba(0, 255, 0, 0x80), qRgba(0, 0, 255, 0)}},
        {"Paint.NET without comments", "pdn.txt", "FF102030\nff405060\n", {qRgb(16, 32, 48), qRgb(64, 80, 96)}},
        {".act of 768 bytes", "tabla.act", Act(), ActColours(256)},
        {".act of 772 bytes, 3 colours used, the second transparent", "tabla.act", Act(3, 1), ActColours(3)},
        {".act of 772 bytes, a count of 0: the whole table", "TABLA.ACT", Act(0), ActColours(256)},
        {".act of 772 bytes, a count past the table: the whole table", "tabla.Act", Act(300), ActColours(256)},
        {".act whose first colour starts as a BMP", "bm.act", actLikeBmp, actLikeBmpColours},
        {"PNG strip of 8 x 8 blocks, a colour twice", "tira.png", Encoded(Blocks({"rgbyr#"}), "png"), Letters("rgby#")},
        {"PNG of blocks in two rows, read row by row", "rejilla.png", Encoded(Blocks({"rg", "by", "gr"}), "png"),
         Letters("rgby")},
        {"PNG with alpha: a colour once with its first opacity, the transparent pixels once",
         "alfa.png",
         PngWithAlpha(),
         {qRgba(0, 0, 0, 0), qRgb(255, 0, 0), qRgba(0, 255, 0, 128)}},
        {"GIF: the colours of its pixels, not of its table", "tira.gif", GifBlueRed(), {qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {"BMP strip", "tira.bmp", Bmp24({"rrgg", "bbrr"}).Bytes(), Letters("rgb")},
    };
}

inline std::vector<PaletteCase> BadPalettes()
{
    const QByteArray png = Encoded(Blocks({"rgb"}), "png");
    return {
        {"empty", "vacia.gpl", {}, {}, "el archivo está vacío"},
        {"plain text", "nota.txt", "hola, mundo\n", {}, NotAPalette},
        {"blank lines only", "blanco.hex", "\n  \r\n\n", {}, NotAPalette},
        {"JPEG: not a palette picture", "foto.png", Encoded(ImageOf(Solid(8, 'r')), "jpeg"), {}, NotAPalette},
        {"icon: not a palette picture", "icono.ico", Ico({{16, 32, PngEntry(16, 'r')}}), {}, NotAPalette},
        {"768 bytes not named as a colour table", "tabla.bin", Act(), {}, NotAPalette},
        {"GIMP palette of no colours", "nada.gpl", "GIMP Palette\nName: Nada\nColumns: 4\n# solo comentarios\n", {}, NoColours},
        {"JASC-PAL of no colours", "nada.pal", "JASC-PAL\r\n0100\r\n0\r\n", {}, NoColours},
        {"Paint.NET of comments only", "nada.txt", "; paint.net Palette File\r\n; nada\r\n", {}, NoColours},
        {"GIMP value over 255", "mal.gpl", "GIMP Palette\n1 2 3\n256 0 0\n", {}, OutOfRange(3)},
        {"GIMP value far over 255", "mal.gpl", "GIMP Palette\n0 0 99999999999999999999\n", {}, OutOfRange(2)},
        {"GIMP value under 0", "mal.gpl", "GIMP Palette\r\nName: x\r\n-1 0 0\r\n", {}, OutOfRange(3)},
        {"GIMP colour of two values", "mal.gpl", "GIMP Palette\n12 34\n", {}, BadLine(2)},
        {"GIMP colour with a fraction", "mal.gpl", "GIMP Palette\n\n1.5 2 3\n", {}, BadLine(3)},
        {"GIMP colour with commas", "mal.gpl", "GIMP Palette\n255,0,0\n", {}, BadLine(2)},
        {"JASC-PAL value over 255", "mal.pal", "JASC-PAL\n0100\n1\n300 0 0\n", {}, OutOfRange(4)},
        {"JASC-PAL colour of four values", "mal.pal", "JASC-PAL\n0100\n1\n1 2 3 4\n", {}, BadLine(4)},
        {"JASC-PAL of another version", "mal.pal", "JASC-PAL\n0200\n1\n1 2 3\n", {}, BadLine(2)},
        {"JASC-PAL count not a number", "mal.pal", "JASC-PAL\n0100\ntres\n1 2 3\n", {}, BadLine(3)},
        {"JASC-PAL of fewer colours than its count", "mal.pal", "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6\r\n", {}, CountMismatch},
        {"JASC-PAL of more colours than its count", "mal.pal", "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n", {}, CountMismatch},
        {"JASC-PAL cut after its header", "mal.pal", "JASC-PAL\n0100\n16\n", {}, CountMismatch},
        {".hex line not hexadecimal", "mal.hex", "ff0000\nff00zz\n", {}, BadLine(2)},
        {".hex line too short", "mal.hex", "ff0000\r\n\r\nfff\r\n", {}, BadLine(3)},
        {".hex line of seven digits", "mal.hex", "ff0000\nff0000f\n", {}, BadLine(2)},
        {".hex line of ten digits", "mal.hex", "ff0000\n#ff0000ff00\n", {}, BadLine(2)},
        {"Paint.NET line of six digits", "mal.txt", "; paint.net Palette File\nFFFF0000\nFF0000\n", {}, BadLine(3)},
        {"Paint.NET line not hexadecimal", "mal.txt", "; paint.net Palette File\nFFGG0000\n", {}, BadLine(2)},
        {".act of 767 bytes", "corta.act", Act().left(767), {}, ShortTable},
        {".act of 770 bytes", "corta.act", Act(16).left(770), {}, ShortTable},
        {".act of 800 bytes", "larga.act", Act(16) + QByteArray(28, '\0'), {}, NotAPalette},
        {"PNG cut short", "tira.png", png.left(png.size() - 20), {}, "la imagen está dañada o incompleta"},
        {"PNG claiming 100000 x 100000",
         "tira.png",
         Patched(png, 16, Be32(100000) + Be32(100000)),
         {},
         "la imagen es demasiado grande"},
    };
}
