#include "CommandLine.h"
#include "Look.h"
#include "QtCommonDialog.h"
#include "Signals.h"
#include "Version.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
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

// Qt's file dialog keeps the folders a user worked in (its history, the last
// one visited) in Qt's own settings file in the user's configuration. The
// editor remembers nothing between runs and leaves no such record: Qt's
// settings of this run live in a folder of its own, gone when it ends, so
// the dialogs still remember within the run. Where no such folder can be
// made, under a path that can never exist.
std::unique_ptr<QTemporaryDir> SettingsOfThisRun()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString base = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
    auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tesela-XXXXXX"));
    const QString path = folder->isValid() ? folder->path() : QStringLiteral("/dev/null/tesela");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, path);
    return folder;
}

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line = ParseCommandLine(Arguments(argc, argv));
    switch (line.action) {
    case CommandLine::Help: Print(stdout, HelpText()); return 0;
    case CommandLine::Version: Print(stdout, VersionText()); return 0;
    case CommandLine::Wrong: Print(stderr, QStringLiteral("tesela: %1\n%2").arg(line.error, UsageText())); return 2;
    case CommandLine::Export: return RunExport(argc, argv, line.exported);
    case CommandLine::ExportSet: return RunExportSet(argc, argv, line.set);
    case CommandLine::Run: break;
    }
    // An entry asked for by name is answered here when it cannot be opened,
    // as the export answers it: nothing is opened in its stead, or cut down.
    if (line.entry > 0)
        if (const QString wrong = EntryFault(argc, argv, line.file, line.entry); !wrong.isEmpty()) {
            Print(stderr, QStringLiteral("tesela: %1.\n").arg(wrong));
            return 1;
        }

    // From here on a session's request to end waits for the event loop,
    // so the run's folder never outlives the run.
    EndSignals endSignals;
    const std::unique_ptr<QTemporaryDir> settings = SettingsOfThisRun();
    QApplication app(argc, argv);
    endSignals.Listen();
    QApplication::setApplicationName(QStringLiteral("Tesela"));
    QApplication::setApplicationVersion(QStringLiteral(TESELA_VERSION));
    // The desktop entry's name, so that the window manager and the menu match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESELA_APP_ID));
    ApplyTeselaLook(app);

    auto dialog = std::make_unique<QtCommonDialog>();
    QtCommonDialog& cd = *dialog;
    frmMain window(std::move(dialog), line.side);
    cd.SetOwner(&window);
    window.Form_Load();
    window.show();
    // Logging out or Ctrl+C ends the editor as "&Salir" does; quit() ends
    // the loop of an open dialog too, which would keep the program running.
    QObject::connect(&endSignals, &EndSignals::Received, &window, [&window] {
        window.mnuFileExit_Click();
        QCoreApplication::quit();
    });
    // Opened once the window is up, so that a message about it has a window to stand on.
    if (!line.file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file = line.file, entry = line.entry] { window.OpenFile(file, entry); });
    return app.exec();
}
