#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

class QListWidget;

// "Imágenes del icono": the entries of the icon file the drawing came from,
// in the file's order, each as a picture at its real size (scaled down past
// Thumbnail) and its size and depth, the one in the drawing marked. Entries
// that cannot come into the grid are listed greyed, with why. Up, Down,
// Home and End move; Enter or a double click asks for the chosen entry and
// closes the window; Escape closes it and asks for nothing.
class IconEntriesWindow : public QDialog {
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

    // The list anew, the current entry marked and chosen (-1 for none).
    void SetEntries(const std::vector<Entry>& entries, int current);
    // The current entry marked again, the list otherwise as it was.
    void SetCurrent(int current);
    QListWidget* List() const { return list_; }

    // How an entry reads in the list: "16 × 16, 32 bits", and why not.
    static QString Describe(const Entry& entry, bool current);

signals:
    void EntryChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(int row);
    // The first (or last) entry that can be chosen, or -1.
    int Openable(bool last) const;

    QListWidget* list_;
    std::vector<Entry> entries_;
    int current_ = -1;
};
