#pragma once

class QApplication;

// The face of every text of the design.
inline constexpr const char* DesignFontName = "MS Sans Serif";

// The style, palette, default font and language every window of the editor
// uses, whatever the desktop around it: the layout is drawn in fixed pixels.
void ApplyTeselaLook(QApplication& app);
