#include "AccessibleNames.h"

#include "Palette.h"
#include "Tools.h"
#include "frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

// The sixteen colours of QBColor, named as they look (QBColor's own names
// call light grey "white" and pure red "light red").
constexpr std::array<const char*, 16> StandardNames = {
    "negro", "azul marino", "verde",      "verde azulado", "granate", "morado", "verde oliva", "gris claro",
    "gris",  "azul",        "verde lima", "cian",          "rojo",    "fucsia", "amarillo",    "blanco",
};

// The shift buttons in the order of their indexes.
constexpr std::array<const char*, 8> ShiftNames = {
    "Desplazar a la derecha",         "Desplazar a la izquierda",        "Desplazar hacia arriba",
    "Desplazar hacia abajo",          "Desplazar arriba a la izquierda", "Desplazar arriba a la derecha",
    "Desplazar abajo a la izquierda", "Desplazar abajo a la derecha",
};

void Name(QWidget* control, const char* name) { control->setAccessibleName(QString::fromUtf8(name)); }

} // namespace

QString OpacityText(Paint paint)
{
    if (paint.IsOpaque())
        return {};
    return paint.IsTransparent() ? QStringLiteral(": Transparente")
                                 : QStringLiteral(" al %1 %").arg(PercentOfOpacity(paint.Opacity()));
}

QString SwatchName(int index, Paint colour)
{
    const Colour rgb = ResolveColour(colour);
    QString name;
    for (int n = 0; n < 16 && name.isEmpty(); ++n)
        if (QBColor(n) == rgb)
            name = QString::fromUtf8(StandardNames[static_cast<std::size_t>(n)]);
    if (name.isEmpty())
        name = QStringLiteral("rojo %1, verde %2, azul %3").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
    if (colour.IsTransparent())
        return QStringLiteral("Color %1: transparente").arg(index + 1);
    return QStringLiteral("Color %1: %2").arg(index + 1).arg(name) + OpacityText(colour);
}

void NameForScreenReaders(frmMain& window)
{
    Name(window.picMode, "Objeto seleccionado");
    for (std::size_t i = 0; i < window.picModeSel.size(); ++i)
        Name(window.picModeSel[i], ToolTable[i].hint);
    Name(window.txtAlpha, "Texto");
    Name(window.cmdFont, "Fuente del texto");
    Name(window.grid, "Rejilla del icono");
    // A button box's name says when its paint is not opaque, and how far.
    const std::pair<PictureBox*, const char*> buttons[]
        = {{window.LeftColor, "Color del botón izquierdo"}, {window.RightColor, "Color del botón derecho"}};
    for (const auto& [box, name] : buttons) {
        const auto rename
            = [box = box, name = name] { box->setAccessibleName(QString::fromUtf8(name) + OpacityText(box->BackColor())); };
        rename();
        QObject::connect(box, &PictureBox::DrawingChanged, box, rename);
    }
    Name(window.Ikon, "Icono");
    Name(window.picCap, "Clip");
    Name(window.cmdClear, "Limpiar");
    Name(window.cmdCut, "Cortar");
    Name(window.cmdCopy, "Copiar");
    Name(window.cmdPaste, "Pegar");
    Name(window.cmdRotate, "Rotar");
    Name(window.cmdFlipH, "Voltear horizontalmente");
    Name(window.cmdFlipV, "Voltear verticalmente");
    for (std::size_t i = 0; i < ShiftNames.size(); ++i)
        Name(window.cmdShift[i], ShiftNames[i]);
    Name(window.SBar, "Barra de estado");

    // A swatch's drawing changes only with its colour: its name follows.
    for (int i = 0; i < Palette::Swatches; ++i) {
        PictureBox* swatch = window.Color[static_cast<std::size_t>(i)];
        const auto rename = [swatch, i] { swatch->setAccessibleName(SwatchName(i, swatch->BackColor())); };
        rename();
        QObject::connect(swatch, &PictureBox::DrawingChanged, swatch, rename);
    }
}
