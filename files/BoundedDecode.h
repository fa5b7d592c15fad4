#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QImage>

// The picture in bytes, non-premultiplied ARGB32, decoded only when its
// format is one of ours and our own reading of its header bounds what the
// decoder may allocate: no input of at most 64 MiB costs more than some
// 256 MB, whatever QT_IMAGEIO_MAXALLOC says.
FileResult Decode(const QByteArray& bytes, QImage* picture);

struct Plan;
// The picture as a format's own reading of the header planned it (Format.h),
// by our own code where the plan has its own, else by Qt's reader of the
// format named, or of the plan's, restricted to the parts the plan keeps.
FileResult DecodePlanned(const QByteArray& bytes, const Plan& plan, const char* format, QImage* picture);

// The size the header of the picture in bytes claims, by the reader of its
// format alone, without decoding; empty for none.
QSize ClaimedSize(const QByteArray& bytes);
