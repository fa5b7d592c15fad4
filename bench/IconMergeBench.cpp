// Writing an edited entry back into an icon (read, merged, written whole)
// against exporting the default icon afresh.
#include "Bench.h"
#include "IconExport.h"
#include "Ratios.h"
#include "SampleDrawing.h"

#include <QTemporaryDir>

namespace {

void WriteBack16(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cinco.ico"));
    ExportChoice five;
    five.format = ExportChoice::Format::Ico;
    five.sides = {16, 24, 32, 48, 256};
    five.transparent = SampleGround;
    QImage drawing = SampleDrawing();
    if (!ExportIcon(drawing, five, path).ok()) {
        state.SkipWithError("the icon of five entries could not be written");
        return;
    }
    // The drawing as it is when it came from the icon's 16 entry.
    ExportChoice entry = five;
    entry.sides = {16};
    drawing = drawing.copy(0, 0, 16, 16);
    int edit = 0;
    for (auto _ : state) {
        drawing.setPixel(3, 3, ++edit % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        bool written = false;
        Timed(state, [&] { written = ExportIconKeepingOthers(drawing, entry, path).ok(); });
        if (!written) {
            state.SkipWithError("the entry could not be written back");
            break;
        }
    }
}

} // namespace

void RegisterIconMergeBenchmarks() { AddCase("Export/WriteBack16", WriteBack16, "Export/IcoDefault", 1.5); }
