// XBM: the width and height its first defines give.
#include "Xbm.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsXbm, LookAtXbm};

QByteArray Xbm(int width, int height, const char* before = "")
{
    return before + QByteArray("#define x_width ") + QByteArray::number(width) + "\n#define x_height "
        + QByteArray::number(height) + "\nstatic char x_bits[] = {\n 0x05, 0x16 };\n";
}

TEST(Xbm, Reads)
{
    // Bit 0 is the leftmost pixel; a set bit is black.
    const Rows picture = {"#.#..", ".##.#"};
    Checks.ExpectOpens({"XBM", Xbm(5, 2), picture});
    Checks.ExpectOpens({"XBM after a comment", Xbm(5, 2, "/* a comment */\n"), picture});
}

TEST(Xbm, RefusesCraftedHeaders)
{
    Checks.ExpectRefused({
        {"XBM of 30000 × 30000", Xbm(30000, 30000), TooBig, FileFault::TooBig},
        {"XBM of 20000 × 1000 after a comment", Xbm(20000, 1000, "/* a comment */\n"), TooBig, FileFault::TooBig},
        {"XBM of a width of 40000", Xbm(40000, 1), Unknown, FileFault::Unknown},
        // A good header: only Qt's reader finds no pixels after it.
        {"XBM header without its pixels", "#define x_width 8\n#define x_height 8\n", Unknown, FileFault::None},
    });
}

} // namespace
