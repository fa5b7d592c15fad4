/*
 * Shows the images of an icon as a list that is drawn once into shown_ and copied from there on
 * each paint. SetEntries stores the entries, then Layout measures the rows, Compose draws them and
 * Choose highlights one; that order matters, as drawing reads the row tops and the window size
 * Layout has set. Keys and mouse go through Step or RowAt to a row, then to Choose, which redraws
 * just the two rows concerned, or to Open, which closes the window and emits EntryChosen. The
 * accessibility classes hold no data of their own: they ask the window by row number, and their
 * registered ids are dropped when the entries are replaced.
 */
#include "IconEntriesWindow.h"

#include "PictureBox.h"
#include "Transparency.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

namespace {

constexpr int Pad = 3; // around each row and between its parts

// To a screen reader the window is a list, each entry an item named as its
// row reads, the chosen one selected and focused, those that cannot be
// opened unavailable.
class EntryAccessible : public QAccessibleInterface {
public:
    EntryAccessible(IconEntriesWindow* window, int row)
        : window_(window)
        , row_(row)
    { }
    // False once the window is gone (the QPointer is then null) or the list has become shorter
    // than this row; text, rect and state test it before asking the window about the row.
    bool isValid() const override { return window_ && row_ < window_->Count(); }
    // No QObject stands behind a row, so its interface can't be found through one: AccessibleRow
    // registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? window_->Text(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        return isValid() ? QRect(window_->mapToGlobal(window_->RowRect(row_).topLeft()), window_->RowRect(row_).size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = state.focusable = window_->Opens(row_);
        state.disabled = !window_->Opens(row_);
        // Focus here is the chosen row, not a widget's focus, as the rows are only painted.
        state.selected = state.focused = row_ == window_->Chosen();
        return state;
    }

private:
    QPointer<IconEntriesWindow> window_;
    int row_;
};

class EntriesAccessible : public QAccessibleWidget {
public:
    explicit EntriesAccessible(IconEntriesWindow* window)
        : QAccessibleWidget(window, QAccessible::List)
    { }
    int childCount() const override { return Window()->Count(); }
    QAccessibleInterface* child(int index) const override { return Window()->AccessibleRow(index); }
    // Comparing pointers works because AccessibleRow hands out the same registered interface for a
    // row each time; rows not asked for before are registered on the way.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (Window()->AccessibleRow(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override { return Window()->AccessibleRow(Window()->Chosen()); }

private:
    IconEntriesWindow* Window() const { return static_cast<IconEntriesWindow*>(widget()); }
};

// Qt tries its factories with a class name as key. Null for any other object or key leaves the
// answer to the other factories.
QAccessibleInterface* AccessibleOfEntries(const QString& key, QObject* object)
{
    if (auto* window = qobject_cast<IconEntriesWindow*>(object); window && key == QLatin1String("IconEntriesWindow"))
        return new EntriesAccessible(window);
    return nullptr;
}

