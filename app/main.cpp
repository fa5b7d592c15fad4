#include "CommandLine.h"
#include "Look.h"
#include "QtCommonDialog.h"
#include "frmMain.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace {

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(Arguments(argc, argv));
    switch (line.action) {
    case CommandLine::Help:
        Print(stdout, HelpText());
        return 0;
    case CommandLine::Version:
        Print(stdout, VersionText());
        return 0;
    case CommandLine::Wrong:
        Print(stderr, QStringLiteral("tesela: %1\n%2\n").arg(line.error, HelpText().section(u'\n', 0, 0)));
        return 2;
    case CommandLine::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesela"));
    QApplication::setApplicationVersion(QStringLiteral(TESELA_VERSION));
    // The desktop entry's name, so that the window manager and the menu match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tesela.Tesela"));
    ApplyTeselaLook(app);

    auto dialog = std::make_unique<QtCommonDialog>();
    QtCommonDialog& cd = *dialog;
    frmMain window(std::move(dialog));
    cd.SetOwner(&window);
    window.Form_Load();
    window.show();
    // Opened once the window is up, so that a message about it has a window to stand on.
    if (!line.file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file = line.file] { window.OpenFile(file); });
    return app.exec();
}
