#include "PaletteText.h"

#include "PaletteFormat.h"

#include <QString>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run of characters up to the next blank, taken off the front of text.
QByteArrayView TakeWord(QByteArrayView* text)
{
    qsizetype start = 0;
    while (start < text->size() && IsBlank(text->at(start)))
        ++start;
    qsizetype end = start;
    while (end < text->size() && !IsBlank(text->at(end)))
        ++end;
    const QByteArrayView word = text->sliced(start, end - start);
    *text = text->sliced(end);
    return word;
}

enum class Value { Good, OutOfRange, NotANumber };

// A decimal number; a negative or too large one is a number out of range.
Value ReadValue(QByteArrayView word, int* value)
{
    const bool negative = word.startsWith('-');
    const QByteArrayView digits = negative ? word.sliced(1) : word;
    if (digits.isEmpty())
        return Value::NotANumber;
    int v = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            return Value::NotANumber;
        // Past 255 it stays past it, however many digits follow.
        v = qMin(v * 10 + (c - '0'), 256);
    }
    if (negative || v > 255)
        return Value::OutOfRange;
    *value = v;
    return Value::Good;
}

} // namespace

TextLines::TextLines(const QByteArray& bytes)
    : rest_(bytes)
{
    if (rest_.startsWith("\xEF\xBB\xBF"))
        rest_ = rest_.sliced(3);
}

bool TextLines::Next(QByteArrayView* line)
{
    if (rest_.isEmpty())
        return false;
    const qsizetype end = rest_.indexOf('\n');
    *line = (end < 0 ? rest_ : rest_.first(end)).trimmed();
    rest_ = end < 0 ? QByteArrayView() : rest_.sliced(end + 1);
    ++number_;
    return true;
}

QByteArrayView FirstLine(const QByteArray& bytes)
{
    TextLines lines(bytes);
    QByteArrayView line;
    while (lines.Next(&line))
        if (!line.isEmpty())
            return line;
    return {};
}

FileResult ReadDecimalColour(QByteArrayView line, int number, QRgb* rgb, QByteArrayView* rest)
{
    int values[3] = {};
    bool outOfRange = false;
    for (int& v : values) {
        const QByteArrayView word = TakeWord(&line);
        switch (ReadValue(word, &v)) {
        case Value::Good: break;
        case Value::OutOfRange: outOfRange = true; break;
        case Value::NotANumber: return {FileFault::BadLine, number};
        }
    }
    if (outOfRange)
        return {FileFault::OutOfRange, number};
    *rgb = qRgb(values[0], values[1], values[2]);
    *rest = line.trimmed();
    return {};
}

bool ReadHexDigits(QByteArrayView digits, quint32* value)
{
    quint32 v = 0;
    for (const char c : digits) {
        const int d = IsDigit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0)
            return false;
        v = v << 4 | quint32(d);
    }
    *value = v;
    return !digits.isEmpty();
}

FileResult ReadColourLines(const QByteArray& bytes, char comment, bool (*colour)(QByteArrayView line, QRgb* rgb),
                           ColourSink& sink)
{
    TextLines lines(bytes);
    QByteArrayView line;
    while (lines.Next(&line)) {
        if (line.isEmpty() || (comment && line.startsWith(comment)))
            continue;
        QRgb rgb = 0;
        if (!colour(line, &rgb))
            return {FileFault::BadLine, lines.Number()};
        sink.AddWithAlpha(rgb);
    }
    return {};
}

QByteArray WriteColourLines(QByteArray header, const char* format, const std::vector<QRgb>& colours)
{
    for (const QRgb c : colours)
        header += QString::asprintf(format, qRed(c), qGreen(c), qBlue(c)).toLatin1();
    return header;
}

QByteArray WriteColourLinesWithAlpha(QByteArray header, const char* format, const std::vector<QRgb>& colours, bool alphaFirst)
{
    for (const QRgb c : colours)
        header += (alphaFirst ? QString::asprintf(format, qAlpha(c), qRed(c), qGreen(c), qBlue(c))
                              : QString::asprintf(format, qRed(c), qGreen(c), qBlue(c), qAlpha(c)))
                      .toLatin1();
    return header;
}
