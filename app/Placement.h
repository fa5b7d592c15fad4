#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the window's outer frame goes to stand in the middle of the screen,
// worked out in twips as single-precision values and rounded half to even.
// Unclamped: a window larger than the screen hangs over each edge by half
// its excess.
QPoint CentredPosition(const QRect& screen, const QSize& frame);
