// XBM: the width and height its first defines give.
#include "PictureOpening.h"

namespace {

QByteArray Xbm(int width, int height, const char* before = "")
{
    return before + QByteArray("#define x_width ") + QByteArray::number(width) + "\n#define x_height "
        + QByteArray::number(height) + "\nstatic char x_bits[] = {\n 0x05, 0x16 };\n";
}

TEST(Xbm, Reads)
{
    // Bit 0 is the leftmost pixel; a set bit is black.
    const Rows picture = {"#.#..", ".##.#"};
    ExpectOpens({"XBM", Xbm(5, 2), picture});
    ExpectOpens({"XBM after a comment", Xbm(5, 2, "/* a comment */\n"), picture});
}

TEST(Xbm, RefusesCraftedHeaders)
{
    ExpectRefused({
        {"XBM of 30000 × 30000", Xbm(30000, 30000), TooBig},
        {"XBM of 20000 × 1000 after a comment", Xbm(20000, 1000, "/* a comment */\n"), TooBig},
        {"XBM of a width of 40000", Xbm(40000, 1), Unknown},
        {"XBM header without its pixels", "#define x_width 8\n#define x_height 8\n", Unknown},
    });
}

} // namespace
