// What a screen reader hears of the window through the accessibility
// interfaces (AT-SPI reads the same ones): a Spanish name for every control.
#include "AccessibleNames.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <map>

namespace {

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(no accessible interface)");
}

using AccessibleNames = WindowFixture;

// Interactive controls and pictures, each with a name that is not one of the
// window's English hints nor a bare caption such as "<" or a font's name.
TEST_F(AccessibleNames, EveryControlOfTheClientAreaHasOne)
{
    const QStringList notNames = {QStringLiteral("Left Button Color"),
                                  QStringLiteral("Right Button Color"),
                                  QStringLiteral("Shifts Entire Image"),
                                  QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("<"),
                                  QStringLiteral(">"),
                                  QStringLiteral("Der"),
                                  QStringLiteral("Izq"),
                                  QStringLiteral("Sup"),
                                  QStringLiteral("Inf")};
    int walked = 0;
    for (QWidget* widget : form->Client()->findChildren<QWidget*>()) {
        const bool shown = qobject_cast<PictureBox*>(widget) || qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget);
        if (widget->focusPolicy() == Qt::NoFocus && !shown)
            continue;
        ++walked;
        const QString name = AccessibleName(widget);
        const QString what = QStringLiteral("%1 at %2,%3, tool tip \"%4\"")
                                 .arg(QString::fromLatin1(widget->metaObject()->className()))
                                 .arg(widget->x())
                                 .arg(widget->y())
                                 .arg(widget->toolTip());
        EXPECT_FALSE(name.trimmed().isEmpty()) << what.toStdString();
        EXPECT_FALSE(notNames.contains(name)) << what.toStdString() << ": " << name.toStdString();
    }
    // 9 tools, 48 swatches, 8 shifts and the rest: the walk did reach them.
    EXPECT_GE(walked, 9 + 48 + 8 + 20);
}

TEST_F(AccessibleNames, PicturesAndButtonsSayWhatTheyAre)
{
    const std::vector<std::pair<QWidget*, const char*>> expected = {
        {form->picModeSel[0], "Dibujar"},
        {form->picModeSel[1], "Línea"},
        {form->picModeSel[3], "Rellenar Rectangulo"},
        {form->picModeSel[6], "Texto"},
        {form->picModeSel[7], "Color de relleno"},
        {form->picModeSel[8], "Capturar zona"},
        {form->picMode, "Objeto seleccionado"},
        {form->LeftColor, "Color del botón izquierdo"},
        {form->RightColor, "Color del botón derecho"},
        {form->cmdShift[0], "Desplazar a la derecha"},
        {form->cmdShift[1], "Desplazar a la izquierda"},
        {form->cmdShift[2], "Desplazar hacia arriba"},
        {form->cmdShift[3], "Desplazar hacia abajo"},
        {form->cmdShift[4], "Desplazar arriba a la izquierda"},
        {form->cmdShift[7], "Desplazar abajo a la derecha"},
        {form->cmdFlipH, "Voltear horizontalmente"},
        {form->cmdFlipV, "Voltear verticalmente"},
        {form->cmdRotate, "Rotar"},
        {form->cmdClear, "Limpiar"},
        {form->cmdCut, "Cortar"},
        {form->cmdCopy, "Copiar"},
        {form->cmdPaste, "Pegar"},
        {form->grid, "Rejilla del icono"},
        {form->Ikon, "Icono"},
        {form->picCap, "Clip"},
        {form->txtAlpha, "Texto"},
        {form->cmdFont, "Fuente del texto"},
        {form->Frame3, "Posición imagen"},
    };
    for (const auto& [widget, name] : expected)
        EXPECT_EQ(AccessibleName(widget), QString::fromUtf8(name)) << name;
}

