#include "Pnm.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipLine(const QByteArray& b, qint64* at)
{
    const qint64 end = b.indexOf('\n', *at);
    *at = end < 0 ? b.size() : end + 1;
}

// A number as Qt's reader takes it: white space and comments from '#' to the
// end of the line before it; the one character after it consumed, and the
// rest of the line with it when that is a '#'. Past MaxPixels the value
// no longer matters. -1 when there is none.
qint64 Number(const QByteArray& b, qint64* at)
{
    while (*at < b.size()) {
        const char c = b[(*at)++];
        if (IsDigit(c)) {
            qint64 value = c - '0';
            while (*at < b.size() && IsDigit(b[*at]))
                value = std::min(value * 10 + (b[(*at)++] - '0'), MaxPixels + 1);
            if (*at < b.size() && b[(*at)++] == '#')
                SkipLine(b, at);
            return value;
        }
        if (c == '#')
            SkipLine(b, at);
        else if (!IsSpace(c))
            return -1;
    }
    return -1;
}

} // namespace

bool IsPnm(const QByteArray& b) { return b.size() >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '6'; }

Plan LookAtPnm(const QByteArray& b)
{
    if (b.size() < 3 || !IsSpace(b[2]))
        return Refuse(FileFault::Damaged);
    qint64 at = 3;
    const qint64 width = Number(b, &at);
    const qint64 height = Number(b, &at);
    if (width <= 0 || height <= 0)
        return Refuse(FileFault::Damaged);
    if (!Fits(width, height))
        return Refuse(FileFault::TooBig);
    Plan plan;
    plan.size = QSize(int(width), int(height));
    return plan;
}
