#pragma once

#include <QMainWindow>

// What the editor's window would be were every control a stock one: the
// menu bar, the frames, labels, text box and push buttons with the design's
// captions, plain filled widgets where the picture boxes stand, and a
// status bar of three panels, each at the design's rectangle. The floor of
// the editor's start-up: what it adds to it is its own.
class StockWindow : public QMainWindow {
public:
    StockWindow();
};
