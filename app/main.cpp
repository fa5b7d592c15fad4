#include "Look.h"
#include "QtCommonDialog.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesela"));
    ApplyTeselaLook(app);

    auto dialog = std::make_unique<QtCommonDialog>();
    QtCommonDialog& cd = *dialog;
    frmMain window(std::move(dialog));
    cd.SetOwner(&window);
    window.Form_Load();
    window.show();
    return app.exec();
}
