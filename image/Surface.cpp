#include "Surface.h"

#include "Twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// 96 dots per inch, the scale the layout is drawn at, so that a font size in
// points gives the same pixels on every screen and on none.
constexpr int DotsPerMeter96 = 3780;

// The box with both corners included, whichever way round they are given
// (QRect::normalized treats the corners as half-open).
QRect BoxOf(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

} // namespace

Surface::Surface(int widthPixels, int heightPixels, Scale scale, Colour backColor)
    : image_(widthPixels, heightPixels, QImage::Format_RGB32)
    , unit_(scale == Scale::Twips ? TwipsPerPixel : 1)
    , backColor_(backColor)
{
    image_.setDotsPerMeterX(DotsPerMeter96);
    image_.setDotsPerMeterY(DotsPerMeter96);
    image_.fill(ToQRgb(backColor_));
}

int Surface::ToPixel(double v) const
{
    // Far-off coordinates are pinned well outside any surface, which keeps
    // every rectangle and line computation below free of overflow.
    constexpr int Far = 1 << 24;
    return std::clamp(RoundHalfEven(v / unit_), -Far, Far);
}

void Surface::Changed(const QRect& r)
{
    const QRect visible = r.intersected(image_.rect());
    if (visible.isEmpty())
        return;
    if (batchDepth_ > 0)
        pending_ |= visible;
    else if (changed_)
        changed_(visible);
}

Surface::Batch::~Batch()
{
    if (--s_.batchDepth_ == 0 && !s_.pending_.isEmpty()) {
        const QRect r = s_.pending_;
        s_.pending_ = QRect();
        if (s_.changed_)
            s_.changed_(r);
    }
}

void Surface::FillPixels(QRect r, QRgb rgb)
{
    r = r.intersected(image_.rect());
    if (r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, rgb);
    }
}

void Surface::PSet(double x, double y, Colour c)
{
    const int px = ToPixel(x), py = ToPixel(y);
    if (!Inside(px, py))
        return;
    Set(px, py, ToQRgb(c));
    Changed(QRect(px, py, 1, 1));
}

Colour Surface::Point(double x, double y) const
{
    const int px = ToPixel(x), py = ToPixel(y);
    if (!Inside(px, py))
        return NoColour;
    return FromQRgb(image_.pixel(px, py));
}

