// Start-up to the first shown frame, in a process of its own each time.
#include "BareWindow.h"
#include "Bench.h"
#include "Look.h"
#include "Processes.h"
#include "QtCommonDialog.h"
#include "Ratios.h"
#include "StockWindow.h"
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

// The windows are started in turns, bare, stock and editor, so that a
// change in the machine's load falls on all alike; each case then reports its own.
constexpr std::array<const char*, 3> Windows = {"bare", "stock", "editor"};

struct Samples {
    std::vector<double> seconds;
    std::size_t next = 0;
};

Samples& SamplesOf(std::size_t window)
{
    static std::array<Samples, Windows.size()> samples = [] {
        std::array<Samples, Windows.size()> taken;
        for (int i = 0; i < Repetitions; ++i)
            for (std::size_t w = 0; w < Windows.size(); ++w)
                taken[w].seconds.push_back(SecondsToFirstFrame(Windows[w]));
        return taken;
    }();
    return samples[window];
}

void Startup(benchmark::State& state, std::size_t window)
{
    Samples& samples = SamplesOf(window);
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
    if (std::strcmp(window, "stock") == 0) {
        ApplyTeselaLook(app);
        StockWindow stock;
        stock.show();
        return app.exec();
    }
    return 2;
}

void RegisterStartupBenchmarks()
{
    // One process for each repetition, reported as the median.
    auto add = [](const char* name, std::size_t window, const char* floor, double target) {
        AddProcessCase(
            name, [window](benchmark::State& s) { Startup(s, window); }, Repetitions, floor, target);
    };
    add("Startup/BareWindow", 0, "", 0);
    add("Startup/StockWindow", 1, "", 0);
    // Against the stock controls, and (shown only) against a window of none.
    add("Startup/Editor", 2, "Startup/StockWindow", 1.10);
    add("Startup/Editor/AgainstBare", 2, "Startup/BareWindow", 0);
}
