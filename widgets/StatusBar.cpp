#include "StatusBar.h"

#include "FrameUpdates.h"
#include "PictureBox.h"
#include "Twips.h"

#include <QPaintEvent>
#include <QPainter>

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent)
    , panels_(1)
    , frames_(new FrameUpdates(this))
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
    // Only this panel's box: a new cell under the pointer repaints nothing else.
    frames_->Add(Box(index).adjusted(0, 0, 1, 1));
}

QRect StatusBar::Box(int index) const
{
    double left = 0;
    for (int i = 1; i < index; ++i)
        left += panels_[static_cast<std::size_t>(i - 1)].Width;
    const int x = RoundHalfEven(left / TwipsPerPixel);
    const int right = RoundHalfEven((left + panels_[static_cast<std::size_t>(index - 1)].Width) / TwipsPerPixel) - 1;
    return QRect(QPoint(x, 2), QPoint(right - 2, height() - 1));
}

void StatusBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(event->rect(), pal.color(QPalette::Window));
    const QFontMetrics metrics(font());
    for (int i = 1; i <= Count(); ++i) {
        // A sunken box two pixels apart from the next; one running past the end is cut off.
        const QRect box = Box(i);
        if (box.width() < 1 || !box.adjusted(0, 0, 1, 1).intersects(event->rect()))
            continue;
        DrawEdge(painter, box, pal.color(QPalette::Dark), pal.color(QPalette::Light));
        const QRect text = box.adjusted(3, 0, -2, 0);
        painter.setClipRect(text);
        painter.setPen(pal.color(QPalette::WindowText));
        const int top = text.top() + (text.height() - metrics.height()) / 2; // on a whole pixel
        DrawWords(painter, QPointF(text.left(), top), panels_[i - 1].Text);
        painter.setClipping(false);
    }
}

void StatusBar::DrawWords(QPainter& painter, QPointF at, const QString& text)
{
    // The panels show few different words (the cell values inside the grid
    // are 00 to 31), so each is drawn once on the panel's ground and kept: a
    // new cell under the pointer then costs two small copies, not text drawing.
    if (words_.size() > 512)
        words_.clear();
    const QFontMetricsF metrics(font());
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const QStringView word : QStringView(text).split(QLatin1Char(' '))) {
        if (!word.isEmpty()) {
            const QString key = word.toString();
            auto found = words_.find(key);
            if (found == words_.end())
                found = words_.insert(key, DrawnWord(key));
            painter.drawImage(at, found->image);
            at.rx() += found->advance;
        }
        at.rx() += space;
    }
}

StatusBar::Word StatusBar::DrawnWord(const QString& word) const
{
    const QFontMetricsF metrics(font());
    const double ratio = devicePixelRatioF();
    // Wide enough for any overhang past the advance, as in italics.
    const QSizeF size(std::max(metrics.horizontalAdvance(word), metrics.boundingRect(word).right()) + 2, metrics.height());
    QImage image((size * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QPointF(0, metrics.ascent()), word);
    p.end();
    return {image, metrics.horizontalAdvance(word)};
}

void StatusBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        words_.clear();
    QWidget::changeEvent(event);
}

QString CellText(std::int16_t CellX, std::int16_t CellY)
{
    auto twoCharacters = [](std::int16_t v) { return (QStringLiteral("0") + QString::number(v)).right(2); };
    return QStringLiteral("X: ") + twoCharacters(CellX) + QStringLiteral("       Y: ") + twoCharacters(CellY);
}
