#include "IconEntriesWindow.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The picture at its real size in a square of the thumbnail's side, scaled
// down (keeping its shape) only when it is larger.
QIcon ThumbnailOf(const QImage& picture)
{
    constexpr int side = IconEntriesWindow::Thumbnail;
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (!picture.isNull()) {
        const QImage shown = picture.width() > side || picture.height() > side
            ? picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture;
        QPainter(&square).drawImage((side - shown.width()) / 2, (side - shown.height()) / 2, shown);
    }
    return QIcon(QPixmap::fromImage(square));
}

} // namespace

IconEntriesWindow::IconEntriesWindow(QWidget* parent)
    : QDialog(parent)
    , list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Imágenes del icono"));
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);
    list_->setAccessibleName(QStringLiteral("Imágenes del icono"));
    list_->setIconSize(QSize(Thumbnail, Thumbnail));
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    list_->installEventFilter(this);
    // Enter, Return and a double click alike.
    connect(list_, &QListWidget::activated, this, [this](const QModelIndex& index) { Open(index.row()); });
}

QString IconEntriesWindow::Describe(const Entry& entry, bool current)
{
    QString text = QStringLiteral("%1 × %2, %3 bits").arg(entry.size.width()).arg(entry.size.height()).arg(entry.bits);
    if (!entry.refused.isEmpty())
        text += QStringLiteral(", ") + entry.refused;
    if (current)
        text += QStringLiteral(" (en la rejilla)");
    return text;
}

void IconEntriesWindow::SetEntries(const std::vector<Entry>& entries, int current)
{
    entries_ = entries;
    list_->clear();
    for (const Entry& entry : entries_) {
        auto* item = new QListWidgetItem(ThumbnailOf(entry.picture), QString(), list_);
        if (!entry.refused.isEmpty())
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    current_ = -2;
    SetCurrent(current);
    // As wide as its longest line and as tall as its rows, up to eight of them.
    const int rows = std::clamp(int(entries_.size()), 1, 8);
    list_->setMinimumSize(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 24,
                          rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth());
    adjustSize();
}

void IconEntriesWindow::SetCurrent(int current)
{
    if (current != current_) {
        current_ = current;
        for (int i = 0; i < list_->count(); ++i) {
            QListWidgetItem* item = list_->item(i);
            item->setText(Describe(entries_[std::size_t(i)], i == current));
            QFont font = item->font();
            font.setBold(i == current);
            item->setFont(font);
        }
    }
    // The keys start from the entry in the drawing, else the first that opens.
    const bool opens = current >= 0 && current < list_->count() && entries_[std::size_t(current)].refused.isEmpty();
    list_->setCurrentRow(opens ? current : Openable(false));
}

int IconEntriesWindow::Openable(bool last) const
{
    const int n = int(entries_.size());
    for (int i = 0; i < n; ++i) {
        const int row = last ? n - 1 - i : i;
        if (entries_[std::size_t(row)].refused.isEmpty())
            return row;
    }
    return -1;
}

bool IconEntriesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Home and End go to the first and last entries that can be chosen, over greyed ones.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Home || key == Qt::Key_End) && Openable(key == Qt::Key_End) >= 0) {
            list_->setCurrentRow(Openable(key == Qt::Key_End));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void IconEntriesWindow::Open(int row)
{
    if (row < 0 || row >= int(entries_.size()) || !entries_[std::size_t(row)].refused.isEmpty())
        return;
    close();
    emit EntryChosen(row);
}
