#include "Look.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTranslator>
#include <array>

namespace {

// Fusion, but with the bevel of a push button drawn once for all the buttons
// of one size and look. Fusion keeps its bevels by each widget's palette,
// and every widget's palette is an object of its own: the window's seventeen
// buttons would each be drawn afresh, the largest part of its first frame.
class SharedBevels : public QProxyStyle {
public:
    SharedBevels()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool plain = painter->deviceTransform().type() <= QTransform::TxTranslate
            && painter->worldTransform().type() <= QTransform::TxTranslate;
        if (element != PE_PanelButtonCommand || !button || option->rect.isEmpty() || !plain) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatio();
        const QString key = QStringLiteral("tesela-bevel-%1x%2@%3-%4-%5-%6-%7")
                                .arg(option->rect.width())
                                .arg(option->rect.height())
                                .arg(ratio)
                                .arg(uint(option->state), 0, 16)
                                .arg(uint(button->features), 0, 16)
                                .arg(int(option->direction))
                                .arg(ColoursOf(option->palette), 0, 16);
        QPixmap bevel;
        if (!QPixmapCache::find(key, &bevel)) {
            bevel = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
            bevel.setDevicePixelRatio(ratio);
            bevel.fill(Qt::transparent);
            QStyleOptionButton atOrigin = *button;
            atOrigin.rect = QRect(QPoint(0, 0), option->rect.size());
            QPainter on(&bevel);
            QProxyStyle::drawPrimitive(element, &atOrigin, &on, widget);
            on.end();
            QPixmapCache::insert(key, bevel);
        }
        painter->drawPixmap(option->rect.topLeft(), bevel);
    }

private:
    // Every colour of the palette, in every group: two palettes of the same
    // colours draw the same bevel.
    static quint64 ColoursOf(const QPalette& palette)
    {
        std::array<QRgb, 3 * QPalette::NColorRoles> colours{};
        std::size_t i = 0;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                colours[i++] = palette.color(group, QPalette::ColorRole(role)).rgba();
        return qHashBits(colours.data(), sizeof(colours));
    }
};

// The keys as the editor's keys sheet and manual page name them ("Ctrl+Mayús+P"),
// where Qt's own Spanish says "Control+Mayúsculas+P" beside a menu item.
class KeyNames : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QShortcut") != 0)
            return {};
        if (qstrcmp(source, "Ctrl") == 0)
            return QStringLiteral("Ctrl");
        if (qstrcmp(source, "Shift") == 0)
            return QStringLiteral("Mayús");
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

void ApplyTeselaLook(QApplication& app)
{
    QApplication::setStyle(new SharedBevels);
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
    // Installed last, it is asked first.
    static KeyNames keyNames;
    app.installTranslator(&keyNames);
}
