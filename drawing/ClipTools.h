#pragma once

#include "GridTool.h"

// Frames a region of the grid; the release reports it framed.
class CaptureTool : public GridTool {
public:
    explicit CaptureTool(ToolKit& kit)
        : kit_(kit)
    { }
    void MouseDown(const GridEvent& e) override;
    void MouseMove(const GridEvent& e) override;
    ToolOutcome MouseUp(const GridEvent& e) override;

private:
    ToolKit& kit_;
};

// Stamps the clip with its top-left at the cell of every release.
class PasteTool : public GridTool {
public:
    explicit PasteTool(ToolKit& kit)
        : kit_(kit)
    { }
    ToolOutcome MouseUp(const GridEvent& e) override;

private:
    ToolKit& kit_;
};

// The framed cells become the clip, shown in the clip box, and the frame is hidden; the image is not changed.
void CopyRegion(ToolKit& kit);
// The copy, then the clip's area of the image turns white.
void CutRegion(ToolKit& kit, bool linesOn);
