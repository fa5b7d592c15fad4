// PNG: the size its header claims.
#include "PictureOpening.h"

namespace {

TEST(Png, RefusesCraftedHeaders)
{
    const QByteArray png = PngEntry(4, 'r');
    ExpectRefused({
        {"PNG of 100000 × 100000", Patched(png, 16, Be32(100000) + Be32(100000)), TooBig},
        {"PNG signature broken", Patched(png, 1, "Q"), Unknown},
    });
}

} // namespace
