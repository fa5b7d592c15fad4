// PBM, PGM and PPM, as text and raw: the size in the header's text.
#include "Pnm.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsPnm, LookAtPnm};

TEST(Pnm, ReadsEveryKind)
{
    const Rows grey = {"#.#", ".#."};
    for (const GoodFile& c : std::vector<GoodFile>{
             {"PBM, text, with a comment", "P1\n# two rows\n5 2\n1 0 1 0 0\n0 1 1 0 1\n", Two},
             {"PBM, raw", Encoded(ImageOf(Two), "pbm"), Two},
             {"PGM, text", "P2 3 2 255\n0 255 0\n255 0 255\n", grey},
             {"PGM, raw", Encoded(ImageOf(grey), "pgm"), grey},
             {"PPM, text", "P3\n1 1 255 255 0 0\n", {"r"}},
             {"PPM, raw", Encoded(ImageOf(Six), "ppm"), Six},
         })
        Checks.ExpectOpens(c);
}

TEST(Pnm, RefusesCraftedHeaders)
{
    Checks.ExpectRefused({
        {"PPM of 30000 × 30000", "P6\n30000 30000\n255\n\xff\x01\x02", TooBig, FileFault::TooBig},
        {"PBM of 5000 × 5000, the size after comments", "P4\n# a\n# b\n5000\n# c\n5000\n\x01", TooBig, FileFault::TooBig},
        {"PGM of 99999999999 × 1", "P5 99999999999 1 255\n\x01", TooBig, FileFault::TooBig},
        {"PPM of no width", "P6\n# only a comment\n", Damaged, FileFault::Damaged},
        {"PPM of a width of 0", "P6 0 5 255\n", Damaged, FileFault::Damaged},
        {"PAM, which Qt does not read", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nENDHDR\n\x01", Unknown, FileFault::Unknown},
    });
}

} // namespace
