#pragma once

#include <QMainWindow>

// The least a window like the editor's can be: a menu bar, a status bar and
// one widget the size of the grid, in a window the size of the editor's.
class BareWindow : public QMainWindow {
public:
    BareWindow();
};
