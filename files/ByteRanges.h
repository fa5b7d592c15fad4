#pragma once

#include <QByteArray>
#include <QIODevice>
#include <vector>

// Part of the bytes: where it starts, how long it is.
struct Range {
    qint64 at;
    qint64 length;
};

// The parts of bytes that a plan keeps, read where they lie, one after the
// other, as one file: a file without what it is better off without, costing
// no copy. The bytes must outlive the device.
class ByteRanges : public QIODevice {
public:
    ByteRanges(const QByteArray& bytes, const std::vector<Range>& parts);
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }

protected:
    qint64 readData(char* data, qint64 most) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& bytes_;
    std::vector<Range> parts_;
    std::vector<qint64> starts_;
    qint64 size_ = 0;
};
