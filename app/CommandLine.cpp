#include "CommandLine.h"

#include "Drawing.h"
#include "IconSet.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Qt's own options of the window system, which QApplication takes out of
// the arguments later; hidden so that they are neither refused nor shown.
void AddQtOptions(QCommandLineParser& parser)
{
    // X11's -name is the set's --name too: what it means depends on --export-set.
    const char* valued[] = {"platform", "platformpluginpath", "platformtheme", "plugin",       "display",
                            "geometry", "qwindowgeometry",    "qwindowicon",   "qwindowtitle", "session",
                            "style",    "stylesheet",         "title",         "visual",       "fontengine"};
    const char* flags[] = {"reverse", "sync", "nograb", "dograb", "widgetcount"};
    for (const char* name : valued) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The set's request the options make, or why they make none.
QString ReadSetArguments(const QCommandLineParser& parser, const QCommandLineOption& folder, const QCommandLineOption& name,
                         const QStringList& files, SetRequest* request)
{
    if (parser.value(folder).isEmpty())
        return QStringLiteral("falta el nombre de CARPETA después de --export-set");
    if (files.isEmpty() || files.first().isEmpty())
        return QStringLiteral("falta el ARCHIVO del que se hace el conjunto");
    if (files.size() > 1)
        return QStringLiteral("sobra un argumento: %1 (el conjunto se hace de un solo archivo)").arg(files[1]);
    request->folder = parser.value(folder);
    request->file = files.first();
    request->name = parser.isSet(name) ? parser.value(name) : QFileInfo(request->file).completeBaseName();
    // The name becomes the files' own: it may not reach into another folder.
    if (!SetNameIsPlain(request->name))
        return QStringLiteral("el nombre «%1» no sirve para los archivos del conjunto; use --name con un nombre sin «/»")
            .arg(request->name);
    return {};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform xcb); so may ours be.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption exportTo(QStringLiteral("export"), QString(), QStringLiteral("SALIDA"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("N"));
    const QCommandLineOption sizes(QStringLiteral("sizes"), QString(), QStringLiteral("LISTA"));
    const QCommandLineOption transparent(QStringLiteral("transparent"), QString(), QStringLiteral("COLOR"));
    const QCommandLineOption keepOthers(QStringLiteral("keep-others"));
    const QCommandLineOption entry(QStringLiteral("entry"), QString(), QStringLiteral("N"));
    const QCommandLineOption blank(QStringLiteral("new"), QString(), QStringLiteral("N"));
    const QCommandLineOption exportSet(QStringLiteral("export-set"), QString(), QStringLiteral("CARPETA"));
    const QCommandLineOption setName(QStringLiteral("name"), QString(), QStringLiteral("NOMBRE"));
    parser.addOptions({exportTo, scale, sizes, transparent, keepOthers, entry, blank, exportSet, setName});
    AddQtOptions(parser);

    CommandLine line;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        line.action = CommandLine::Wrong;
        // Qt says it in English; the only other fault it finds is a missing value.
        static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
        const QRegularExpressionMatch noValue = missing.match(parser.errorText());
        line.error = !unknown.isEmpty()
            ? QStringLiteral("opción desconocida: %1%2").arg(unknown.first().size() == 1 ? u"-" : u"--", unknown.first())
            : noValue.hasMatch() ? QStringLiteral("falta un valor después de %1").arg(noValue.captured(1))
                                 : parser.errorText();
        return line;
    }
    // An export that answers with the help or the version would end in
    // success having written nothing.
    const QStringList exporting = {exportTo.names()[0],    scale.names()[0],      sizes.names()[0],
                                   transparent.names()[0], keepOthers.names()[0], exportSet.names()[0]};
    const auto asked
        = std::find_if(exporting.begin(), exporting.end(), [&parser](const QString& name) { return parser.isSet(name); });
    if (asked != exporting.end() && (parser.isSet(help) || parser.isSet(version))) {
        line.action = CommandLine::Wrong;
        line.error = QStringLiteral("%1 no va con --%2").arg(parser.isSet(help) ? u"--help" : u"--version", *asked);
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(blank)) {
        // A blank drawing opens nothing and exports nothing.
        bool number = false;
        const int side = parser.value(blank).toInt(&number);
        line.action = CommandLine::Wrong;
        if (asked != exporting.end())
            line.error = QStringLiteral("--new no va con --%1").arg(*asked);
        else if (parser.isSet(entry))
            line.error = QStringLiteral("--new no va con --entry");
        else if (!files.isEmpty())
            line.error = QStringLiteral("--new empieza un dibujo en blanco: sobra el ARCHIVO %1").arg(files.first());
        else if (!number || !IsDrawingSide(side))
            line.error = QStringLiteral("el tamaño «%1» de --new no es un número entero de 1 a %2")
                             .arg(parser.value(blank))
                             .arg(MaxSide);
        else
            line.action = CommandLine::Run;
        if (line.action == CommandLine::Run)
            line.side = side;
        return line;
    }
    if (parser.isSet(exportSet)) {
        line.error = ReadSetArguments(parser, exportSet, setName, files, &line.set);
        if (line.error.isEmpty())
            for (const QCommandLineOption* other : {&exportTo, &scale, &sizes, &keepOthers, &entry})
                if (parser.isSet(*other)) {
                    line.error = QStringLiteral("--%1 no va con --export-set").arg(other->names()[0]);
                    break;
                }
        if (line.error.isEmpty() && parser.isSet(transparent))
            line.error = ReadTransparent(parser.value(transparent), &line.set.transparent);
        line.action = line.error.isEmpty() ? CommandLine::ExportSet : CommandLine::Wrong;
        return line;
    }
    if (asked != exporting.end()) {
        const auto given = [&parser](const QCommandLineOption& option) {
            return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
        };
        line.error = ReadExportArguments(
            {given(exportTo), given(scale), given(sizes), given(transparent), files, given(entry), parser.isSet(keepOthers)},
            &line.exported);
        line.action = line.error.isEmpty() ? CommandLine::Export : CommandLine::Wrong;
        return line;
    }
    if (files.size() > 1) {
        line.action = CommandLine::Wrong;
        line.error = QStringLiteral("sobra un argumento: %1 (se abre un solo archivo)").arg(files[1]);
        return line;
    }
    if (parser.isSet(entry)) {
        line.error = ReadEntrySide(parser.value(entry), &line.entry);
        if (line.error.isEmpty() && (files.isEmpty() || files.first().isEmpty()))
            line.error = QStringLiteral("falta el ARCHIVO para --entry");
        if (!line.error.isEmpty()) {
            line.action = CommandLine::Wrong;
            return line;
        }
    }
    if (!files.isEmpty() && !files.first().isEmpty())
        line.file = QDir::cleanPath(QDir::current().absoluteFilePath(files.first()));
    return line;
}

