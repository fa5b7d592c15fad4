#pragma once

// The tools with no window around them: a grid, an image, a clip box and
// the overlays, and nothing else a tool could reach.
#include "GridPointer.h"

#include <QWidget>

struct LoneToolKit {
    explicit LoneToolKit(Surface::Channels channels = Surface::Channels::Colour, int side = 32)
        : ikon(side, side, Surface::Scale::Pixels, White, channels)
    { }

    QWidget container;
    Surface grid{320, 320, Surface::Scale::Twips, White};
    Surface ikon;
    Surface picCap{32, 32, Surface::Scale::Pixels, White};
    GridView view{grid, ikon};
    PointerState pointer;
    ClipRegion clip{White, Surface::Channels::Colour};
    LineShape shLine{&container, 0};
    Shape shRect{&container, 0, Shape::Kind::Rectangle, 0, 0, 15, 15};
    Shape shCircle{&container, 0, Shape::Kind::Circle, 1320, 1800, 15, 15};
    Shape shCapture{&container, 0, Shape::Kind::Rectangle, 2160, 1560, 375, 495};
    ToolKit kit{ikon, picCap, view, pointer, clip, shLine, shRect, shCircle, shCapture};
    Mirror mirror{kit, container, 0};
    GridPointer tools{kit, mirror};
};
