#include "Surface.h"

#include "Transparency.h"
#include "Twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// Sets n pixels from at to rgb, four at a time: a cell of the grid is a
// few pixels wide, and one store of four (the last overlapping the one
// before it) costs what one pixel would.
inline void FillRun(QRgb* at, int n, QRgb rgb)
{
    if (n < 4) {
        std::fill(at, at + n, rgb);
        return;
    }
    const QRgb four[4] = {rgb, rgb, rgb, rgb};
    for (int i = 0; i + 4 < n; i += 4)
        std::memcpy(at + i, four, sizeof four);
    std::memcpy(at + n - 4, four, sizeof four);
}

// Copies n pixels, four at a time: a call to copy a few costs more than copying them.
inline void CopyRun(QRgb* to, const QRgb* from, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(to + i, from + i, 4 * sizeof(QRgb));
    for (; i < n; ++i)
        to[i] = from[i];
}

// Sets n pixels from column at of row to light where the mask is all ones
// and to dark elsewhere, four at a time.
inline void FillChecked(QRgb* row, const QRgb* mask, int at, int n, QRgb light, QRgb dark)
{
    using Four = QRgb __attribute__((vector_size(16)));
    const Four lights = {light, light, light, light}, darks = {dark, dark, dark, dark};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Four m;
        std::memcpy(&m, mask + at + i, sizeof m);
        const Four shade = (m & lights) | (~m & darks);
        std::memcpy(row + at + i, &shade, sizeof shade);
    }
    for (; i < n; ++i)
        row[at + i] = (mask[at + i] & light) | (~mask[at + i] & dark);
}

} // namespace

Surface::Surface(int widthPixels, int heightPixels, Scale scale, Paint backColor, Channels channels)
    : image_(widthPixels, heightPixels, channels == Channels::ColourAndAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
    , unit_(scale == Scale::Twips ? TwipsPerPixel : 1)
    , backColor_(backColor)
    , alpha_(channels == Channels::ColourAndAlpha)
{
    image_.setDotsPerMeterX(DotsPerMeter96);
    image_.setDotsPerMeterY(DotsPerMeter96);
    Cls();
}

QRgb Surface::PixelOf(Paint c) const
{
    if (c.IsOpaque())
        return ToQRgb(c);
    if (alpha_)
        return c.IsTransparent() ? ToQRgb(backColor_) & RGB_MASK : c.Straight();
    return Over(c.Straight(), backColor_.IsOpaque() ? ToQRgb(backColor_) : CheckerLight);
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
    changedSince_ |= visible;
    if (alpha_)
        shownStale_ |= visible;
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

Surface::Coverage::Coverage(Surface& s)
    : s_(s)
    , outer_(s.coverage_)
    , size_(s.image_.size())
    , marks_(std::size_t(size_.width()) * std::size_t(size_.height()))
{
    s_.coverage_ = this;
}

Surface::Coverage::~Coverage() { s_.coverage_ = outer_; }

void Surface::Coverage::Mark(const QRect& r)
{
    const QRect inside = r.intersected(QRect(QPoint(0, 0), size_));
    if (inside.isEmpty())
        return;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::fill_n(marks_.begin() + std::ptrdiff_t(Index(inside.left(), y)), inside.width(), std::uint8_t(1));
    Bound(inside.left(), inside.top(), inside.right(), inside.bottom());
}

void Surface::FillPixels(QRect r, QRgb rgb)
{
    r = r.intersected(image_.rect());
    if (r.isEmpty())
        return;
    if (coverage_)
        coverage_->Mark(r);
    // One detach for the whole box, not one for each of its rows.
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + r.left(), line + r.right() + 1, rgb);
    }
}

void Surface::PSet(double x, double y, Paint c)
{
    const int px = ToPixel(x), py = ToPixel(y);
    if (!Inside(px, py))
        return;
    Set(px, py, PixelOf(c));
    Changed(QRect(px, py, 1, 1));
}

