#include "Look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QTranslator>

void ApplyTeselaLook(QApplication& app)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());

    // The design's face is not on a Linux desktop; DejaVu Sans, always
    // installed with the editor, takes its place under its own name.
    for (const char* name : {DesignFontName, "Ms Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("DejaVu Sans"));
    QFont font(QString::fromLatin1(DesignFontName));
    font.setPixelSize(11); // 8 points at 96 dots per inch, on any screen
    QApplication::setFont(font);

    // Qt's own dialogs and buttons speak Spanish like the rest of the window.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    static QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
}
