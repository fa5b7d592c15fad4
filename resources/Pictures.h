#pragma once

#include <QImage>

// A picture of resources/ by its file name without ".xpm" ("tool_pencil"),
// compiled in; a null image for a name that is not there.
QImage Picture(const char* name);
