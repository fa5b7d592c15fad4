#include "frmMainControls.h"

#include "Look.h"
#include "Palette.h"
#include "Pictures.h"
#include "Tools.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

constexpr int ClientWidthTwips = 8355;
constexpr int ClientHeightTwips = 6480;
constexpr int StatusHeightTwips = 255;

QRect Twips(int left, int top, int width, int height) { return {left, top, width, height}; }

template <typename W>
W* Placed(W* widget, const QRect& twips)
{
    widget->setGeometry(PixelsOfTwips(twips));
    return widget;
}

QGroupBox* MakeFrame(QWidget* parent, const char* caption, const QRect& twips)
{
    return Placed(new QGroupBox(QString::fromUtf8(caption), parent), twips);
}

QLabel* MakeLabel(QWidget* parent, const char* caption, const QRect& twips)
{
    return Placed(new QLabel(QString::fromUtf8(caption), parent), twips);
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const QRect& twips)
{
    return Placed(new QPushButton(QString::fromUtf8(caption), parent), twips);
}

// A button that shows a 16 × 15 picture and no text; disabled until the clip allows it.
QPushButton* MakePictureButton(QWidget* parent, const QImage& picture, const QRect& twips)
{
    auto* button = Placed(new QPushButton(parent), twips);
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size());
    button->setEnabled(false);
    return button;
}

// The bare background of the window: a move over it, and over no control,
// is the window's own; the status bar follows its bottom edge.
class ClientArea : public QWidget {
public:
    std::function<void()> OnMouseMove;
    StatusBar* Bar = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()) && OnMouseMove)
            OnMouseMove();
    }
    void resizeEvent(QResizeEvent*) override { DockBar(); }

public:
    void DockBar()
    {
        if (Bar) {
            const int h = RoundHalfEven(double(StatusHeightTwips) / TwipsPerPixel);
            Bar->setGeometry(0, height() - h, width(), h);
        }
    }
};

} // namespace

