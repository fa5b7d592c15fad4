// XPM: the size and the colours its first string claims.
#include "Xpm.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsXpm, LookAtXpm};

QByteArray Xpm(const char* values)
{
    return "/* XPM */\nstatic const char *x[] = {\n\"" + QByteArray(values) + "\",\n\"a c #ff0000\",\n\"a\"};\n";
}

TEST(Xpm, RefusesCraftedHeaders)
{
    Checks.ExpectRefused({
        // Bounded once Qt's reader has given the size, before it allocates.
        {"XPM of 30000 × 30000", Xpm("30000 30000 1 1"), TooBig, FileFault::None},
        {"XPM of 2000000 colours", Xpm("1 1 2000000 1"), TooBig, FileFault::TooBig},
    });
}

} // namespace