TEST_F(AccessibleNames, TheWindowLooksAsBefore)
{
    // Names are for screen readers only: the captions and hints stay the design's.
    EXPECT_EQ(form->LeftColor->toolTip(), QStringLiteral("Left Button Color"));
    EXPECT_EQ(form->cmdShift[0]->text(), QStringLiteral("Der"));
    EXPECT_EQ(form->cmdShift[0]->toolTip(), QStringLiteral("Derecha"));
    EXPECT_EQ(form->cmdFlipH->text(), QStringLiteral("&Horizontal"));
    EXPECT_TRUE(form->cmdCut->text().isEmpty());
    EXPECT_EQ(form->picModeSel[1]->toolTip(), QStringLiteral("Línea"));
}

// The base swatches by the standard names once start-up has coloured them,
// the others by their colour, and a custom one anew when a double-click
// gives it another.
TEST_F(AccessibleNames, SwatchesAreNamedByTheirColour)
{
    EXPECT_EQ(AccessibleName(form->Color[0]), QStringLiteral("Color 1: negro"));
    EXPECT_EQ(AccessibleName(form->Color[3]), QStringLiteral("Color 4: verde azulado"));
    EXPECT_EQ(AccessibleName(form->Color[8]), QStringLiteral("Color 9: gris"));
    EXPECT_EQ(AccessibleName(form->Color[12]), QStringLiteral("Color 13: rojo"));
    EXPECT_EQ(AccessibleName(form->Color[15]), QStringLiteral("Color 16: blanco"));
    EXPECT_EQ(AccessibleName(form->Color[40]), QStringLiteral("Color 41: blanco"));

    dialog->answers = {ScriptedDialog::ChooseColour(RGB(18, 52, 86)), ScriptedDialog::ChooseColour(QBColor(1))};
    form->Color_DblClick(40);
    EXPECT_EQ(AccessibleName(form->Color[40]), QStringLiteral("Color 41: rojo 18, verde 52, azul 86"));
    form->Color_DblClick(40);
    EXPECT_EQ(AccessibleName(form->Color[40]), QStringLiteral("Color 41: azul marino"));
}

// The mirrors' items of the icon's menu are heard by name, as items that
// can be checked, and checked while their mirror is on.
TEST_F(AccessibleNames, TheMirrorsItemsSayWhetherEachIsOn)
{
    const auto heard = [this] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), form->Ikon->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(form->Ikon, &event);
        QMenu* menu = form->Ikon->findChild<QMenu*>();
        std::map<QString, bool> checked;
        QAccessibleInterface* accessible = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        for (int i = 0; accessible && i < accessible->childCount(); ++i) {
            const QAccessibleInterface* item = accessible->child(i);
            if (item->text(QAccessible::Name).startsWith(QStringLiteral("Espejo"))) {
                EXPECT_TRUE(item->state().checkable) << item->text(QAccessible::Name).toStdString();
                checked[item->text(QAccessible::Name)] = item->state().checked;
            }
        }
        if (menu)
            menu->close();
        return checked;
    };
    const QString upright = QStringLiteral("Espejo, eje vertical"), level = QStringLiteral("Espejo, eje horizontal");
    using Heard = std::map<QString, bool>;
    EXPECT_EQ(heard(), (Heard{{upright, false}, {level, false}}));
    form->DrawingMirror().ToggleLevel();
    EXPECT_EQ(heard(), (Heard{{upright, false}, {level, true}}));
    form->DrawingMirror().ToggleUpright();
    EXPECT_EQ(heard(), (Heard{{upright, true}, {level, true}}));
}

TEST(SwatchName, StandardColoursByNameOthersByTheirParts)
{
    const std::vector<std::pair<Colour, const char*>> cases = {
        {QBColor(0), "Color 5: negro"},
        {QBColor(7), "Color 5: gris claro"},
        {QBColor(9), "Color 5: azul"},
        {QBColor(14), "Color 5: amarillo"},
        {QBColor(6), "Color 5: verde oliva"},
        {RGB(255, 128, 0), "Color 5: rojo 255, verde 128, azul 0"},
        {RGB(0, 0, 1), "Color 5: rojo 0, verde 0, azul 1"},
    };
    for (const auto& [colour, name] : cases)
        EXPECT_EQ(SwatchName(4, colour), QString::fromUtf8(name)) << name;
}

} // namespace
