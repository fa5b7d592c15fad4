#pragma once

#include <array>
#include <cstdint>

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

struct ToolEntry {
    ToolCode code;
    const char* hint; // also the tool's name in the status bar
    const char* picture; // the name of its picture in resources/
};

inline constexpr std::array<ToolEntry, PickableTools> ToolTable = {{
    {ToolDraw, "Dibujar", "tool_pencil"},
    {ToolLine, "Línea", "tool_line"},
    {ToolRectangle, "Rectángulo", "tool_rectangle"},
    {ToolFilledRectangle, "Rellenar Rectangulo", "tool_filled_rectangle"},
    {ToolCircle, "Círculo", "tool_circle"},
    {ToolFilledCircle, "Rellenar círculo", "tool_filled_circle"},
    {ToolText, "Texto", "tool_text"},
    {ToolFill, "Color de relleno", "tool_fill"},
    {ToolCapture, "Capturar zona", "tool_capture"},
}};
