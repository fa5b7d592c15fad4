#pragma once

#include "ClipRegion.h"
#include "Colour.h"
#include "GridView.h"
#include "Overlay.h"
#include "Surface.h"

#include <QString>
#include <cstdint>

// The window's pointer variables, shared by the tools.
struct PointerState {
    std::int16_t StartX = 0; // the last press on the grid, in twips
    std::int16_t StartY = 0;
    std::int16_t CellX = 0; // the cell under the pointer at the last move
    std::int16_t CellY = 0;
};

// What the tools work on: the image and the grid that shows it, the clip
// and the box that shows it, the pointer variables, and the overlays they
// move over the grid. No button or text box: what those show is the window's to decide.
struct ToolKit {
    Surface& Ikon;
    Surface& picCap;
    GridView& View;
    PointerState& Pointer;
    ClipRegion& Clip;
    LineShape& shLine;
    Shape& shRect;
    Shape& shCircle;
    Shape& shCapture;
};

// One grid event as a tool sees it: the arguments of the event, and what
// the window holds in its controls: the colour of the event's button,
// whether the grid shows its lines and the text box's text.
struct GridEvent {
    int Button;
    int Shift;
    double X; // twips on the grid
    double Y;
    Paint colour;
    bool LinesOn;
    QString Text;
};

// What a release did beyond the image, for the window to show.
enum class ToolOutcome {
    None,
    RegionFramed, // the capture frame stands on the grid: it can be copied or cut
    ClipStamped,
};

// What a tool does with a press, a move with a button held, and a release on
// the grid; the common steps of each event have run before.
class GridTool {
public:
    virtual ~GridTool() = default;
    virtual void MouseDown(const GridEvent&) { }
    virtual void MouseMove(const GridEvent&) { }
    virtual ToolOutcome MouseUp(const GridEvent&) { return ToolOutcome::None; }
};