void Surface::PSetEach(const std::vector<QPoint>& pixels, Paint c)
{
    const QRgb rgb = PixelOf(c);
    // One detach for them all, not one for each.
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QPoint& p : pixels) {
        const int x = p.x(), y = p.y();
        if (!Inside(x, y))
            continue;
        reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
        if (coverage_)
            coverage_->Mark(x, y);
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
    }
    if (left <= right)
        Changed(QRect(QPoint(left, top), QPoint(right, bottom)));
}

Colour Surface::Point(double x, double y) const
{
    const std::optional<QRgb> p = Pixel(x, y);
    if (!p)
        return NoColour;
    return FromQRgb(alpha_ ? ShownPixel(*p, ToQRgb(backColor_)) : *p);
}

std::optional<QRgb> Surface::Pixel(double x, double y) const
{
    const int px = ToPixel(x), py = ToPixel(y);
    if (!Inside(px, py))
        return std::nullopt;
    return reinterpret_cast<const QRgb*>(image_.constScanLine(py))[px];
}

const QImage& Surface::Shown() const
{
    if (!alpha_)
        return image_;
    const QRgb ground = ToQRgb(backColor_);
    if (shown_.size() != image_.size() || ground != shownGround_) {
        shown_ = QImage(image_.size(), QImage::Format_RGB32);
        shownGround_ = ground;
        shownStale_ = image_.rect();
    }
    ComposeShown(image_, shown_, std::exchange(shownStale_, QRect()), ground);
    return shown_;
}

void Surface::Line(double x1, double y1, double x2, double y2, Paint c)
{
    int x = ToPixel(x1), y = ToPixel(y1);
    const int xEnd = ToPixel(x2), yEnd = ToPixel(y2);
    const QRect bounds = BoxOf(x, y, xEnd, yEnd);
    if (!bounds.intersects(image_.rect()))
        return;
    const QRgb rgb = PixelOf(c);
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

QRect Surface::PixelBox(double x1, double y1, double x2, double y2) const
{
    return BoxOf(ToPixel(x1), ToPixel(y1), ToPixel(x2), ToPixel(y2));
}

void Surface::Box(double x1, double y1, double x2, double y2, Paint c)
{
    const QRect r = PixelBox(x1, y1, x2, y2);
    if (FillStyle == FillSolid && r.width() > 2 && r.height() > 2)
        FillPixels(r.adjusted(1, 1, -1, -1), PixelOf(FillColor));
    const QRgb rgb = PixelOf(c);
    FillPixels(QRect(r.left(), r.top(), r.width(), 1), rgb);
    FillPixels(QRect(r.left(), r.bottom(), r.width(), 1), rgb);
    FillPixels(QRect(r.left(), r.top(), 1, r.height()), rgb);
    FillPixels(QRect(r.right(), r.top(), 1, r.height()), rgb);
    Changed(r);
}

void Surface::FilledBox(double x1, double y1, double x2, double y2, Paint c)
{
    const QRect r = PixelBox(x1, y1, x2, y2);
    FillPixels(r, PixelOf(c));
    Changed(r);
}

void Surface::Vacate(double x1, double y1, double x2, double y2, Colour shown)
{
    const QRect r = PixelBox(x1, y1, x2, y2);
    FillPixels(r, alpha_ ? ToQRgb(shown) & RGB_MASK : ToQRgb(shown));
    Changed(r);
}

void Surface::FillChecker(double x1, double y1, double x2, double y2, int side, QRgb over)
{
    const QRect r = PixelBox(x1, y1, x2, y2).intersected(image_.rect());
    if (r.isEmpty() || side <= 0)
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = qAlpha(over) == 0 ? CheckerAt(x, y, side) : Over(over, CheckerAt(x, y, side));
    }
    Changed(r);
}

