#include "Commands.h"

#include "Tools.h"
#include "frmMain.h"

#include <QChar>
#include <QKeySequence>
#include <algorithm>

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<Command> MakeCommands()
{
    using K = QKeyCombination;
    std::vector<Command> rows = {
        {{K(Qt::CTRL, Qt::Key_Z)},
         Text("Deshacer"),
         Text("Deshace el último cambio de la imagen."),
         &frmMain::Undo,
         DuringStroke::Waits,
         true},
        {{K(Qt::CTRL, Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)},
         Text("Rehacer"),
         Text("Rehace lo deshecho."),
         &frmMain::Redo,
         DuringStroke::Waits,
         true},
        {{K(Qt::CTRL, Qt::Key_C)},
         Text("Copiar"),
         Text("Copia la zona capturada al portapapeles del escritorio."),
         &frmMain::CopyKey},
        {{K(Qt::CTRL, Qt::Key_X)},
         Text("Cortar"),
         Text("Corta la zona capturada y la deja en el portapapeles del escritorio."),
         &frmMain::CutKey},
        {{K(Qt::CTRL, Qt::Key_V)},
         Text("Pegar"),
         Text("Pega la imagen del portapapeles del escritorio."),
         &frmMain::PasteFromClipboard},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_E)},
         Text("Exportar…"),
         Text("Exporta el icono como PNG, como ICO o como un conjunto de iconos para cada plataforma."),
         &frmMain::Export},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_I)},
         Text("Imágenes del icono…"),
         Text("Lista las imágenes del icono del que viene el dibujo, para abrir otra en la rejilla."),
         &frmMain::ShowIconEntries,
         DuringStroke::Waits,
         false,
         true},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_N)},
         Text("Tamaño del dibujo…"),
         Text("Cambia el lado del dibujo, de 1 a 64 píxeles, conservando lo dibujado desde la esquina superior izquierda "
              "o borrándolo."),
         &frmMain::ChooseDrawingSize,
         DuringStroke::Waits,
         false,
         true},
    };
    // The digits in the order of the tools' pictures in "Seleccionar Objeto".
    for (int i = 0; i < PickableTools; ++i)
        rows.push_back({{K(Qt::NoModifier, Qt::Key(Qt::Key_1 + i))},
                        Text(ToolTable[std::size_t(i)].hint),
                        Text("Elige la herramienta «%1».").arg(Text(ToolTable[std::size_t(i)].hint)),
                        [i](frmMain& w) { w.picModeSel_Click(i); }});
    const std::vector<Command> more = {
        {{K(Qt::NoModifier, Qt::Key_M)},
         Text("Espejo, eje vertical"),
         Text("Cada herramienta dibuja también el reflejo de lo que pinta al otro lado del eje vertical, de izquierda a "
              "derecha; otra vez, deja de hacerlo."),
         [](frmMain& w) { w.DrawingMirror().ToggleUpright(); },
         DuringStroke::Waits,
         false,
         true,
         [](const frmMain& w) { return w.DrawingMirror().Axes().upright; }},
        {{K(Qt::SHIFT, Qt::Key_M)},
         Text("Espejo, eje horizontal"),
         Text("Cada herramienta dibuja también el reflejo de lo que pinta al otro lado del eje horizontal, de arriba "
              "abajo; otra vez, deja de hacerlo."),
         [](frmMain& w) { w.DrawingMirror().ToggleLevel(); },
         DuringStroke::Waits,
         false,
         true,
         [](const frmMain& w) { return w.DrawingMirror().Axes().level; }},
        {{K(Qt::NoModifier, Qt::Key_I)},
         Text("Cuentagotas, botón izquierdo"),
         Text("Da al botón izquierdo el color de la celda de la rejilla bajo el puntero."),
         [](frmMain& w) { w.TakeColour(1); },
         DuringStroke::Acts},
        {{K(Qt::SHIFT, Qt::Key_I)},
         Text("Cuentagotas, botón derecho"),
         Text("Da al botón derecho el color de la celda de la rejilla bajo el puntero."),
         [](frmMain& w) { w.TakeColour(2); },
         DuringStroke::Acts},
        {{K(Qt::NoModifier, Qt::Key_X)},
         Text("Intercambiar colores"),
         Text("Intercambia los colores de los botones izquierdo y derecho."),
         &frmMain::SwapColours,
         DuringStroke::Acts},
        {{K(Qt::NoModifier, Qt::Key_T)},
         Text("Transparente, botón izquierdo"),
         Text("Da al botón izquierdo la pintura transparente: lo que pinta queda transparente."),
         [](frmMain& w) { w.TakeTransparentPaint(1); },
         DuringStroke::Acts},
        {{K(Qt::SHIFT, Qt::Key_T)},
         Text("Transparente, botón derecho"),
         Text("Da al botón derecho la pintura transparente."),
         [](frmMain& w) { w.TakeTransparentPaint(2); },
         DuringStroke::Acts},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_A)},
         Text("Opacidad…"),
         Text("Elige la opacidad de la pintura de cada botón, de 0 a 100 por ciento."),
         &frmMain::ChooseOpacity,
         DuringStroke::Waits,
         false,
         true},
        {{K(Qt::CTRL, Qt::Key_T)},
         Text("Ver transparencia"),
         Text("Muestra lo transparente de la rejilla y del icono sobre un damero; otra vez, como antes."),
         &frmMain::ToggleTransparencyView,
         DuringStroke::Acts},
        {{K(Qt::NoModifier, Qt::Key_F1)},
         Text("Atajos de teclado"),
         Text("Muestra la lista de los atajos de teclado."),
         &frmMain::ShowKeysSheet,
         DuringStroke::Acts,
         false,
         true},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_P)},
         Text("Vista previa"),
         Text("Muestra el icono en tamaño real, al doble y en mosaico, y sigue cada cambio."),
         &frmMain::ShowPreview,
         DuringStroke::Acts,
         false,
         true},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_O)},
         Text("Cargar paleta…"),
         Text("Llena las muestras, desde la primera, con los colores de un archivo de paleta."),
         &frmMain::LoadPalette,
         DuringStroke::Waits,
         false,
         true},
        {{K(Qt::CTRL | Qt::SHIFT, Qt::Key_S)},
         Text("Guardar paleta…"),
         Text("Guarda las 48 muestras como archivo de paleta."),
         &frmMain::SavePalette,
         DuringStroke::Waits,
         false,
         true},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// What the text box does with its own keys: undo, redo, copy, cut and paste of its text.
const std::array<QKeyCombination, 6> TextBoxEditingKeys = {
    QKeyCombination(Qt::CTRL, Qt::Key_Z), QKeyCombination(Qt::CTRL, Qt::Key_Y), QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z),
    QKeyCombination(Qt::CTRL, Qt::Key_C), QKeyCombination(Qt::CTRL, Qt::Key_X), QKeyCombination(Qt::CTRL, Qt::Key_V),
};

} // namespace

const std::vector<Command>& WindowCommands()
{
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

const Command* CommandOfKey(QKeyCombination key)
{
    for (const Command& command : WindowCommands())
        if (std::find(command.keys.begin(), command.keys.end(), key) != command.keys.end())
            return &command;
    return nullptr;
}

bool TextBoxKeepsKey(QKeyCombination key)
{
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && k < Qt::Key_Escape && QChar::isPrint(char32_t(k)))
        return true;
    return std::find(TextBoxEditingKeys.begin(), TextBoxEditingKeys.end(), key) != TextBoxEditingKeys.end();
}

QString PortableKeyText(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

QString KeyText(const QKeySequence& keys)
{
    return PortableKeyText(keys).replace(QStringLiteral("Shift"), QStringLiteral("Mayús"));
}