void Surface::Line(double x1, double y1, double x2, double y2, Colour c)
{
    int x = ToPixel(x1), y = ToPixel(y1);
    const int xEnd = ToPixel(x2), yEnd = ToPixel(y2);
    const QRect bounds = BoxOf(x, y, xEnd, yEnd);
    if (!bounds.intersects(image_.rect()))
        return;
    const QRgb rgb = ToQRgb(c);
    // Bresenham; the loop stops before the end pixel.
    const long dx = std::labs(static_cast<long>(xEnd) - x), dy = -std::labs(static_cast<long>(yEnd) - y);
    const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
    long err = dx + dy;
    while (x != xEnd || y != yEnd) {
        Set(x, y, rgb);
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Changed(bounds);
}

void Surface::Box(double x1, double y1, double x2, double y2, Colour c)
{
    const QRect r = BoxOf(ToPixel(x1), ToPixel(y1), ToPixel(x2), ToPixel(y2));
    if (FillStyle == FillSolid && r.width() > 2 && r.height() > 2)
        FillPixels(r.adjusted(1, 1, -1, -1), ToQRgb(FillColor));
    const QRgb rgb = ToQRgb(c);
    FillPixels(QRect(r.left(), r.top(), r.width(), 1), rgb);
    FillPixels(QRect(r.left(), r.bottom(), r.width(), 1), rgb);
    FillPixels(QRect(r.left(), r.top(), 1, r.height()), rgb);
    FillPixels(QRect(r.right(), r.top(), 1, r.height()), rgb);
    Changed(r);
}

void Surface::FilledBox(double x1, double y1, double x2, double y2, Colour c)
{
    const QRect r = BoxOf(ToPixel(x1), ToPixel(y1), ToPixel(x2), ToPixel(y2));
    FillPixels(r, ToQRgb(c));
    Changed(r);
}

void Surface::Circle(double x, double y, double radius, Colour c)
{
    const int cx = ToPixel(x), cy = ToPixel(y);
    const double r = std::abs(radius) / unit_;
    // Bounds that keep the arithmetic small; no caller comes near them.
    constexpr double MaxRadius = 1 << 16;
    constexpr int MaxCentre = 1 << 20;
    if (!std::isfinite(r) || r > MaxRadius || std::abs(cx) > MaxCentre || std::abs(cy) > MaxCentre)
        return;

    // One octant stepped along x, each height rounded to the nearest pixel,
    // mirrored eight ways: symmetric about the centre pixel for any radius.
    std::vector<QPoint> outline;
    for (int i = 0;; ++i) {
        const int j = RoundHalfEven(std::sqrt(std::max(0.0, r * r - double(i) * i)));
        if (i > j)
            break;
        for (const QPoint& p : {QPoint(i, j), QPoint(j, i)}) {
            outline.emplace_back(cx + p.x(), cy + p.y());
            outline.emplace_back(cx - p.x(), cy + p.y());
            outline.emplace_back(cx + p.x(), cy - p.y());
            outline.emplace_back(cx - p.x(), cy - p.y());
        }
    }
    int top = cy, bottom = cy;
    for (const QPoint& p : outline) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    if (FillStyle == FillSolid) {
        // Each row is filled between its outermost outline pixels.
        const QRgb fill = ToQRgb(FillColor);
        std::vector<int> left(bottom - top + 1, cx), right(bottom - top + 1, cx);
        for (const QPoint& p : outline) {
            left[p.y() - top] = std::min(left[p.y() - top], p.x());
            right[p.y() - top] = std::max(right[p.y() - top], p.x());
        }
        for (int row = top; row <= bottom; ++row)
            FillPixels(QRect(QPoint(left[row - top], row), QPoint(right[row - top], row)), fill);
    }
    const QRgb rgb = ToQRgb(c);
    for (const QPoint& p : outline)
        Set(p.x(), p.y(), rgb);
    const int extent = bottom - cy;
    Changed(QRect(cx - extent, top, 2 * extent + 1, bottom - top + 1));
}

void Surface::Print(const QString& s)
{
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font, &image_);
    const double x = CurrentX / unit_, y = CurrentY / unit_;
    if (!s.isEmpty()) {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor(ToQRgb(ForeColor)));
        painter.drawText(QPointF(x, y + metrics.ascent()), s);
        painter.end();
        const QRectF extent(x, y, metrics.horizontalAdvance(s), metrics.height());
        Changed(extent.toAlignedRect().adjusted(-4, -4, 4, 4));
    }
    // The print ends the line, as on a terminal.
    CurrentX = 0;
    CurrentY += metrics.height() * unit_;
}

double Surface::TextWidth(const QString& s) const
{
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    return QFontMetricsF(font, &image_).horizontalAdvance(s) * unit_;
}

double Surface::TextHeight(const QString&) const
{
    QFont font = Font;
    font.setStyleStrategy(QFont::NoAntialias);
    return QFontMetricsF(font, &image_).height() * unit_;
}

void Surface::PaintPicture(const QImage& p, double dx, double dy, double sx, double sy, double w, double h)
{
    const int destX = ToPixel(dx), destY = ToPixel(dy);
    const int srcX = ToPixel(sx), srcY = ToPixel(sy);
    const int width = ToPixel(w), height = ToPixel(h);
    // Only the part that lies inside both pictures is copied.
    QRect source = QRect(srcX, srcY, width, height).intersected(p.rect());
    source = source.intersected(image_.rect().translated(srcX - destX, srcY - destY));
    if (source.isEmpty())
        return;
    const QImage from = p.format() == QImage::Format_RGB32 ? p : p.convertToFormat(QImage::Format_RGB32);
    const int offsetX = destX - srcX, offsetY = destY - srcY;
    for (int y = source.top(); y <= source.bottom(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(y)) + source.left();
        QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(y + offsetY)) + source.left() + offsetX;
        std::copy(in, in + source.width(), out);
    }
    Changed(source.translated(offsetX, offsetY));
}

