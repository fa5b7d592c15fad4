#pragma once

#include <cstddef>
#include <cstdint>

// What the fuzz target and the replay both run: the picture loader on one
// input, with each of its promises checked.

// Once per process, before any check.
void StartPictureCheck();
// Null when the loader kept its promises, else the one it broke.
const char* CheckPicture(const std::uint8_t* data, std::size_t size);