void Surface::Circle(double x, double y, double radius, Paint c)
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
        const QRgb fill = PixelOf(FillColor);
        std::vector<int> left(bottom - top + 1, cx), right(bottom - top + 1, cx);
        for (const QPoint& p : outline) {
            left[p.y() - top] = std::min(left[p.y() - top], p.x());
            right[p.y() - top] = std::max(right[p.y() - top], p.x());
        }
        for (int row = top; row <= bottom; ++row)
            FillPixels(QRect(QPoint(left[row - top], row), QPoint(right[row - top], row)), fill);
    }
    const QRgb rgb = PixelOf(c);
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
        // The glyphs are drawn as a mask, then laid in the fore colour, so
        // that the transparent paint writes text as well as any colour does.
        QImage mask(image_.size(), QImage::Format_ARGB32_Premultiplied);
        mask.setDotsPerMeterX(DotsPerMeter96);
        mask.setDotsPerMeterY(DotsPerMeter96);
        mask.fill(Qt::transparent);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, y + metrics.ascent()), s);
        painter.end();
        const QRgb ink = PixelOf(ForeColor);
        QRect touched;
        for (int py = 0; py < mask.height(); ++py) {
            const QRgb* in = reinterpret_cast<const QRgb*>(mask.constScanLine(py));
            QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(py));
            for (int px = 0; px < mask.width(); ++px)
                if (qAlpha(in[px]) >= 128) {
                    out[px] = ink;
                    touched |= QRect(px, py, 1, 1);
                    if (coverage_)
                        coverage_->Mark(px, py);
                }
        }
        Changed(touched);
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
    const QImage from = p.format() == image_.format() ? p : p.convertToFormat(image_.format());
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
    if (p.isNull())
        return;
    image_ = p.convertToFormat(image_.format());
    image_.setDotsPerMeterX(DotsPerMeter96);
    image_.setDotsPerMeterY(DotsPerMeter96);
    Changed(image_.rect());
}

void Surface::Resize(int width, int height)
{
    if (width < 1 || height < 1 || QSize(width, height) == image_.size())
        return;
    QImage resized(width, height, image_.format());
    resized.fill(PixelOf(Paint::Transparent()));
    const int w = std::min(width, image_.width()), h = std::min(height, image_.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(y)), w, reinterpret_cast<QRgb*>(resized.scanLine(y)));
    SetPixels(resized);
}

void Surface::Cls()
{
    if (!alpha_ && !backColor_.IsOpaque()) {
        // A back colour that is not opaque shows laid over the checker.
        FillChecker(0, 0, (image_.width() - 1) * unit_, (image_.height() - 1) * unit_, CheckerSide, backColor_.Straight());
    } else {
        image_.fill(PixelOf(Paint::Transparent()));
        Changed(image_.rect());
    }
    CurrentX = CurrentY = 0;
}

void Surface::FloodFill(double x, double y, Colour target)
{
    if (target != NoColour)
        Fill(ToPixel(x), ToPixel(y), ToQRgb(target));
}

void Surface::FloodFillLike(double x, double y, double likeX, double likeY)
{
    if (const std::optional<QRgb> like = Pixel(likeX, likeY))
        Fill(ToPixel(x), ToPixel(y), *like);
}

void Surface::Fill(int px, int py, QRgb from)
{
    if (!Inside(px, py) || FillStyle != FillSolid)
        return;
    const QRgb to = PixelOf(FillColor);
    auto at = [this](int ax, int ay) { return reinterpret_cast<QRgb*>(image_.scanLine(ay)) + ax; };
    if (*at(px, py) != from || from == to)
        return;

    // Scanline fill: each span is painted once and seeds the rows beside it.
    Coverage* const covered = coverage_;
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
        if (covered)
            covered->Mark(QRect(left, seed.y(), right - left + 1, 1));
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
    if (alpha_) {
        // The picture's own alpha and straight colour, and where it leaves
        // the image transparent, the back colour that then shows.
        const QRgb clear = PixelOf(Paint::Transparent());
        image_.fill(clear);
        const QImage from = p.convertToFormat(QImage::Format_ARGB32);
        const int w = std::min(from.width(), image_.width()), h = std::min(from.height(), image_.height());
        for (int y = 0; y < h; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < w; ++x)
                out[x] = qAlpha(in[x]) ? in[x] : clear;
        }
        Changed(image_.rect());
        return;
    }
    image_.fill(ToQRgb(backColor_));
    if (!p.isNull()) {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, p);
    }
    Changed(image_.rect());
}

