#pragma once

#include "AxisLine.h"
#include "GridTool.h"
#include "MirrorImages.h"

#include <array>

// Drawing in mirror, the tools' side of it: which axes are on, what a tool
// laid laid again across them, and what the grid shows of them: each axis
// as a line, and the rubber bands' images beside the rubber bands. It is no
// part of the image: turning it on or off changes no pixel and is no step.
class Mirror {
public:
    // Its overlays lie over the grid, in container, whose drawing area has
    // its top-left at origin pixels, beside the rubber bands of kit.
    Mirror(ToolKit& kit, QWidget& container, int originPixels);

    MirrorAxes Axes() const { return axes_; }
    bool On() const { return axes_.Any(); }
    // The axes that are on show over the grid, and no other.
    void SetAxes(MirrorAxes axes);
    void ToggleUpright() { SetAxes({!axes_.upright, axes_.level}); }
    void ToggleLevel() { SetAxes({axes_.upright, !axes_.level}); }
    // After the drawing's side changed: the axes lie at its new centre.
    void Resized();

    // The images of what a tool laid (MirrorImagesToLay), in the event's
    // paint, into the image and its cells of the grid.
    void LayImages(const std::vector<QPoint>& images, const GridEvent& e);
    // The rubber bands' images stand where the bands' own do, mirrored, and
    // show while they show.
    void FollowRubberBands();

private:
    // The overlays, made when a mirror is first turned on: none of them is start-up's work.
    void MakeOverlays();

    ToolKit& kit_;
    QWidget& container_;
    int origin_;
    MirrorAxes axes_;
    // The overlays belong to the container; null until made.
    AxisLine* upright_ = nullptr;
    AxisLine* level_ = nullptr;
    // Across the upright axis, the level one and both.
    std::array<LineShape*, 3> lineImages_{};
    std::array<Shape*, 3> rectImages_{}, circleImages_{};
};
