// Start-up to the first shown frame, in a process of its own each time.
#include "BareWindow.h"
#include "Bench.h"
#include "Look.h"
#include "Processes.h"
#include "QtCommonDialog.h"
#include "Ratios.h"
#include "frmMain.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Ends the process once the first exposed window has been painted: the
// expose paints and flushes it synchronously, and a queued call runs after.
class ExitAfterFirstFrame : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(
                this, [] { _exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

// The seconds from spawning this program as a child to its exit, or a
// negative value when it failed.
double SecondsToFirstFrame(const char* window)
{
    return SecondsToExit({QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), "--first-frame", window});
}

constexpr int Repetitions = 21;

// The windows are started in turns, bare then editor, so that a change in
// the machine's load falls on both alike; each case then reports its own.
struct Samples {
    std::vector<double> seconds;
    std::size_t next = 0;
};

Samples& SamplesOf(bool editor)
{
    static std::array<Samples, 2> samples = [] {
        std::array<Samples, 2> taken;
        for (int i = 0; i < Repetitions; ++i) {
            taken[0].seconds.push_back(SecondsToFirstFrame("bare"));
            taken[1].seconds.push_back(SecondsToFirstFrame("editor"));
        }
        return taken;
    }();
    return samples[editor ? 1 : 0];
}

void Startup(benchmark::State& state, bool editor)
{
    Samples& samples = SamplesOf(editor);
    for (auto _ : state) {
        const double seconds = samples.seconds[samples.next++ % samples.seconds.size()];
        if (seconds < 0) {
            state.SkipWithError("the child process did not show its window");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int RunToFirstFrame(int argc, char** argv, const char* window)
{
    QApplication app(argc, argv);
    ExitAfterFirstFrame watcher;
    app.installEventFilter(&watcher);
    // Never waits for ever, whatever goes wrong.
    QTimer::singleShot(10000, [] { _exit(3); });
    if (std::strcmp(window, "editor") == 0) {
        // As the editor's own main does it.
        QApplication::setApplicationName(QStringLiteral("Tesela"));
        ApplyTeselaLook(app);
        auto dialog = std::make_unique<QtCommonDialog>();
        QtCommonDialog& cd = *dialog;
        frmMain form(std::move(dialog));
        cd.SetOwner(&form);
        form.Form_Load();
        form.show();
        return app.exec();
    }
    if (std::strcmp(window, "bare") == 0) {
        ApplyTeselaLook(app);
        BareWindow bare;
        bare.show();
        return app.exec();
    }
    return 2;
}

void RegisterStartupBenchmarks()
{
    // One process for each repetition, reported as the median.
    auto add = [](const char* name, bool editor, const char* floor, double target) {
        AddProcessCase(
            name, [editor](benchmark::State& s) { Startup(s, editor); }, Repetitions, floor, target);
    };
    add("Startup/BareWindow", false, "", 0);
    add("Startup/Editor", true, "Startup/BareWindow", 1.15);
}