void frmMainControls::Build(QMainWindow* window)
{
    window_ = window;
    window->setWindowTitle(QString::fromUtf8(WindowCaption));
    window->setWindowIcon(QIcon(QPixmap::fromImage(Picture("window_icon"))));

    auto* client = new ClientArea;
    client_ = client;
    client->setMouseTracking(true);
    client->setAutoFillBackground(true);
    QPalette background = client->palette();
    background.setColor(QPalette::Window, QColor(ToQRgb(ActiveBorderColour)));
    client->setPalette(background);
    window->setCentralWidget(client);

    mnuFile = window->menuBar()->addMenu(QStringLiteral("&Opciones"));
    mnuFileOpen = mnuFile->addAction(QStringLiteral("&Abrir"));
    mnuFileSave = mnuFile->addAction(QStringLiteral("&Grabar"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("&Salir"));

    using Border = PictureBox::Border;
    using Scale = Surface::Scale;

    Frame2 = MakeFrame(client, "Objeto", Twips(0, 120, 855, 975));
    picMode = new PictureBox(Frame2, Twips(150, 240, 540, 540), Border::Flat, Scale::Pixels, WindowBackgroundColour);
    picMode->Drawing().ForeColor = WindowTextColour;
    picMode->setToolTip(QStringLiteral("Objeto seleccionado"));

    Frame1 = MakeFrame(client, "Seleccionar Objeto", Twips(960, 120, 4575, 975));
    for (int i = 0; i < PickableTools; ++i) {
        picModeSel[i] = new PictureBox(Frame1, Twips(120 + 480 * i, 240, 540, 540), Border::ThreeD, Scale::Twips, White);
        picModeSel[i]->SetPicture(Picture(ToolTable[i].picture));
        picModeSel[i]->setToolTip(QString::fromUtf8(ToolTable[i].hint));
    }

    Label5 = MakeLabel(client, "Texto:", Twips(5640, 285, 735, 255));
    txtAlpha = Placed(new QLineEdit(client), Twips(6120, 240, 1455, 285));
    cmdFont = MakeButton(client, DesignFontName, Twips(5640, 600, 2295, 375));

    grid = new PictureBox(client, Twips(0, 1200, 4832, 4832), Border::Flat, Scale::Twips, WindowBackgroundColour);
    grid->Drawing().ForeColor = WindowTextColour;
    // Its border line is no cell: the pointer there is not on the grid.
    grid->SetBorderIsPartOfBox(false);
    const int origin = grid->BorderWidth();
    shCapture = new Shape(grid, origin, Shape::Kind::Rectangle, 2160, 1560, 375, 495);
    shCapture->BorderColor = RGB(0, 0, 255);
    shCapture->BorderStyle = Shape::Style::DashDot;
    shRect = new Shape(grid, origin, Shape::Kind::Rectangle, 0, 0, 15, 15);
    shLine = new LineShape(grid, origin);
    shCircle = new Shape(grid, origin, Shape::Kind::Circle, 1320, 1800, 15, 15);

    LeftColor = new PictureBox(client, Twips(4920, 1200, 495, 495), Border::ThreeD, Scale::Twips, MenuTextColour);
    LeftColor->setToolTip(QStringLiteral("Left Button Color"));
    RightColor = new PictureBox(client, Twips(5400, 1200, 495, 495), Border::ThreeD, Scale::Twips, TitleBarTextColour);
    RightColor->setToolTip(QStringLiteral("Right Button Color"));
    for (int i = 0; i < Palette::Swatches; ++i) {
        const QPoint at = Palette::Place(i);
        Color[i] = new PictureBox(client, Twips(at.x(), at.y(), Palette::WidthTwips(i), Palette::HeightTwips), Border::ThreeD,
                                  Scale::Twips, Palette::StoredColour(i));
    }
    // Color(28) reaches into Color(31)'s square; the narrow one stays whole on top.
    Color[31]->raise();

    // The icon and the clip keep each pixel's opacity beside its colour.
    Ikon = new PictureBox(client, Twips(4920, 4920, 540, 540), Border::ThreeD, Scale::Pixels, TitleBarTextColour,
                          Surface::Channels::ColourAndAlpha);
    // Only the grid follows each move of a stroke; the icon keeps up by frames.
    Ikon->SetRepaintsByFrames();
    Label1 = MakeLabel(client, "Icono", Twips(5520, 5040, 615, 255));
    picCap = new PictureBox(client, Twips(4920, 5400, 540, 540), Border::ThreeD, Scale::Pixels, TitleBarTextColour,
                            Surface::Channels::ColourAndAlpha);
    Label4 = MakeLabel(client, "Clip", Twips(5520, 5520, 495, 255));
    // The two overlap by 60 twips; the icon, the work itself, stays whole.
    Ikon->raise();

    cmdClear = MakeButton(client, "&Limpiar", Twips(6000, 1200, 855, 375));
    cmdCut = MakePictureButton(client, Picture("clip_cut"), Twips(6960, 1200, 855, 375));
    cmdGrid = MakeButton(client, GridLinesOffCaption, Twips(6000, 1800, 855, 375));
    cmdCopy = MakePictureButton(client, Picture("clip_copy"), Twips(6960, 1800, 855, 375));
    cmdRotate = MakeButton(client, "R&otar", Twips(6000, 2400, 855, 375));
    // Alt+O belongs to the menu, as on every desktop; the caption keeps its underline.
    cmdRotate->setShortcut(QKeySequence());
    pastePicture_ = Picture("clip_paste");
    cmdPaste = MakePictureButton(client, pastePicture_, Twips(6960, 2400, 855, 375));
    cmdFlipH = MakeButton(client, "&Horizontal", Twips(6000, 3000, 855, 375));
    cmdFlipV = MakeButton(client, "&Vertical", Twips(6960, 3000, 855, 375));

    Frame3 = MakeFrame(client, "Posición imagen", Twips(6000, 3840, 2100, 2055));
    Frame3->setToolTip(QStringLiteral("Shifts Entire Image"));
    struct ShiftButton {
        const char* caption;
        const char* hint;
        int left, top;
    };
    static constexpr std::array<ShiftButton, 8> shifts = {{
        {"Der", "Derecha", 1440, 840},
        {"Izq", "Izquierda", 240, 840},
        {"Sup", "Arriba", 840, 240},
        {"Inf", "Abajo", 840, 1440},
        {"<", "Arriba Izquierda", 240, 240},
        {">", "Arriba Derecha", 1440, 240},
        {"<", "Abajo Izquierda", 240, 1440},
        {">", "Abajo Derecha", 1440, 1440},
    }};
    for (std::size_t i = 0; i < shifts.size(); ++i) {
        cmdShift[i] = MakeButton(Frame3, shifts[i].caption, Twips(shifts[i].left, shifts[i].top, 495, 495));
        cmdShift[i]->setToolTip(QString::fromUtf8(shifts[i].hint));
    }

    SBar = new StatusBar(client);
    client->Bar = SBar;

    // The client area is the designed size; the frame and the menu bar come on top.
    client->setMinimumSize(1, 1);
    fitted_ = PixelsOfTwips(Twips(0, 0, ClientWidthTwips, ClientHeightTwips)).size();
    window->resize(fitted_ + QSize(0, window->menuBar()->sizeHint().height()));
    window->layout()->activate();
    client->DockBar();
    SetTabOrder();
}

void frmMainControls::LayOut(int side)
{
    // What a larger drawing adds to each side of the boxes, in twips.
    const int more = std::max(0, side - DesignSide) * TwipsPerPixel;
    const QRect icon = Twips(4920, 4920, 540 + more, 540 + more);
    Ikon->SetBoxTwips(icon);
    if (more == 0) {
        Label1->setGeometry(PixelsOfTwips(Twips(5520, 5040, 615, 255)));
        picCap->SetBoxTwips(Twips(4920, 5400, 540, 540));
        Label4->setGeometry(PixelsOfTwips(Twips(5520, 5520, 495, 255)));
        Frame3->setGeometry(PixelsOfTwips(Twips(6000, 3840, 2100, 2055)));
        FitWindow(PixelsOfTwips(Twips(0, 0, ClientWidthTwips, ClientHeightTwips)).size());
        return;
    }
    // The labels keep their distance from their boxes; the clip box stands
    // right under the icon, and the frame of the shifts beyond the label.
    const int right = icon.right() + 1, bottom = icon.bottom() + 1;
    const QRect label1 = Twips(right + 60, 5040, 615, 255);
    const QRect clip = Twips(4920, bottom, 540 + more, 540 + more);
    const QRect label4 = Twips(right + 60, bottom + 120, 495, 255);
    const QRect frame3 = Twips(std::max(6000, label1.right() + 1 + 60), 3840, 2100, 2055);
    Label1->setGeometry(PixelsOfTwips(label1));
    picCap->SetBoxTwips(clip);
    Label4->setGeometry(PixelsOfTwips(label4));
    Frame3->setGeometry(PixelsOfTwips(frame3));
    // The design's margins to the right of the frame and under the clip box.
    const int width = std::max(ClientWidthTwips, frame3.right() + 1 + ClientWidthTwips - 8100);
    const int height = std::max(ClientHeightTwips, clip.bottom() + 1 + ClientHeightTwips - 5940);
    FitWindow(PixelsOfTwips(Twips(0, 0, width, height)).size());
}

void frmMainControls::FitWindow(QSize client)
{
    if (window_->isMaximized() || window_->isFullScreen())
        return;
    // A size the user chose is only ever grown; one of ours follows the drawing.
    const QSize now = window_->size() - QSize(0, window_->menuBar()->sizeHint().height());
    const QSize wanted = now == fitted_ ? client : now.expandedTo(client);
    fitted_ = wanted;
    if (wanted == now)
        return;
    window_->resize(wanted + QSize(0, window_->menuBar()->sizeHint().height()));
    // The client area and the status bar docked to it follow at once, the
    // window shown or not.
    window_->layout()->invalidate();
    window_->layout()->activate();
    static_cast<ClientArea*>(client_)->DockBar();
}

void frmMainControls::OnClientMouseMove(std::function<void()> handler)
{
    static_cast<ClientArea*>(client_)->OnMouseMove = std::move(handler);
}

void frmMainControls::SetTabOrder()
{
    std::vector<QWidget*> order{grid, LeftColor, RightColor};
    for (int i = 0; i < 16; ++i)
        order.push_back(Color[i]);
    order.insert(order.end(),
                 {Ikon, cmdClear, txtAlpha, cmdGrid, cmdCut, cmdCopy, cmdPaste, picCap, cmdRotate, cmdFlipH, cmdFlipV});
    for (int i = 16; i < 48; ++i)
        order.push_back(Color[i]);
    order.push_back(picMode);
    for (int i = 7; i >= 0; --i)
        order.push_back(cmdShift[i]);
    for (PictureBox* box : picModeSel)
        order.push_back(box);
    order.push_back(cmdFont);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}
