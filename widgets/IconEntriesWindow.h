#pragma once

#include <QAccessible>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

// "Imágenes del icono": the entries of the icon file the drawing came from,
// in the file's order, one a row: a picture at its real size (scaled down
// past Thumbnail) over a checker that shows its extent, then its size and
// depth, the one in the drawing in bold and marked. Entries that cannot come
// into the grid are listed greyed, with why. Up, Down, Home and End move
// over the rest; Enter or a double click asks for the chosen entry and
// closes the window; Escape closes it and asks for nothing. A screen reader
// has it as a list of its entries, and hears each as the keys reach it.
//
// The rows are drawn once into a picture of the whole window, and a paint
// copies from it: opened again, the window costs little more than a copy.
class IconEntriesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Thumbnail = 64;

    struct Entry {
        QImage picture; // none where it cannot be decoded
        QSize size;
        int bits = 0;
        QString refused; // empty when the entry can be opened into the grid
    };

    explicit IconEntriesWindow(QWidget* parent);
    ~IconEntriesWindow() override;

    // The list anew, the current entry marked and chosen (-1 for none).
    void SetEntries(const std::vector<Entry>& entries, int current);
    // The current entry marked again and chosen, the list otherwise as it was.
    void SetCurrent(int current);

    int Count() const { return int(entries_.size()); }
    // The row the keys stand on, -1 for none.
    int Chosen() const { return chosen_; }
    // A row as it reads: "16 × 16, 32 bits", and why not, or that it is the one in the grid.
    QString Text(int row) const { return Describe(entries_.at(std::size_t(row)), row == current_); }
    bool Opens(int row) const { return entries_.at(std::size_t(row)).refused.isEmpty(); }
    // Where the row stands in the window, and its picture as shown.
    QRect RowRect(int row) const;
    QRect PictureRect(int row) const;
    const QImage& Shown() const { return shown_; }

    // A row as a screen reader has it: an item of the list the window is.
    QAccessibleInterface* AccessibleRow(int row) const;

    static QString Describe(const Entry& entry, bool current);
    // "16 × 16, 32 bits".
    static QString SizeOf(const Entry& entry);

signals:
    void EntryChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Choose(int row);
    void Open(int row);
    // The next row that opens from row in direction step (±1), or row itself.
    int Step(int row, int step) const;
    int RowAt(const QPoint& at) const;
    QString SecondLine(int row) const;
    void Layout();
    void Compose();
    void ComposeRow(int row);
    void ForgetAccessibleRows();

    std::vector<Entry> entries_;
    std::vector<int> tops_; // each row's top, and the bottom of the last
    int current_ = -1;
    int chosen_ = -1;
    int textWidth_ = 0;
    QImage shown_;
    mutable std::vector<QAccessible::Id> accessibleRows_; // made when first asked for
};
