#pragma once

#include "Colour.h"
#include "Paint.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The persistent drawing of a picture box: a 32-bit image with the drawing
// operations the editor relies on, measured in pixels or in twips (15 to a
// pixel). It has no widget; whoever shows it listens for changed regions.
//
// A surface that keeps alpha (the icon and the clip box) holds each pixel's
// straight colour and opacity; a fully transparent pixel holds the colour it
// shows. What it shows (Shown, Point) is what an opaque picture box would:
// a pixel that is partly transparent laid over the back colour.
class Surface {
public:
    enum class Scale { Pixels, Twips };
    enum class Channels { Colour, ColourAndAlpha };
    enum FillStyleValue { FillSolid = 0, FillTransparent = 1 };
    // The side, in pixels, of the checker an opaque surface shows the
    // transparent paint as when that is its back colour.
    static constexpr int CheckerSide = 4;

    Surface(int widthPixels, int heightPixels, Scale scale, Paint backColor, Channels channels = Channels::Colour);

    int WidthPixels() const { return image_.width(); }
    int HeightPixels() const { return image_.height(); }

    bool KeepsAlpha() const { return alpha_; }
    Paint BackColor() const { return backColor_; }
    void SetBackColor(Paint c) { backColor_ = c; }
    // The pixel a paint leaves. Where alpha is kept: the paint's colour and
    // opacity, a fully transparent one in the back colour. Elsewhere, what
    // it shows: laid over the back colour, or over the checker's light grey
    // when the back colour is itself not opaque.
    QRgb PixelOf(Paint c) const;
    Paint ForeColor = Black;
    int FillStyle = FillTransparent;
    Paint FillColor = Black;
    double CurrentX = 0;
    double CurrentY = 0;
    QFont Font;

    // Coordinates below are in the surface's scale.
    void PSet(double x, double y, Paint c);
    // Each of the pixels, given in pixels whatever the scale, set to c, and
    // one change reported for them all.
    void PSetEach(const std::vector<QPoint>& pixels, Paint c);
    // The colour the pixel shows.
    Colour Point(double x, double y) const;
    // The pixel as it is kept, straight colour and alpha; none outside.
    std::optional<QRgb> Pixel(double x, double y) const;
    // A one-pixel line; the end pixel stays unpainted.
    void Line(double x1, double y1, double x2, double y2, Paint c);
    // The outline with both corners included, inside filled as FillStyle says.
    void Box(double x1, double y1, double x2, double y2, Paint c);
    // The box, both corners included, filled with c.
    void FilledBox(double x1, double y1, double x2, double y2, Paint c);
    // The box, both corners included, made fully transparent, showing shown
    // (on a surface without alpha, simply in that colour).
    void Vacate(double x1, double y1, double x2, double y2, Colour shown);
    // The box filled with the transparency checker of squares side pixels,
    // a straight colour that is not opaque laid over it (none by default).
    void FillChecker(double x1, double y1, double x2, double y2, int side, QRgb over = 0);
    void Circle(double x, double y, double radius, Paint c);
    // s in ForeColor and Font with its top-left at (CurrentX, CurrentY);
    // pixels between the glyphs are left alone, and no pixel is blended.
    void Print(const QString& s);
    double TextWidth(const QString& s) const;
    double TextHeight(const QString& s) const;
    // A plain 1:1 copy of p's source rectangle; whatever falls outside either
    // picture is skipped.
    void PaintPicture(const QImage& p, double dx, double dy, double sx, double sy, double w, double h);
    void Cls();
    // Each pixel of source as a cell x cell block from the top-left; with
    // lines, the first row and column of every block in that colour. A source
    // that keeps alpha shows as a surface that keeps it shows it, on ground
    // (its back colour), or with a checker side, whatever is not opaque over
    // the checker.
    void Magnify(const QImage& source, int cell, std::optional<Colour> lines, int checker = 0, QRgb ground = 0);
    // Paints with FillColor the 4-connected area of the opaque colour target
    // holding (x, y); nothing when that pixel is not of target (so NoColour
    // fills nothing).
    void FloodFill(double x, double y, Colour target);
    // The same for the area of exactly the pixel at (likeX, likeY), colour
    // and opacity alike; nothing when that lies outside.
    void FloodFillLike(double x, double y, double likeX, double likeY);

