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
    const char* picture;
};

inline constexpr std::array<ToolEntry, PickableTools> ToolTable = {{
    {ToolDraw, "Dibujar", ":/tool_pencil.xpm"},
    {ToolLine, "Línea", ":/tool_line.xpm"},
    {ToolRectangle, "Rectángulo", ":/tool_rectangle.xpm"},
    {ToolFilledRectangle, "Rellenar Rectangulo", ":/tool_filled_rectangle.xpm"},
    {ToolCircle, "Círculo", ":/tool_circle.xpm"},
    {ToolFilledCircle, "Rellenar círculo", ":/tool_filled_circle.xpm"},
    {ToolText, "Texto", ":/tool_text.xpm"},
    {ToolFill, "Color de relleno", ":/tool_fill.xpm"},
    {ToolCapture, "Capturar zona", ":/tool_capture.xpm"},
}};
