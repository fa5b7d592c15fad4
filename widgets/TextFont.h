#pragma once

#include "CommonDialog.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class Surface;

// What the font dialog's choice gives the controls beside the image: the
// button shows the face; the text box takes the face, the style and the
// colour, but keeps its own size.
struct TextBoxLook {
    QString Caption;
    QFont Font;
    QColor TextColour;
};

// The font of the text tool. The face, size and style go straight to the
// image the tool prints into; the answer is what the text box and the
// button take (the window applies it). Nothing when the dialog was cancelled.
std::optional<TextBoxLook> ChooseTextFont(CommonDialog& cd, const QFont& boxFont, Surface& ikon);

constexpr const char* ProposedFontName = "Ms Sans Serif";