QString UsageText()
{
    return QStringLiteral("Uso: tesela [opciones] [ARCHIVO | --new N]\n"
                          "     tesela --export SALIDA [--scale N] [--sizes LISTA] [--transparent #RRGGBB]\n"
                          "            [--entry N] [--keep-others] ARCHIVO\n"
                          "     tesela --export-set CARPETA [--name NOMBRE] [--transparent #RRGGBB] ARCHIVO\n");
}

QString HelpText()
{
    return UsageText()
        + QStringLiteral("Editor de Iconos: dibuja iconos de 32 × 32 píxeles, y de cualquier lado de 1 a 64.\n"
                         "\n"
                         "Opciones:\n"
                         "  -h, --help     Muestra esta ayuda y termina.\n"
                         "  -v, --version  Muestra el nombre y la versión del programa y termina.\n"
                         "  --new N        Empieza con un dibujo en blanco de N × N píxeles, de 1 a 64\n"
                         "                 (sin --new, de 32 × 32).\n"
                         "  --export SALIDA\n"
                         "                 Exporta ARCHIVO a SALIDA y termina, sin ventana: un PNG o un\n"
                         "                 icono de Windows con varios tamaños, según acabe en .png o .ico.\n"
                         "                 La imagen se lee en su propio tamaño, sin recortar nada; de un\n"
                         "                 icono, la que elige Abrir (la de 32 × 32 de más bits, si no la\n"
                         "                 mayor) o la de --entry. Una SALIDA que ya existe se reemplaza,\n"
                         "                 salvo con --keep-others.\n"
                         "  --scale N      PNG: N veces el tamaño de la imagen, de 1 a 16 (1 si no se da).\n"
                         "  --sizes LISTA  ICO: los tamaños, separados por comas, de 16, 24, 32, 48,\n"
                         "                 64, 128 y 256 y el de la imagen (16,32,48,256 si no se da).\n"
                         "                 El de la imagen es ella misma; los demás se hacen de ella,\n"
                         "                 por píxeles enteros donde su lado lo divide, si no por la media\n"
                         "                 de lo que cubre cada píxel. Una imagen que no es cuadrada\n"
                         "                 queda arriba a la izquierda, lo demás transparente.\n"
                         "  --transparent #RRGGBB\n"
                         "                 Los píxeles de exactamente ese color quedan transparentes.\n"
                         "  --entry N      Abre (o, con --export, lee) la imagen de N × N píxeles de\n"
                         "                 más bits del icono ARCHIVO, en lugar de la que elige Abrir,\n"
                         "                 como un dibujo de N × N, con N de 1 a 64; --sizes admite\n"
                         "                 también N. Una imagen mayor, o que no es cuadrada, no se abre.\n"
                         "  --export-set CARPETA\n"
                         "                 Escribe en CARPETA (que se crea si falta) el icono para cada\n"
                         "                 plataforma y termina, sin ventana: favicon.ico (16, 32 y 48),\n"
                         "                 NOMBRE.ico (16, 24, 32, 48, 64 y 256), NOMBRE.icns (de 16 a\n"
                         "                 1024), apple-touch-icon.png (180), icon-192.png, icon-512.png,\n"
                         "                 site.webmanifest y hicolor/NxN/apps/NOMBRE.png (de 16 a 512).\n"
                         "                 Los archivos de esos nombres se reemplazan; nada más se toca.\n"
                         "                 Cada tamaño sale de las imágenes cuadradas de ARCHIVO (de un\n"
                         "                 icono, todas; de otra imagen, ella misma): la de ese tamaño,\n"
                         "                 tal cual; si no, la menor de las mayores, reducida; si no, la\n"
                         "                 mayor de las que lo dividen, por píxeles enteros; si no, la\n"
                         "                 mayor, por píxeles enteros hasta pasarlo y luego reducida.\n"
                         "  --name NOMBRE  Con --export-set: el nombre de sus archivos (el de ARCHIVO\n"
                         "                 sin su extensión si no se da).\n"
                         "  --keep-others  ICO: si SALIDA ya es un icono, conserva tal cual sus imágenes\n"
                         "                 de los tamaños que no se escriben y reemplaza solo las de\n"
                         "                 los de --sizes; si SALIDA existe y no es un icono, no se\n"
                         "                 escribe nada.\n"
                         "\n"
                         "Argumentos:\n"
                         "  ARCHIVO        Imagen que se abre al empezar, como con Opciones > Abrir\n"
                         "                 (ICO, ICNS, BMP, PNG, GIF, JPEG, XPM, XBM, PBM, PGM, PPM);\n"
                         "                 con --export, la imagen que se exporta, leída igual.\n"
                         "\n"
                         "En la ventana, F1 muestra los atajos de teclado: las cifras 1 a 9 eligen las\n"
                         "herramientas, M y Mayús+M dibujan en espejo de izquierda a derecha y de\n"
                         "arriba abajo, I toma un color de la rejilla, X intercambia los colores,\n"
                         "T pinta transparente, Ctrl+Mayús+A elige la opacidad de cada pintura,\n"
                         "Ctrl+T muestra la transparencia, Ctrl+Mayús+P abre la vista previa,\n"
                         "Ctrl+Mayús+I las imágenes del icono abierto y Ctrl+Mayús+N cambia el\n"
                         "tamaño del dibujo.\n"
                         "\n"
                         "Ejemplos:\n"
                         "  tesela --export icono.ico --transparent '#FF00FF' dibujo.bmp\n"
                         "  tesela --export app.ico --keep-others --sizes 16 --entry 16 app.ico\n"
                         "  tesela --export-set iconos --name app app.ico\n"
                         "  tesela --new 48\n");
}

QString VersionText() { return QStringLiteral("Tesela " TESELA_VERSION "\n"); }
