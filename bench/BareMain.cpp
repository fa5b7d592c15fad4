// The bare window as a program of its own, started as the editor is.
#include "BareWindow.h"
#include "Look.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ApplyTeselaLook(app);
    BareWindow window;
    window.show();
    return app.exec();
}
