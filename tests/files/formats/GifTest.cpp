// GIF: the canvas of the logical screen and every frame together.
#include "Gif.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsGif, LookAtGif};

TEST(Gif, RefusesCraftedHeaders)
{
    Checks.ExpectRefused({
        {"GIF with a 65535 × 65535 screen", Gif(65535, 65535), TooBig, FileFault::TooBig},
        {"GIF without a picture", Gif(1, 1, false), Damaged, FileFault::Damaged},
        {"GIF frame of 60000 × 60000 on a screen of 1 × 1", Patched(Gif(1, 1), 24, Le16(60000) + Le16(60000)), TooBig,
         FileFault::TooBig},
    });
}

} // namespace
