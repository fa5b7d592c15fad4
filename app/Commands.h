#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class frmMain;

// What a command does while a mouse button is held on the grid.
enum class DuringStroke {
    Waits, // nothing: it would change the image, the tool or the clip under the stroke, or open a dialog
    Acts,
};

// One key command of the window: its keys, its name and what it does in
// Spanish (as the keys sheet and the manual page say it), and its handler.
struct Command {
    std::vector<QKeyCombination> keys;
    QString name;
    QString does;
    std::function<void(frmMain&)> run;
    DuringStroke stroke = DuringStroke::Waits;
    bool repeats = false;    // a key held down acts again at each repeat
    bool inIconMenu = false; // also an item of the real-size icon's context menu
    // For a command that turns something on and off: whether it is on, which its item shows.
    std::function<bool(const frmMain&)> checked = nullptr;
};

// Every key the window answers beyond the design's access keys, in the order
// the keys sheet, the manual page and the README list them. The window's
// shortcuts are made from it and from nothing else.
const std::vector<Command>& WindowCommands();

// The row whose keys hold key, or none.
const Command* CommandOfKey(QKeyCombination key);

// A key the text box keeps while it has the focus: what it types (letters,
// digits, Shift and a letter, the keypad) and its own editing keys (undo,
// redo, copy, cut, paste).
bool TextBoxKeepsKey(QKeyCombination key);

// A key as the keys sheet and the manual page write it ("Ctrl+Mayús+Z"),
// and as the README writes it ("Ctrl+Shift+Z").
QString KeyText(const QKeySequence& keys);
QString PortableKeyText(const QKeySequence& keys);
