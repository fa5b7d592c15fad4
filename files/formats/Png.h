#pragma once

#include "Format.h"

#include <QByteArrayView>

// The eight bytes a PNG file starts with, wherever it lies.
inline constexpr QByteArrayView PngSignature("\x89PNG\r\n\x1a\n", 8);

// Whether the bytes in [at, at + length) start as a PNG file does.
bool StartsAsPng(const QByteArray& bytes, qint64 at, qint64 length);

// What the header of the PNG in [at, at + length) says: its size, where it
// is a size, and its bits a pixel, each sample's depth times the samples.
// Damaged for no header, TooBig for a size past the loader's cap.
struct PngHeader {
    QSize size;
    int bits = 0;
    FileFault fault = FileFault::Damaged;
};
PngHeader ReadPngHeader(const QByteArray& bytes, qint64 at, qint64 length);

bool IsPng(const QByteArray& bytes);
// The size from the header, and the file to read without its text chunks.
Plan LookAtPng(const QByteArray& bytes);
// The parts of the PNG in [at, at + bytes) that carry pixels (an icon's
// PNG entry is one too).
std::vector<Range> PngWithoutMetadata(const QByteArray& bytes, qint64 at, qint64 length);
