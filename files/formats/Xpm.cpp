#include "Xpm.h"

#include <algorithm>
#include <cctype>

namespace {

// Qt keeps each colour of an XPM in a map node of some 60 bytes, however few
// pixels use it; a picture that fits here has no use for more.
constexpr qint64 MaxXpmColours = 1 << 20;

} // namespace

bool IsXpm(const QByteArray& b) { return b.startsWith("/* XPM"); }

// Qt takes the size, the colour count and the characters a pixel from the
// first quoted string, as sscanf's "%d %d %d %d" would.
Plan LookAtXpm(const QByteArray& b)
{
    qint64 at = b.indexOf('"') + 1;
    const qint64 end = at > 0 ? b.indexOf('"', at) : -1;
    if (end < 0)
        return {};
    for (int field = 0; field < 3; ++field) {
        while (at < end && std::isspace(U8(b, at)))
            ++at;
        const bool negative = at < end && b[at] == '-';
        if (at < end && (b[at] == '-' || b[at] == '+'))
            ++at;
        qint64 value = 0;
        const qint64 digits = at;
        for (; at < end && b[at] >= '0' && b[at] <= '9'; ++at)
            value = std::min(value * 10 + (b[at] - '0'), MaxXpmColours + 1);
        if (at == digits)
            return {};
        if (field == 2 && !negative && value > MaxXpmColours)
            return Refuse(FileFault::TooBig);
    }
    return {};
}
