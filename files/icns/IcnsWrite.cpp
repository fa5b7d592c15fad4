#include "IconExport.h"

#include <QtEndian>
#include <algorithm>

namespace {

// An element's header, or the file's: its type and its length, its own 8 bytes counted.
QByteArray Header(const QByteArray& type, qint64 length)
{
    char at[4];
    qToBigEndian(quint32(length), at);
    return type + QByteArray(at, 4);
}

bool OfItsType(const IcnsImage& i)
{
    const auto type
        = std::find_if(IcnsPngTypes.begin(), IcnsPngTypes.end(), [&i](const IcnsType& t) { return i.type == t.type; });
    return type != IcnsPngTypes.end() && i.image.size() == QSize(type->side, type->side);
}

} // namespace

QByteArray IcnsBytes(const std::vector<IcnsImage>& images)
{
    // The table of contents repeats each element's header, as iconutil's does.
    QByteArray contents, elements;
    for (auto i = images.begin(); i != images.end(); ++i) {
        const bool twice = std::any_of(images.begin(), i, [&i](const IcnsImage& earlier) { return earlier.type == i->type; });
        if (!OfItsType(*i) || twice)
            return {};
        const QByteArray png = i->png.isEmpty() ? PngBytes(i->image) : i->png;
        if (png.isEmpty())
            return {};
        const QByteArray header = Header(i->type, 8 + png.size());
        contents += header;
        elements += header + png;
    }
    if (images.empty())
        return {};
    const qint64 tocLength = 8 + contents.size(), total = 8 + tocLength + elements.size();
    if (total > qint64(0xFFFFFFFF))
        return {};
    return Header("icns", total) + Header("TOC ", tocLength) + contents + elements;
}