void Surface::Magnify(const QImage& source, int cell, std::optional<Colour> lines, int checker, QRgb ground)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage from = source.format() == format ? source : source.convertToFormat(format);
    const bool checkered = alpha && checker > 0;
    const int columns = std::min(from.width(), image_.width() / cell);
    const int rows = std::min(from.height(), image_.height() / cell);
    const int keep = lines ? 1 : 0, inside = cell - keep;
    const QRgb line = lines ? ToQRgb(*lines) : 0;
    const std::size_t width = static_cast<std::size_t>(columns) * static_cast<std::size_t>(cell);
    // Each pixel row of a row of blocks is one of two patterns, built once
    // for the row of blocks and copied to each of its rows: over the checker,
    // one for the bands of its squares that start light and one for those
    // that start dark; otherwise the first alone.
    std::array<std::vector<QRgb>, 2> pattern = {std::vector<QRgb>(width), std::vector<QRgb>(checkered ? width : 0)};
    // Which columns of each kind of band are light, as masks of all ones,
    // and the checker itself in each.
    // Made once for a width and a checker, as the grid keeps both.
    if (checkered && (checkerRows_.width != width || checkerRows_.side != checker)) {
        checkerRows_ = CheckerRows{width, checker, {}, {}};
        for (std::size_t flip = 0; flip < 2; ++flip) {
            checkerRows_.lightMask[flip].resize(width);
            checkerRows_.shades[flip].resize(width);
            // Square by square, each light or dark in turn.
            bool light = flip == 0;
            for (std::size_t x = 0; x < width; x += std::size_t(checker), light = !light)
                for (std::size_t i = x; i < std::min(width, x + std::size_t(checker)); ++i) {
                    checkerRows_.lightMask[flip][i] = light ? ~0u : 0u;
                    checkerRows_.shades[flip][i] = light ? CheckerLight : CheckerDark;
                }
        }
    }
    const std::array<std::vector<QRgb>, 2>& lightMask = checkerRows_.lightMask;
    const std::array<std::vector<QRgb>, 2>& checkerRow = checkerRows_.shades;
    // The line along the top of every row of blocks, made once and copied.
    const std::vector<QRgb> lineRow(lines ? width : 0, line);
    // One detach for all the rows, not one for each.
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const auto rowAt = [bits, stride](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    for (int cy = 0; cy < rows; ++cy) {
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(cy));
        QRgb* first = pattern[0].data();
        if (!checkered) {
            for (int cx = 0; cx < columns; ++cx) {
                first[cx * cell] = line;
                FillRun(first + cx * cell + keep, inside, alpha ? ShownPixel(in[cx], ground) : in[cx] | 0xff000000u);
            }
        } else {
            QRgb* second = pattern[1].data();
            for (int cx = 0; cx < columns; ++cx) {
                const int at = cx * cell;
                first[at] = second[at] = line;
                const QRgb p = in[cx];
                if (qAlpha(p) == 255) {
                    FillRun(first + at + keep, inside, p);
                    FillRun(second + at + keep, inside, p);
                    continue;
                }
                if (qAlpha(p) == 0) {
                    // Nothing but the checker shows.
                    CopyRun(first + at + keep, checkerRow[0].data() + at + keep, inside);
                    CopyRun(second + at + keep, checkerRow[1].data() + at + keep, inside);
                    continue;
                }
                const auto [light, dark] = OverBoth(p, CheckerLight, CheckerDark);
                FillChecked(first, lightMask[0].data(), at + keep, inside, light, dark);
                FillChecked(second, lightMask[1].data(), at + keep, inside, light, dark);
            }
        }
        if (lines)
            std::copy(lineRow.begin(), lineRow.end(), rowAt(cy * cell));
        for (int r = keep; r < cell; ++r) {
            const int y = cy * cell + r;
            const std::vector<QRgb>& row = pattern[checkered ? std::size_t(y / checker % 2) : 0];
            std::copy(row.begin(), row.end(), rowAt(y));
        }
    }
    Changed(QRect(0, 0, columns * cell, rows * cell));
}