void Surface::SetPixels(const QImage& p)
{
    if (p.size() != image_.size())
        return;
    image_ = p.convertToFormat(QImage::Format_RGB32);
    image_.setDotsPerMeterX(DotsPerMeter96);
    image_.setDotsPerMeterY(DotsPerMeter96);
    Changed(image_.rect());
}

void Surface::Cls()
{
    image_.fill(ToQRgb(backColor_));
    CurrentX = CurrentY = 0;
    Changed(image_.rect());
}

void Surface::FloodFill(double x, double y, Colour target)
{
    const int px = ToPixel(x), py = ToPixel(y);
    if (target == NoColour || !Inside(px, py) || FillStyle != FillSolid)
        return;
    const QRgb from = ToQRgb(target);
    const QRgb to = ToQRgb(FillColor);
    auto at = [this](int ax, int ay) { return reinterpret_cast<QRgb*>(image_.scanLine(ay)) + ax; };
    if (*at(px, py) != from || from == to)
        return;

    // Scanline fill: each span is painted once and seeds the rows beside it.
    QRect touched(px, py, 1, 1);
    std::vector<QPoint> seeds{{px, py}};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        QRgb* row = at(0, seed.y());
        if (row[seed.x()] != from)
            continue;
        int left = seed.x(), right = seed.x();
        while (left > 0 && row[left - 1] == from)
            --left;
        while (right + 1 < image_.width() && row[right + 1] == from)
            ++right;
        std::fill(row + left, row + right + 1, to);
        touched |= QRect(left, seed.y(), right - left + 1, 1);
        for (const int ny : {seed.y() - 1, seed.y() + 1}) {
            if (ny < 0 || ny >= image_.height())
                continue;
            const QRgb* next = at(0, ny);
            for (int i = left; i <= right; ++i)
                if (next[i] == from && (i == left || next[i - 1] != from))
                    seeds.emplace_back(i, ny);
        }
    }
    Changed(touched);
}

void Surface::SetPicture(const QImage& p)
{
    picture_ = p;
    image_.fill(ToQRgb(backColor_));
    if (!p.isNull()) {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, p);
    }
    Changed(image_.rect());
}

void Surface::Magnify(const QImage& source, int cell, std::optional<Colour> lines)
{
    const QImage from = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int columns = std::min(from.width(), image_.width() / cell);
    const int rows = std::min(from.height(), image_.height() / cell);
    const int keep = lines ? 1 : 0;
    const QRgb line = lines ? ToQRgb(*lines) : 0;
    // One pixel row of a row of blocks, built once and copied to each of its rows.
    std::vector<QRgb> pattern(static_cast<std::size_t>(columns * cell));
    for (int cy = 0; cy < rows; ++cy) {
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(cy));
        for (int cx = 0; cx < columns; ++cx) {
            QRgb* block = pattern.data() + cx * cell;
            if (lines)
                block[0] = line;
            std::fill(block + keep, block + cell, in[cx] | 0xff000000u);
        }
        QRgb* first = reinterpret_cast<QRgb*>(image_.scanLine(cy * cell));
        if (lines)
            std::fill(first, first + pattern.size(), line);
        for (int r = keep; r < cell; ++r)
            std::copy(pattern.begin(), pattern.end(), reinterpret_cast<QRgb*>(image_.scanLine(cy * cell + r)));
    }
    Changed(QRect(0, 0, columns * cell, rows * cell));
}
