#include "StatusBar.h"

#include "Twips.h"

#include <QPainter>

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent)
    , panels_(1)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusBar::SetWidth(int index, double twips)
{
    panels_.at(static_cast<std::size_t>(index - 1)).Width = twips;
    update();
}

void StatusBar::SetText(int index, const QString& text)
{
    Panel& panel = panels_.at(static_cast<std::size_t>(index - 1));
    if (panel.Text == text)
        return;
    panel.Text = text;
    update();
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    double left = 0;
    for (const Panel& panel : panels_) {
        const int x = RoundHalfEven(left / TwipsPerPixel);
        left += panel.Width;
        const int right = RoundHalfEven(left / TwipsPerPixel) - 1;
        // A sunken box two pixels apart from the next; one running past the end is cut off.
        const QRect box(QPoint(x, 2), QPoint(right - 2, height() - 1));
        if (box.width() < 1)
            continue;
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(box.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, panel.Text);
    }
}

QString CellText(std::int16_t CellX, std::int16_t CellY)
{
    auto twoCharacters = [](std::int16_t v) { return (QStringLiteral("0") + QString::number(v)).right(2); };
    return QStringLiteral("X: ") + twoCharacters(CellX) + QStringLiteral("       Y: ") + twoCharacters(CellY);
}
