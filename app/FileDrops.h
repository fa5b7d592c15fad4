#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;

// Files dragged from a file manager onto the widgets it watches: it takes
// the first local file as a copy, never a move (which would let the file
// manager delete it), and hands its path on once the drop is over, so that
// a message does not hold up the file manager. Anything else dragged, a web
// address or text, it leaves to the widget (the text box takes text).
class FileDrops : public QObject {
public:
    FileDrops(QObject* parent, std::function<void(const QString&)> open);
    void Watch(QObject* target) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};

// The first local file among the dragged addresses; empty when none is.
QString DroppedFile(const QMimeData* data);