// The picture at its real size, scaled down (keeping its shape) only when larger.
QImage Fitted(const QImage& picture)
{
    constexpr int side = IconEntriesWindow::Thumbnail;
    if (picture.width() <= side && picture.height() <= side)
        return picture.convertToFormat(QImage::Format_ARGB32);
    // The longer side becomes 64: a picture of 256 × 128 ends as 64 × 32. Both returns give
    // ARGB32, so the drawing code meets a single format.
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

IconEntriesWindow::IconEntriesWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    // Before anything asks for the window's accessible interface.
    static const bool installed = (QAccessible::installFactory(AccessibleOfEntries), true);
    (void)installed;
    setWindowTitle(QStringLiteral("Imágenes del icono"));
    setAccessibleName(QStringLiteral("Imágenes del icono"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // Qt no longer clears the background before a paint, so shown_ has to cover the whole window
    // with opaque pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // It takes the keyboard as a window, with no focus of a widget inside to
    // move: the keys come to it all the same, and opening it costs less.
}

IconEntriesWindow::~IconEntriesWindow() { ForgetAccessibleRows(); }

QAccessibleInterface* IconEntriesWindow::AccessibleRow(int row) const
{
    if (row < 0 || row >= Count())
        return nullptr;
    // The ids are empty at first and after ForgetAccessibleRows; here they get one slot a row, 0
    // standing for an interface not made yet.
    if (accessibleRows_.size() != entries_.size())
        accessibleRows_.resize(entries_.size(), 0);
    QAccessible::Id& id = accessibleRows_[std::size_t(row)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new EntryAccessible(const_cast<IconEntriesWindow*>(this), row));
    return QAccessible::accessibleInterface(id);
}

// The interfaces are held by Qt's accessibility cache rather than by the window, so clearing the
// ids without deleting by them would leave the interfaces registered.
void IconEntriesWindow::ForgetAccessibleRows()
{
    for (const QAccessible::Id id : accessibleRows_)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    accessibleRows_.clear();
}

QString IconEntriesWindow::SizeOf(const Entry& entry)
{
    return QStringLiteral("%1 × %2, %3 %4")
        .arg(entry.size.width())
        .arg(entry.size.height())
        .arg(entry.bits)
        .arg(entry.bits == 1 ? QStringLiteral("bit") : QStringLiteral("bits"));
}

// Both additions can apply to one entry, unlike in SecondLine, where the refusal takes the place
// of the mark.
QString IconEntriesWindow::Describe(const Entry& entry, bool current)
{
    QString text = SizeOf(entry);
    if (!entry.refused.isEmpty())
        text += QStringLiteral(", ") + entry.refused;
    if (current)
        text += QStringLiteral(" (en la rejilla)");
    return text;
}

void IconEntriesWindow::SetEntries(const std::vector<Entry>& entries, int current)
{
    ForgetAccessibleRows();
    entries_ = entries;
    for (Entry& entry : entries_)
        entry.picture = entry.picture.isNull() ? QImage() : Fitted(entry.picture);
    current_ = current;
    // Neither a row nor the -1 for none, so the Choose below never takes its early return, even
    // when it lands on the same number as in the old list.
    chosen_ = -2;
    Layout();
    Compose();
    Choose(current >= 0 && current < Count() && Opens(current) ? current : Step(-1, 1));
}

void IconEntriesWindow::SetCurrent(int current)
{
    // The mark can give a row a second line and take it from another, which moves the tops of the
    // rows below; hence a new layout and not just two rows redrawn. The choice is set again even
    // when the entry is the same.
    if (current != current_) {
        current_ = current;
        Layout();
        Compose();
    }
    // The keys start from the entry in the drawing, else the first that opens.
    Choose(current >= 0 && current < Count() && Opens(current) ? current : Step(-1, 1));
}

QString IconEntriesWindow::SecondLine(int row) const
{
    const Entry& entry = entries_[std::size_t(row)];
    return !entry.refused.isEmpty() ? entry.refused : row == current_ ? QStringLiteral("(en la rejilla)") : QString();
}

void IconEntriesWindow::Layout()
{
    // Each row as tall as its picture or its lines of text, as wide as its longest line.
    QFont bold = font();
    // Measured in bold, the wider face, so that the width fits whichever row is current.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int line = metrics.height();
    // Room for the window's title too, beside a window manager's icon and
    // buttons, which would otherwise cut it short.
    textWidth_ = std::max(metrics.horizontalAdvance(QStringLiteral("(en la rejilla)")),
                          metrics.horizontalAdvance(windowTitle()) + Thumbnail);
    // One more top than there are rows: RowRect takes a row's height from the next top, and the
    // last row needs one too.
    tops_.assign(1, 0);
    for (int row = 0; row < Count(); ++row) {
        const Entry& entry = entries_[std::size_t(row)];
        const int lines = SecondLine(row).isEmpty() ? 1 : 2;
        // With text lines of 16 pixels, a 16 × 16 picture with one line gives 16 + 6 = 22; with a
        // second line, 32 + 6 = 38.
        tops_.push_back(tops_.back() + std::max(entry.picture.height(), lines * line) + 2 * Pad);
        textWidth_ = std::max({textWidth_, metrics.horizontalAdvance(SizeOf(entry)), metrics.horizontalAdvance(entry.refused)});
    }
    // The minimum of two lines keeps an empty list from giving a window of no height.
    setFixedSize(Pad + Thumbnail + Pad + textWidth_ + Pad, std::max(tops_.back(), 2 * line + 2 * Pad));
}

QRect IconEntriesWindow::RowRect(int row) const
{
    return QRect(0, tops_[std::size_t(row)], width(), tops_[std::size_t(row) + 1] - tops_[std::size_t(row)]);
}

QRect IconEntriesWindow::PictureRect(int row) const
{
    const QImage& picture = entries_[std::size_t(row)].picture;
    const QRect r = RowRect(row);
    // Centred in the thumbnail column and in the row: a 16 × 16 picture starts at x = 3 + (64 -
    // 16) / 2 = 27.
    return QRect(Pad + (Thumbnail - picture.width()) / 2, r.top() + (r.height() - picture.height()) / 2, picture.width(),
                 picture.height());
}

// The search begins one step past row, so -1 with step 1 tries row 0 first. Refused rows are
// skipped. The step must not be 0, which would test the same row again and again.
int IconEntriesWindow::Step(int row, int step) const
{
    for (int next = row + step; next >= 0 && next < Count(); next += step)
        if (Opens(next))
            return next;
    return row;
}

int IconEntriesWindow::RowAt(const QPoint& at) const
{
    for (int row = 0; row < Count(); ++row)
        if (RowRect(row).contains(at))
            return row;
    return -1;
}

void IconEntriesWindow::Compose()
{
    shown_ = QImage(size(), QImage::Format_RGB32);
    // Filled first because the rows may end above the window's bottom, when its minimum height is
    // the larger.
    shown_.fill(palette().color(QPalette::Base));
    for (int row = 0; row < Count(); ++row)
        ComposeRow(row);
    update();
}

void IconEntriesWindow::ComposeRow(int row)
{
    const Entry& entry = entries_[std::size_t(row)];
    const bool chosen = row == chosen_, opens = entry.refused.isEmpty();
    const QRect r = RowRect(row);
    QPainter painter(&shown_);
    const QPalette& pal = palette();
    // The row's whole ground is painted again, which wipes an earlier highlight and text; Choose
    // relies on this to redraw a row alone.
    painter.fillRect(r, pal.color(chosen ? QPalette::Highlight : QPalette::Base));
    const QRect at = PictureRect(row);
    if (!entry.picture.isNull()) {
        QImage picture(at.size(), QImage::Format_RGB32);
        ComposeOverChecker(entry.picture, picture, picture.rect(), PictureBox::Checker);
        // Picture and checker are already one opaque image here, so a refused entry fades as a
        // whole into the row's ground.
        painter.setOpacity(opens ? 1.0 : 0.4);
        painter.drawImage(at.topLeft(), picture);
        painter.setOpacity(1.0);
    }
    QFont font = this->font();
    font.setBold(row == current_);
    painter.setFont(font);
    painter.setPen(pal.color(!opens ? QPalette::PlaceholderText : chosen ? QPalette::HighlightedText : QPalette::Text));
    const QString size = SizeOf(entry);
    const QString second = SecondLine(row);
    const QRect text(Pad + Thumbnail + Pad, r.top() + Pad, textWidth_, r.height() - 2 * Pad);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, second.isEmpty() ? size : size + QLatin1Char('\n') + second);
}

void IconEntriesWindow::Choose(int row)
{
    if (row == chosen_)
        return;
    const int was = chosen_;
    // Set before the rows are drawn and the events sent, as ComposeRow and the accessible state
    // both read it.
    chosen_ = row;
    // The old choice may be -2 or -1, so both numbers are checked before a row is drawn.
    for (const int r : {was, row})
        if (r >= 0 && r < Count() && !shown_.isNull()) {
            ComposeRow(r);
            update(RowRect(r));
        }
    // A screen reader hears the entry the keys stand on.
    if (QAccessibleInterface* item = AccessibleRow(row); item && QAccessible::isActive()) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        QAccessibleEvent selection(item, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
    }
}

void IconEntriesWindow::Open(int row)
{
    if (row < 0 || row >= Count() || !Opens(row))
        return;
    // Hidden first, so that the window is already out of the way when a directly connected
    // receiver runs. The row was passed by value and stays good even if that receiver sets new
    // entries.
    close();
    emit EntryChosen(row);
}

// Closed, the window is only hidden: a closed top-level window loses its
// native window and backing store, which the next open would make again.
void IconEntriesWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

void IconEntriesWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), shown_, event->rect());
}

void IconEntriesWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: Choose(Step(chosen_, -1)); break;
    case Qt::Key_Down: Choose(Step(chosen_, 1)); break;
    case Qt::Key_Home: Choose(Step(-1, 1)); break;
    case Qt::Key_End: Choose(Step(Count(), -1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: Open(chosen_); break;
    case Qt::Key_Escape: close(); break;
    // Returns without accepting, so that QWidget decides what becomes of a key the list has no use
    // for.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void IconEntriesWindow::mousePressEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint());
    // A press on a refused row, or below the last one, leaves the choice where it was.
    if (row >= 0 && Opens(row))
        Choose(row);
}

// Open turns away the -1 of a click outside the rows, and refused entries too.
void IconEntriesWindow::mouseDoubleClickEvent(QMouseEvent* event) { Open(RowAt(event->position().toPoint())); }
