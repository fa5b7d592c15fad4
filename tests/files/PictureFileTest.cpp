#include "PictureFile.h"

#include <gtest/gtest.h>
