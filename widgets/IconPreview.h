#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>

class FrameUpdates;
class PictureBox;

// A window that shows the icon as it will be seen where it is used: at its
// real size and at twice it, each on a light, a dark and a checkered ground
// that its transparency lets through, and tiled three by three at its real
// size, for patterns and for the icon's edges. It follows every change of
// the picture box it shows as it happens, repainting only the pixels that
// changed, at most once a frame of the screen: a stroke's moves come faster
// than a screen shows them. A drawing of another side lays it out anew.
class IconPreview : public QWidget {
    Q_OBJECT
public:
    enum Ground { Light, Dark, Checkered };
    static constexpr QRgb LightGround = qRgb(240, 240, 240);
    static constexpr QRgb DarkGround = qRgb(48, 48, 48);
    static constexpr int Checker = 4; // the side of a square of the checkered ground
    static constexpr int Pad = 6;     // ground around each view, and between them

    struct View {
        QRect ground; // in the window's pixels
        QPoint at;    // where the image's top-left stands
        int scale;
        int tiles; // along each side
        Ground kind;
    };

    // icon's drawing is read at every change; it must outlive the window.
    IconPreview(const PictureBox& icon, QWidget* parent);

    const std::array<View, 7>& Views() const { return views_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The views and grounds for the drawing's size.
    void Layout();
    void Changed(const QRect& pixels);
    // Copies these pixels of the icon into every view of the window's
    // picture, and answers where they stand there.
    QRegion Compose(const QRect& pixels);

    const PictureBox& icon_;
    std::array<View, 7> views_;
    // The grounds alone, and the whole window as it is shown, the icon laid
    // over them; paints copy from it.
    QImage grounds_;
    QImage shown_;
    bool stale_ = true; // changes went by while the window was closed
    // The icon's pixels that changed, composed and painted once a frame.
    FrameUpdates* frames_;
};
