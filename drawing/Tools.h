#pragma once

#include "ClipTools.h"
#include "DrawingTools.h"

#include <array>
#include <cstdint>
#include <memory>

// The tool codes held in the window's Tool variable.
enum ToolCode : std::int16_t {
    ToolDraw = 0,
    ToolLine = 1,
    ToolRectangle = 2,
    ToolFilledRectangle = 3,
    ToolCircle = 4,
    ToolFilledCircle = 5,
    ToolText = 6,
    ToolFill = 7,
    ToolCapture = 8,
    ToolPaste = 9,
};

constexpr int PickableTools = 9; // paste mode has no picture of its own to pick

// The tools whose strokes the mirror lays again: all that draw; not the
// capture's frame, nor the paste, which stamps the clip as it is.
constexpr bool DrawsInMirror(int tool) { return tool >= ToolDraw && tool <= ToolFill; }

struct ToolEntry {
    ToolCode code;
    const char* hint;                            // also the tool's name in the status bar
    const char* picture;                         // the name of its picture in resources/
    std::unique_ptr<GridTool> (*make)(ToolKit&); // its behaviour on the grid
};

template <typename T, auto... Options>
std::unique_ptr<GridTool> MakeTool(ToolKit& kit)
{
    return std::make_unique<T>(kit, Options...);
}

// Every tool, in the order of its code; the first PickableTools are the
// pictures of "Seleccionar Objeto".
inline constexpr std::array<ToolEntry, 10> ToolTable = {{
    {ToolDraw, "Dibujar", "tool_pencil", MakeTool<PencilTool>},
    {ToolLine, "Línea", "tool_line", MakeTool<LineTool>},
    {ToolRectangle, "Rectángulo", "tool_rectangle", MakeTool<BoxTool, false>},
    {ToolFilledRectangle, "Rellenar Rectangulo", "tool_filled_rectangle", MakeTool<BoxTool, true>},
    {ToolCircle, "Círculo", "tool_circle", MakeTool<CircleTool, false>},
    {ToolFilledCircle, "Rellenar círculo", "tool_filled_circle", MakeTool<CircleTool, true>},
    {ToolText, "Texto", "tool_text", MakeTool<TextTool>},
    {ToolFill, "Color de relleno", "tool_fill", MakeTool<FillTool>},
    {ToolCapture, "Capturar zona", "tool_capture", MakeTool<CaptureTool>},
    {ToolPaste, nullptr, nullptr, MakeTool<PasteTool>},
}};

// The table's order is the codes' order, which the pointer's dispatch relies on.
static_assert([] {
    for (std::size_t i = 0; i < ToolTable.size(); ++i)
        if (ToolTable[i].code != static_cast<int>(i))
            return false;
    return true;
}());
