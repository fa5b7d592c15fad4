#pragma once

// What the text formats share: their lines as real files hold them, and the
// colour values written in decimal or in hexadecimal.
#include "FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRgb>
#include <vector>

class ColourSink;

// A text palette line by line: a UTF-8 byte order mark, CR LF line ends and
// blanks at either end of a line make no difference.
class TextLines {
public:
    explicit TextLines(const QByteArray& bytes);
    // The next line without its end and its blanks; false past the last.
    bool Next(QByteArrayView* line);
    // The number of the line Next gave last, from 1.
    int Number() const { return number_; }

private:
    QByteArrayView rest_;
    int number_ = 0;
};

// The first line that is not blank; empty when there is none.
QByteArrayView FirstLine(const QByteArray& bytes);

// Three decimal values, each 0 to 255, at the start of line number, apart
// and each followed by blanks; rest is what follows them. Out of range or
// not a colour, saying on which line.
FileResult ReadDecimalColour(QByteArrayView line, int number, QRgb* rgb, QByteArrayView* rest);

// Exactly the digits, hexadecimal in either case, as one number.
bool ReadHexDigits(QByteArrayView digits, quint32* value);

// A list of one colour a line, as the colour function reads each, with its
// opacity (alpha 255 where the line gives none); blank lines and those
// starting with comment (when not 0) left out.
FileResult ReadColourLines(const QByteArray& bytes, char comment, bool (*colour)(QByteArrayView line, QRgb* rgb),
                           ColourSink& sink);

// The header, then a line for each colour, as the printf format writes its
// red, green and blue, and with alpha its opacity after them (or, with
// alphaFirst, before them).
QByteArray WriteColourLines(QByteArray header, const char* format, const std::vector<QRgb>& colours);
QByteArray WriteColourLinesWithAlpha(QByteArray header, const char* format, const std::vector<QRgb>& colours, bool alphaFirst);
