#include "CommandLine.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

// Qt's own options of the window system, which QApplication takes out of
// the arguments later; hidden so that they are neither refused nor shown.
void AddQtOptions(QCommandLineParser& parser)
{
    const char* valued[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry",
                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet",
                            "name", "title", "visual", "fontengine"};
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
    AddQtOptions(parser);

    CommandLine line;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        line.action = CommandLine::Wrong;
        line.error = unknown.isEmpty()
            ? parser.errorText()
            : QStringLiteral("opción desconocida: %1%2").arg(unknown.first().size() == 1 ? u"-" : u"--", unknown.first());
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
    if (files.size() > 1) {
        line.action = CommandLine::Wrong;
        line.error = QStringLiteral("sobra un argumento: %1 (se abre un solo archivo)").arg(files[1]);
        return line;
    }
    if (!files.isEmpty() && !files.first().isEmpty())
        line.file = QDir::cleanPath(QDir::current().absoluteFilePath(files.first()));
    return line;
}

QString HelpText()
{
    return QStringLiteral(
        "Uso: tesela [opciones] [ARCHIVO]\n"
        "Editor de Iconos: dibuja iconos de 32 × 32 píxeles.\n"
        "\n"
        "Opciones:\n"
        "  -h, --help     Muestra esta ayuda y termina.\n"
        "  -v, --version  Muestra el nombre y la versión del programa y termina.\n"
        "\n"
        "Argumentos:\n"
        "  ARCHIVO        Imagen que se abre al empezar, como con Opciones > Abrir\n"
        "                 (ICO, BMP, PNG, GIF, JPEG, XPM, XBM, PBM, PGM, PPM).\n");
}

QString VersionText() { return QStringLiteral("Tesela " TESELA_VERSION "\n"); }
