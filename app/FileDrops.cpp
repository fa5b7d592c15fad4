#include "FileDrops.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return QDir::cleanPath(url.toLocalFile());
    return {};
}

FileDrops::FileDrops(QObject* parent, std::function<void(const QString&)> open)
    : QObject(parent)
    , open_(std::move(open))
{ }

bool FileDrops::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const QString path = DroppedFile(drag->mimeData());
    if (path.isEmpty())
        return false;
    if (!(drag->possibleActions() & Qt::CopyAction)) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path] { open_(path); });
    return true;
}
