#include "PictureCheck.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartPictureCheck();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const char* broken = CheckPicture(data, size)) {
        std::fprintf(stderr, "OpenPictureData %s\n", broken);
        __builtin_trap();
    }
    return 0;
}
