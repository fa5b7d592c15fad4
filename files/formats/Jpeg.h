#pragma once

#include "Format.h"

bool IsJpeg(const QByteArray& bytes);
// A bound on the scans, and the file to read without its metadata.
Plan LookAtJpeg(const QByteArray& bytes);
