#pragma once

#include "Surface.h"

#include <QImage>
#include <QSize>

// The clip as an image other programs can read, and an image from them as
// the clip. Neither touches the desktop clipboard itself: the window hands
// the image to QClipboard and takes it back from there.

// The clip's width × height pixels from the clip box's top-left, cut to the
// box's own size, as the box keeps them (with their alpha, in a box that
// keeps it); a null image when the size is empty or negative.
QImage ClipToImage(const Surface& picCap, int width, int height);

// The picture's top-left part, at most side × side (the drawing's side) and
// the clip box's size, written into the clip box from (0, 0). The rest of the box turns its back colour, as after
// a copy, so that the box always shows exactly what a paste will stamp.
// A box that keeps alpha keeps the picture's straight colour and alpha (its
// fully transparent pixels in the box's back colour); in another, pixels
// that are not opaque are laid over the back colour. Answers the clip's
// size; a null or empty picture changes nothing and answers an empty size.
QSize ImageToClip(const QImage& picture, Surface& picCap, int side);
