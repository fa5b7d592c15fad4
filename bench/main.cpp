// The editor's benchmarks, on the offscreen platform, each reported with its
// ratio to a floor measured in the same run.
#include "Bench.h"
#include "Look.h"
#include "Ratios.h"

#include <QApplication>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strcmp(argv[1], "--first-frame") == 0)
        return RunToFirstFrame(argc, argv, argv[2]);

    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    ApplyTeselaLook(app);

    RegisterEditorBenchmarks();
    RegisterFileBenchmarks();
    RegisterPaletteBenchmarks();
    RegisterExportBenchmarks();
    RegisterIconMergeBenchmarks();
    RegisterStartupBenchmarks();
    RatioReporter reporter(benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    CloseEditorWindows();
    return reporter.AnyError() ? 1 : 0;
}
