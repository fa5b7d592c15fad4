#include "Xbm.h"

#include <algorithm>
#include <cctype>

namespace {

// Qt reads the header a line at a time into a buffer of 300 bytes: a line
// that fills it is no C source.
constexpr qint64 MaxLine = 298;
// Only the first 4 KiB may hold the comments before the header.
constexpr qint64 MaxHeader = 4096;
constexpr int MaxSide = 32767;

// The next line, its '\n' included, as Qt's reader cuts it.
QByteArray Line(const QByteArray& b, qint64* at)
{
    const qint64 newline = b.indexOf('\n', *at);
    const qint64 end = std::min(newline < 0 ? b.size() : newline + 1, *at + MaxLine + 1);
    const QByteArray line = b.mid(*at, end - *at);
    *at = end;
    return line;
}

// The value of "#define NAME VALUE" without the line's last character (its
// '\n'), or 0.
int Defined(const QByteArray& line)
{
    static const QByteArray Define = "#define";
    if (!line.startsWith(Define))
        return 0;
    const qint64 end = line.size() - 1;
    qint64 i = Define.size();
    const auto skip = [&](auto take) {
        while (i < end && take(line[i]))
            ++i;
    };
    skip([](char c) { return c == ' ' || c == '\t'; });
    skip([](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; });
    skip([](char c) { return c == ' ' || c == '\t'; });
    return line.mid(i, end - i).toInt();
}

bool Header(const QByteArray& b, QSize* size)
{
    qint64 at = 0;
    QByteArray line;
    do {
        line = Line(b, &at);
        if (line.isEmpty() || line.size() > MaxLine || at >= MaxHeader)
            return false;
    } while (line[0] != '#');
    const int width = Defined(line);
    const int height = Defined(Line(b, &at));
    *size = QSize(width, height);
    return width > 0 && width <= MaxSide && height > 0 && height <= MaxSide;
}

} // namespace

bool IsXbm(const QByteArray& b)
{
    QSize size;
    return Header(b, &size);
}

Plan LookAtXbm(const QByteArray& b)
{
    QSize size;
    if (!Header(b, &size))
        return Refuse(FileFault::Damaged);
    if (!Fits(size.width(), size.height()))
        return Refuse(FileFault::TooBig);
    Plan plan;
    plan.size = size;
    return plan;
}
