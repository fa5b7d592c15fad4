// JPEG: the number of scans, each a pass over the whole picture.
#include "Jpeg.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsJpeg, LookAtJpeg};

QByteArray WithScans(const QByteArray& jpeg, int scans)
{
    QByteArray b = jpeg.left(jpeg.size() - 2);
    for (int i = 0; i < scans; ++i)
        b += QByteArray("\xff\xda\0\x08\1\1\0\0\x3f\0", 10);
    return b + "\xff\xd9";
}

TEST(Jpeg, RefusesCraftedHeaders)
{
    const QByteArray jpeg = Encoded(ImageOf(Solid(16, 'r')), "jpeg", 90);
    Checks.ExpectRefused({
        {"JPEG of 120 scans", WithScans(jpeg, 120), Damaged, FileFault::Damaged},
        {"JPEG without its start marker", jpeg.mid(2), Unknown, FileFault::Unknown},
    });
}

} // namespace
