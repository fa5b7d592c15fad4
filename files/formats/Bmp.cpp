#include "Bmp.h"

#include "Dib.h"

bool IsBmp(const QByteArray& b) { return b.startsWith("BM"); }

Plan LookAtBmp(const QByteArray& b)
{
    if (b.size() < 14 + 4)
        return Refuse(FileFault::Damaged);
    DibPlace place;
    place.at = 14;
    place.end = b.size();
    // Signed, as Qt reads it: a negative offset is one inside the headers.
    place.pixelsAt = static_cast<qint32>(Le32(b, 10));
    const DibHeader header = LookAtDib(b, place);
    if (header.fault != FileFault::None)
        return Refuse(header.fault);
    Plan plan;
    plan.size = header.size;
    plan.decode = [b, place](QImage* picture) { return DecodeDib(b, place, picture); };
    return plan;
}
