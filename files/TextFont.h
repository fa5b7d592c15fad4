#pragma once

#include "CommonDialog.h"

#include <QWidget>

class QAbstractButton;
class Surface;

// The font of the text tool. The face, size and style go to the image the
// tool prints into; the face, style and colour, not the size, go to the
// text box that holds the text; the button shows the face.
// Answers false, with nothing changed, when the dialog was cancelled.
bool ChooseTextFont(CommonDialog& cd, QAbstractButton& cmdFont, QWidget& txtAlpha, Surface& ikon);

constexpr const char* ProposedFontName = "Ms Sans Serif";
