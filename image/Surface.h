#pragma once

#include "Colour.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

// The persistent drawing of a picture box: a 32-bit image with the drawing
// operations the editor relies on, measured in pixels or in twips (15 to a
// pixel). It has no widget; whoever shows it listens for changed regions.
class Surface {
public:
    enum class Scale { Pixels, Twips };
    enum FillStyleValue { FillSolid = 0, FillTransparent = 1 };

    Surface(int widthPixels, int heightPixels, Scale scale, Colour backColor);

    int WidthPixels() const { return image_.width(); }
    int HeightPixels() const { return image_.height(); }

    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour c) { backColor_ = c; }
    Colour ForeColor = Black;
    int FillStyle = FillTransparent;
    Colour FillColor = Black;
    double CurrentX = 0;
    double CurrentY = 0;
    QFont Font;

    // Coordinates below are in the surface's scale.
    void PSet(double x, double y, Colour c);
    Colour Point(double x, double y) const;
    // A one-pixel line; the end pixel stays unpainted.
    void Line(double x1, double y1, double x2, double y2, Colour c);
    // The outline with both corners included, inside filled as FillStyle says.
    void Box(double x1, double y1, double x2, double y2, Colour c);
    // The box, both corners included, filled with c.
    void FilledBox(double x1, double y1, double x2, double y2, Colour c);
    void Circle(double x, double y, double radius, Colour c);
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
    // lines, the first row and column of every block in that colour.
    void Magnify(const QImage& source, int cell, std::optional<Colour> lines);
    // Paints with FillColor the 4-connected area of colour target holding
    // (x, y); nothing when that pixel is not of target (so NoColour fills nothing).
    void FloodFill(double x, double y, Colour target);

    QImage Image() const { return image_; }
    const QImage& Picture() const { return picture_; }
    // Clears to BackColor and draws p from the top-left at its own size;
    // transparent parts keep the back colour.
    void SetPicture(const QImage& p);

    const QImage& Pixels() const { return image_; }
    // Every pixel replaced by p's, which has the surface's size; nothing otherwise.
    void SetPixels(const QImage& p);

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

    // Called with the pixel rectangle each operation touched.
    void SetChangeHandler(std::function<void(const QRect&)> handler) { changed_ = std::move(handler); }

private:
    int ToPixel(double v) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < image_.width() && y < image_.height(); }
    void Set(int x, int y, QRgb rgb)
    {
        if (Inside(x, y))
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
    }
    void FillPixels(QRect r, QRgb rgb);
    void Changed(const QRect& r);

    QImage image_;
    QImage picture_;
    double unit_;
    Colour backColor_;
    std::function<void(const QRect&)> changed_;
    int batchDepth_ = 0;
    QRect pending_;
};
