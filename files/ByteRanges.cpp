#include "ByteRanges.h"

#include <algorithm>

ByteRanges::ByteRanges(const QByteArray& bytes, const std::vector<Range>& parts)
    : bytes_(bytes)
    , parts_(parts)
{
    for (const Range& part : parts_) {
        starts_.push_back(size_);
        size_ += part.length;
    }
}

qint64 ByteRanges::readData(char* data, qint64 most)
{
    qint64 at = pos(), done = 0;
    // The last part starting at or before the position.
    std::size_t i = std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin();
    while (i > 0 && i <= parts_.size() && done < most && at < size_) {
        const Range& part = parts_[i - 1];
        const qint64 into = at - starts_[i - 1];
        const qint64 n = std::min(part.length - into, most - done);
        std::copy_n(bytes_.constData() + part.at + into, n, data + done);
        done += n;
        at += n;
        ++i;
    }
    return done;
}
