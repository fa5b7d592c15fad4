/*
 * Lays out a still window of stock Qt widgets at fixed places; no signal is connected, so the
 * controls carry out none of the editor's commands. Places and sizes are given in twips and pass
 * through At, which turns them into pixels, and no layout manager moves them later. A control's
 * place counts from the corner of its parent, the client widget or a frame, and that parent also
 * owns it.
 */
#include "StockWindow.h"

#include "Palette.h"
#include "PictureBox.h"
#include "Pictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <array>

namespace {

// Returns the widget with its own type, so that one expression can make it, place it and keep it
// as a parent for others.
template <typename W>
W* At(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(PixelsOfTwips(QRect(left, top, width, height)));
    return widget;
}

// A picture box as a plain widget: its place, and a ground to fill.
QWidget* Box(QWidget* parent, int left, int top, int width, int height)
{
    auto* box = At(new QWidget(parent), left, top, width, height);
    // Without this Qt fills no ground for a plain child widget, and only its parent's would show.
    box->setAutoFillBackground(true);
    return box;
}

} // namespace

StockWindow::StockWindow()
{
    setWindowTitle(QStringLiteral("Editor de Iconos"));
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Opciones"));
    for (const char* item : {"&Abrir", "&Grabar", "&Salir"})
        menu->addAction(QString::fromUtf8(item));

    auto* client = new QWidget;
    QGroupBox* objeto = At(new QGroupBox(QStringLiteral("Objeto"), client), 0, 120, 855, 975);
    Box(objeto, 150, 240, 540, 540);
    QGroupBox* tools = At(new QGroupBox(QStringLiteral("Seleccionar Objeto"), client), 960, 120, 4575, 975);
    // The step of 480 twips is less than the width of 540, so neighbours overlap by 60: the first
    // box covers 120 to 660 and the second starts at 600. The ninth ends at 120 + 480 × 8 + 540 =
    // 4500, inside the frame's 4575.
    for (int i = 0; i < 9; ++i)
        Box(tools, 120 + 480 * i, 240, 540, 540);
    At(new QLabel(QStringLiteral("Texto:"), client), 5640, 285, 735, 255);
    At(new QLineEdit(client), 6120, 240, 1455, 285);
    At(new QPushButton(QStringLiteral("MS Sans Serif"), client), 5640, 600, 2295, 375);
    Box(client, 0, 1200, 4832, 4832);
    Box(client, 4920, 1200, 495, 495);
    Box(client, 5400, 1200, 495, 495);
    for (int i = 0; i < Palette::Swatches; ++i)
        Box(client, Palette::Place(i).x(), Palette::Place(i).y(), Palette::WidthTwips(i), Palette::HeightTwips);
    Box(client, 4920, 4920, 540, 540);
    At(new QLabel(QStringLiteral("Icono"), client), 5520, 5040, 615, 255);
    Box(client, 4920, 5400, 540, 540);
    At(new QLabel(QStringLiteral("Clip"), client), 5520, 5520, 495, 255);

    struct Button {
        const char* caption; // or the picture's name, for the clip's three
        int left, top;
        bool picture;
    };
    static constexpr std::array<Button, 8> buttons = {{
        {"&Limpiar", 6000, 1200, false},
        {"clip_cut", 6960, 1200, true},
        {"&Reja No", 6000, 1800, false},
        {"clip_copy", 6960, 1800, true},
        {"R&otar", 6000, 2400, false},
        {"clip_paste", 6960, 2400, true},
        {"&Horizontal", 6000, 3000, false},
        {"&Vertical", 6960, 3000, false},
    }};
    for (const Button& b : buttons) {
        auto* button = At(new QPushButton(client), b.left, b.top, 855, 375);
        if (b.picture)
            button->setIcon(QIcon(QPixmap::fromImage(Picture(b.caption))));
        else
            button->setText(QString::fromUtf8(b.caption));
    }
    QGroupBox* shifts = At(new QGroupBox(QStringLiteral("Posición imagen"), client), 6000, 3840, 2100, 2055);
    static constexpr std::array<std::pair<const char*, QPoint>, 8> compass = {{
        {"Der", {1440, 840}},
        {"Izq", {240, 840}},
        {"Sup", {840, 240}},
        {"Inf", {840, 1440}},
        {"<", {240, 240}},
        {">", {1440, 240}},
        {"<", {240, 1440}},
        {">", {1440, 1440}},
    }};
    for (const auto& [caption, at] : compass)
        At(new QPushButton(QString::fromUtf8(caption), shifts), at.x(), at.y(), 495, 495);
    // The window takes ownership here of the client, which had no parent until now, and with it of
    // the controls placed on it.
    setCentralWidget(client);

    // Each panel has the same stretch of 1, so the empty one also takes a share of the bar's
    // width.
    for (const char* panel : {"Dibujar", "12:00", ""})
        statusBar()->addWidget(new QLabel(QString::fromUtf8(panel)), 1);
    // The editor's client area is 557 × 432 pixels, under its menu bar.
    resize(557, 432 + menuBar()->sizeHint().height());
}
