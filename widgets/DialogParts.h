#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;

// The button that accepts, the default one, and "Cancelar", wired to the
// dialog's accept and reject; the first is given back in accepting.
QDialogButtonBox* AcceptAndCancel(QDialog* dialog, const QString& caption, QPushButton** accepting);

// The line under a dialog's fields that says why one was refused, hidden
// until it does.
QLabel* ProblemLine();
