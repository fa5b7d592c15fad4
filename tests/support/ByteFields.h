#pragma once

// The fields that picture files are written in, one value at a time.
#include <QByteArray>
#include <QtEndian>
#include <vector>

// A value's bytes as they lie in memory, already put in the file's order.
template <typename T>
QByteArray Raw(T v)
{
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
}

inline QByteArray Le16(quint16 v) { return Raw(qToLittleEndian(v)); }
inline QByteArray Le32(quint32 v) { return Raw(qToLittleEndian(v)); }
inline QByteArray Be16(quint16 v) { return Raw(qToBigEndian(v)); }
inline QByteArray Be32(quint32 v) { return Raw(qToBigEndian(v)); }

// The CRC-32 that closes every PNG chunk.
inline quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char ch : bytes) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// A PNG chunk, its length and checksum made right.
inline QByteArray Chunk(const char* type, const QByteArray& data)
{
    const QByteArray body = type + data;
    return Be32(quint32(data.size())) + body + Be32(Crc32(body));
}

// A zlib stream, as PNG keeps its pixels (qCompress puts the size first).
inline QByteArray Zlib(const QByteArray& raw, int level) { return qCompress(raw, level).mid(4); }

// An Apple icon's element: its type, its length (its own 8 bytes counted), its data.
inline QByteArray IcnsElement(const char* type, const QByteArray& data)
{
    return QByteArray(type, 4) + Be32(quint32(8 + data.size())) + data;
}

// An Apple icon of these elements, its length made right.
inline QByteArray Icns(const std::vector<QByteArray>& elements)
{
    QByteArray body;
    for (const QByteArray& element : elements)
        body += element;
    return "icns" + Be32(quint32(8 + body.size())) + body;
}
