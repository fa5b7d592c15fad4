// PNG: the size its header claims.
#include "Png.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsPng, LookAtPng};

TEST(Png, RefusesCraftedHeaders)
{
    const QByteArray png = PngEntry(4, 'r');
    Checks.ExpectRefused({
        {"PNG of 100000 × 100000", Patched(png, 16, Be32(100000) + Be32(100000)), TooBig, FileFault::TooBig},
        {"PNG signature broken", Patched(png, 1, "Q"), Unknown, FileFault::Unknown},
    });
}

} // namespace
