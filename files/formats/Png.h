#pragma once

#include "Format.h"

bool IsPng(const QByteArray& bytes);
// The size from the header, and the file to read without its text chunks.
Plan LookAtPng(const QByteArray& bytes);
// The parts of the PNG in [at, at + bytes) that carry pixels (an icon's
// PNG entry is one too).
std::vector<Range> PngWithoutMetadata(const QByteArray& bytes, qint64 at, qint64 length);
