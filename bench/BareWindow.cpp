#include "BareWindow.h"

#include <QMenuBar>
#include <QStatusBar>

BareWindow::BareWindow()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Opciones"));
    menu->addAction(QStringLiteral("&Abrir"));
    menu->addAction(QStringLiteral("&Grabar"));
    menu->addAction(QStringLiteral("&Salir"));
    statusBar()->showMessage(QStringLiteral("Listo"));

    auto* client = new QWidget;
    auto* grid = new QWidget(client);
    grid->setGeometry(0, 80, 322, 322);
    grid->setAutoFillBackground(true);
    setCentralWidget(client);
    // The editor's client area is 557 × 432 pixels, under its menu bar.
    resize(557, 432 + menuBar()->sizeHint().height());
}
