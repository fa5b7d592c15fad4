#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QImage>

// The picture in bytes, non-premultiplied ARGB32, decoded only when its
// format is one of ours and our own reading of its header bounds what the
// decoder may allocate: no input of at most 64 MiB costs more than some
// 256 MB, whatever QT_IMAGEIO_MAXALLOC says.
FileResult Decode(const QByteArray& bytes, QImage* picture);
