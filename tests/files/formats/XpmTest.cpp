// XPM: the size and the colours its first string claims.
#include "PictureOpening.h"

namespace {

QByteArray Xpm(const char* values)
{
    return "/* XPM */\nstatic const char *x[] = {\n\"" + QByteArray(values) + "\",\n\"a c #ff0000\",\n\"a\"};\n";
}

TEST(Xpm, RefusesCraftedHeaders)
{
    ExpectRefused({
        {"XPM of 30000 × 30000", Xpm("30000 30000 1 1"), TooBig},
        {"XPM of 2000000 colours", Xpm("1 1 2000000 1"), TooBig},
    });
}

} // namespace
