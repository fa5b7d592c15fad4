#pragma once

#include "ClipRegion.h"
#include "GridTool.h"
#include "GridView.h"
#include "Overlay.h"
#include "Surface.h"

#include <QWidget>

// Everything the clip region touches: the image and its grid, the clip box,
// the capture frame and the three buttons.
struct ClipControls {
    Surface& Ikon;
    Surface& picCap;
    GridView& View;
    Shape& shCapture;
    QWidget& cmdCut;
    QWidget& cmdCopy;
    QWidget& cmdPaste;
    PointerState& Pointer;
    ClipState& Clip;
};

// Frames a region of the grid; the release makes it copyable.
class CaptureTool : public GridTool {
public:
    explicit CaptureTool(ClipControls& c) : c_(c) {}
    void MouseDown(const GridEvent& e) override;
    void MouseMove(const GridEvent& e) override;
    void MouseUp(const GridEvent& e) override;

private:
    ClipControls& c_;
};

// Stamps the clip with its top-left at the cell of every release.
class PasteTool : public GridTool {
public:
    explicit PasteTool(ClipControls& c) : c_(c) {}
    void MouseUp(const GridEvent& e) override;

private:
    ClipControls& c_;
};

// The framed cells into the clip box; the image is not changed.
void CopyRegion(ClipControls& c);
// The copy, then the clip's area of the image turns white.
void CutRegion(ClipControls& c, bool linesOn);
