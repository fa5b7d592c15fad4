#pragma once

// Small pictures written as text, for fixtures and for expected results:
// '.' white, '#' black, 'r' red, 'g' green, 'b' blue, 'y' yellow; anything
// else in a picture read back is '?'.
#include "Colour.h"
#include "Surface.h"

#include <string>
#include <vector>

inline Colour ColourOfChar(char ch)
{
    switch (ch) {
    case '#': return Black;
    case 'r': return RGB(255, 0, 0);
    case 'g': return RGB(0, 255, 0);
    case 'b': return RGB(0, 0, 255);
    case 'y': return RGB(255, 255, 0);
    default: return White;
    }
}

inline char CharOfColour(Colour c)
{
    for (char ch : std::string(".#rgby"))
        if (ColourOfChar(ch) == c)
            return ch;
    return '?';
}

// Draws the rows from the top-left of a pixel surface.
inline void DrawText(Surface& s, const std::vector<std::string>& rows)
{
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            s.PSet(double(x), double(y), ColourOfChar(rows[y][x]));
}

// Reads back w × h pixels from (x0, y0) of a pixel surface.
inline std::vector<std::string> ReadText(const Surface& s, int x0, int y0, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x)
            row += CharOfColour(s.Point(x, y));
        rows.push_back(row);
    }
    return rows;
}

inline Surface WhiteSurface(int w, int h) { return Surface(w, h, Surface::Scale::Pixels, White); }

// A colour of its own for every pixel of a 32 × 32 image, so that any pixel
// out of place shows.
inline Colour Distinct(int x, int y) { return RGB(x * 8, y * 8, 100); }
inline void DrawDistinct(Surface& s)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            s.PSet(x, y, Distinct(x, y));
}
