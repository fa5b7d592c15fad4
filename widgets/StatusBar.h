#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class FrameUpdates;

// A bar of text panels along the bottom of the window. The program sets
// each panel's width (in twips) and text; nothing else ever covers them.
class StatusBar : public QWidget {
public:
    struct Panel {
        double Width = 1440; // twips
        QString Text;
    };

    explicit StatusBar(QWidget* parent);

    int Count() const { return static_cast<int>(panels_.size()); }
    void AddPanel()
    {
        panels_.emplace_back();
        update();
    }
    // Panels count from 1.
    const Panel& Panels(int index) const { return panels_.at(static_cast<std::size_t>(index - 1)); }
    void SetWidth(int index, double twips);
    void SetText(int index, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The sunken box of a panel, in the bar's pixels.
    QRect Box(int index) const;
    struct Word {
        QImage image;
        double advance;
    };
    void DrawWords(QPainter& painter, QPointF topLeft, const QString& text);
    Word DrawnWord(const QString& word) const;
    QHash<QString, Word> words_;
    std::vector<Panel> panels_;
    FrameUpdates* frames_; // a panel's new text, painted at most once a frame
};

// The cell under the pointer as the third panel shows it: "X: 07       Y: 31".
// Each value keeps only its last two characters once a "0" is put before it.
QString CellText(std::int16_t CellX, std::int16_t CellY);