    // The pixels as they are kept (with alpha, when the surface keeps it).
    QImage Image() const { return image_; }
    const QImage& Pixels() const { return image_; }
    // What the surface shows: opaque, each pixel as Point gives it.
    const QImage& Shown() const;
    const QImage& Picture() const { return picture_; }
    // Clears to BackColor and draws p from the top-left at its own size;
    // transparent parts keep the back colour (and, where alpha is kept,
    // p's alpha and straight colour).
    void SetPicture(const QImage& p);
    // The drawing becomes the background picture; no pixel changes.
    void PictureFromImage() { picture_ = image_; }
    // Every pixel replaced by p's, and the surface p's size.
    void SetPixels(const QImage& p);
    // The surface made width × height, its pixels kept from the top-left;
    // what grows is transparent (in a surface without alpha, the back colour).
    void Resize(int width, int height);

    // While one lives, changes are gathered and reported once, as one rectangle.
    class Batch {
    public:
        explicit Batch(Surface& s)
            : s_(s)
        {
            ++s_.batchDepth_;
        }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Surface& s_;
    };

    // While one lives, every pixel that PSet, PSetEach, Line, Box, FilledBox,
    // Vacate, Circle, Print and the fills set is marked, whether it changed
    // or not: what a tool laid, pixels already of its paint included.
    class Coverage {
    public:
        explicit Coverage(Surface& s);
        ~Coverage();
        Coverage(const Coverage&) = delete;
        Coverage& operator=(const Coverage&) = delete;

        // The surface's size when the coverage began.
        QSize Size() const { return size_; }
        bool Covers(int x, int y) const
        {
            return x >= 0 && y >= 0 && x < size_.width() && y < size_.height() && marks_[Index(x, y)] != 0;
        }
        // The smallest rectangle that holds every pixel marked; empty for none.
        QRect Bounds() const { return left_ > right_ ? QRect() : QRect(QPoint(left_, top_), QPoint(right_, bottom_)); }

    private:
        friend class Surface;
        std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(size_.width()) + std::size_t(x); }
        // A pixel of the surface, or a rectangle of it (the surface's size
        // may have changed since).
        void Mark(int x, int y)
        {
            if (x < size_.width() && y < size_.height()) {
                marks_[Index(x, y)] = 1;
                Bound(x, y, x, y);
            }
        }
        void Mark(const QRect& r);
        void Bound(int left, int top, int right, int bottom)
        {
            left_ = std::min(left_, left), top_ = std::min(top_, top);
            right_ = std::max(right_, right), bottom_ = std::max(bottom_, bottom);
        }

        Surface& s_;
        Coverage* outer_;
        QSize size_;
        std::vector<std::uint8_t> marks_;
        int left_ = INT_MAX, top_ = INT_MAX, right_ = INT_MIN, bottom_ = INT_MIN;
    };

    // Called with the pixel rectangle each operation touched.
    void SetChangeHandler(std::function<void(const QRect&)> handler) { changed_ = std::move(handler); }
    // Every pixel changed since the last call, for the one reader that
    // follows them all (the history); the whole image after a new size.
    QRect TakeChanged() { return std::exchange(changedSince_, QRect()); }

private:
    int ToPixel(double v) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width() && y < image_.height(); }
    void Set(int x, int y, QRgb rgb)
    {
        if (Inside(x, y)) {
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
            if (coverage_)
                coverage_->Mark(x, y);
        }
    }
    void FillPixels(QRect r, QRgb rgb);
    void Fill(int x, int y, QRgb from);
    QRect PixelBox(double x1, double y1, double x2, double y2) const;
    void Changed(const QRect& r);

    QImage image_;
    QImage picture_;
    double unit_;
    Paint backColor_;
    bool alpha_;
    // What a surface that keeps alpha shows, brought up to date when asked for.
    mutable QImage shown_;
    mutable QRect shownStale_;
    mutable QRgb shownGround_ = 0;
    std::function<void(const QRect&)> changed_;
    int batchDepth_ = 0;
    Coverage* coverage_ = nullptr;
    QRect pending_;
    QRect changedSince_;
    // Magnify's checker for a row of its width: which columns are light in
    // a band that starts light and in one that starts dark, as masks of all
    // ones, and the checker's own shades.
    struct CheckerRows {
        std::size_t width = 0;
        int side = 0;
        std::array<std::vector<QRgb>, 2> lightMask, shades;
    };
    CheckerRows checkerRows_;
};
