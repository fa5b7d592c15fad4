// The editor's own work, end to end through its window, against floors of
// plain image and widget work of the same size.
#include "Bench.h"
#include "IconEntriesWindow.h"
#include "IconExport.h"
#include "IconPreview.h"
#include "Ratios.h"
#include "ScriptedDialog.h"
#include "Tools.h"
#include "Twips.h"
#include "frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Cells = 32 * 32;
constexpr int CellPixels = 10;

// Every paint a widget really receives, and the largest of them.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget)
        : widget_(widget)
    {
        widget_->installEventFilter(this);
    }
    ~PaintLog() override { widget_->removeEventFilter(this); }

    int count = 0;
    QSize largest;
    int largestArea = 0; // of the rectangles of one paint's region

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            largest = largest.expandedTo(region.boundingRect().size());
            int area = 0;
            for (const QRect& r : region)
                area += r.width() * r.height();
            largestArea = std::max(largestArea, area);
        }
        return false;
    }

private:
    QWidget* widget_;
};

void ShowExposed(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// Delivers what is pending, the paints of every update included: the
// repaint manager posts one request for them.
void Settle() { QCoreApplication::sendPostedEvents(); }

std::unique_ptr<frmMain> editor;

frmMain& Editor()
{
    if (!editor) {
        editor = std::make_unique<frmMain>(std::make_unique<ScriptedDialog>());
        editor->Form_Load();
        ShowExposed(*editor);
    }
    return *editor;
}

// The largest drawing there is, 64 × 64, in cells of 5 pixels.
std::unique_ptr<frmMain> editor64;

frmMain& Editor64()
{
    if (!editor64) {
        editor64 = std::make_unique<frmMain>(std::make_unique<ScriptedDialog>(), 64);
        editor64->Form_Load();
        ShowExposed(*editor64);
    }
    return *editor64;
}

// A second window whose changes reach no history: the floor of recording.
std::unique_ptr<frmMain> unrecorded;

frmMain& Unrecorded()
{
    if (!unrecorded) {
        unrecorded = std::make_unique<frmMain>(std::make_unique<ScriptedDialog>());
        unrecorded->Form_Load();
        unrecorded->Recorder().SetRecording(false);
        ShowExposed(*unrecorded);
    }
    return *unrecorded;
}

// The window as after start-up, with a pattern in the image so that every
// transform moves pixels that differ.
frmMain& Fresh(frmMain& form, bool linesOn = true)
{
    if (form.LinesOn() != linesOn)
        form.cmdGrid_Click();
    form.picModeSel_Click(ToolDraw);
    // The button colours the window starts with.
    form.LeftColor->SetBackColor(MenuTextColour);
    form.RightColor->SetBackColor(TitleBarTextColour);
    Surface& ikon = form.Ikon->Drawing();
    {
        const Surface::Batch batch(ikon);
        for (int y = 0; y < form.DrawingSide(); ++y)
            for (int x = 0; x < form.DrawingSide(); ++x)
                ikon.PSet(x, y, QBColor((x / 4 + y / 4 + x * y) % 16));
    }
    form.RefreshGrid();
    QCoreApplication::processEvents();
    return form;
}

frmMain& Fresh(bool linesOn = true) { return Fresh(Editor(), linesOn); }

// The middle of a cell, in the grid's twips, as the tests place events.
double Centre(int cell) { return cell * CellSize + CellSize / 2.0; }

void Drag(frmMain& form, int button, double x1, double y1, double x2, double y2)
{
    form.grid_MouseMove(0, 0, x1, y1);
    form.grid_MouseDown(button, 0, x1, y1);
    form.grid_MouseMove(button, 0, x2, y2);
    form.grid_MouseUp(button, 0, x2, y2);
}

void FloorRefreshGrid(benchmark::State& state)
{
    QImage grid(32 * CellPixels, 32 * CellPixels, QImage::Format_RGB32);
    QImage ikon(32, 32, QImage::Format_RGB32);
    ikon.fill(Qt::white);
    uint colour = 0xff000000;
    for (auto _ : state)
        Timed(state, [&] {
            grid.fill(colour ^= 0x00ffffff);
            QRgb sum = 0;
            for (int y = 0; y < 32; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(ikon.constScanLine(y));
                for (int x = 0; x < 32; ++x)
                    sum += line[x];
            }
            benchmark::DoNotOptimize(sum);
            benchmark::ClobberMemory();
        });
}

// Half the image transparent and a quarter half so, with transparency
// shown over the checker (the view's work), or that image as it shows.
void ShowHalfTransparent(frmMain& form, bool shown)
{
    Surface& ikon = form.Ikon->Drawing();
    QImage pixels = ikon.Image();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + y) % 2)
                pixels.setPixel(x, y, (x * y) % 4 ? 0u : qRgba(200, 40, 90, 128));
    ikon.SetPixels(pixels);
    if (shown)
        form.ToggleTransparencyView();
}

void RefreshGrid(benchmark::State& state, bool linesOn, frmMain& window = Editor())
{
    frmMain& form = Fresh(window, linesOn);
    for (auto _ : state) {
        Timed(state, [&] { form.RefreshGrid(); });
        Settle();
    }
}

// A widget that shows an image, as plainly as a widget can.
class PlainView : public QWidget {
public:
    explicit PlainView(QWidget* parent)
        : QWidget(parent)
        , image(32 * CellPixels, 32 * CellPixels, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }
};

// A window the editor's size holding a plain view where the grid stands.
struct PlainWindow {
    QWidget window;
    PlainView* view;
    PlainWindow()
        : view(new PlainView(&window))
    {
        window.resize(Editor().size());
        view->setGeometry(Editor().grid->geometry());
    }
};
std::unique_ptr<PlainWindow> plain;

const char* PaintCheck(const PaintLog& log, int expected, int cell = CellPixels)
{
    if (log.count != expected)
        return "the paint did not happen within the iteration";
    if (log.largest.width() > cell || log.largest.height() > cell)
        return "one move repainted more than one cell";
    return nullptr;
}

std::string PaintLabel(const PaintLog& log)
{
    return "largest repaint " + std::to_string(log.largest.width()) + "x" + std::to_string(log.largest.height()) + " px";
}

void FloorPencilMove(benchmark::State& state)
{
    if (!plain) {
        plain = std::make_unique<PlainWindow>();
        ShowExposed(plain->window);
    }
    PlainView& view = *plain->view;
    PaintLog log(&view);
    QRgb colour = 0xff000000;
    for (int cell = 0; auto _ : state) {
        colour ^= 0x00ffffff;
        const QRect box((cell % 32) * CellPixels, (cell / 32) * CellPixels, CellPixels, CellPixels);
        cell = (cell + 1) % Cells;
        const int before = log.count;
        Timed(state, [&] {
            for (int y = box.top(); y <= box.bottom(); ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(view.image.scanLine(y));
                std::fill(line + box.left(), line + box.right() + 1, colour);
            }
            view.update(box);
            Settle();
        });
        if (const char* fault = PaintCheck(log, before + 1)) {
            state.SkipWithError(fault);
            break;
        }
    }
    state.SetLabel(PaintLabel(log));
}

QMouseEvent MouseAt(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    return QMouseEvent(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
}

// A move with the left button held, through the window's handler, the
// pencil and the grid's repaint: into the next cell (the status bar's cell
// panel changes too), or to another point of the same cell.
void PencilMove(benchmark::State& state, bool nextCell, frmMain& window)
{
    frmMain& form = Fresh(window);
    PictureBox* grid = form.grid;
    const int border = grid->BorderWidth(), side = form.DrawingSide(), pixels = form.View().CellPixels();
    // Three tenths into a cell, and as far again for a move within it.
    const int in = 3 * pixels / 10;
    auto pointIn = [border, side, pixels, in](int cell, int offset) {
        return QPoint(border + (cell % side) * pixels + in + offset, border + (cell / side) * pixels + in + offset);
    };
    QMouseEvent press = MouseAt(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pointIn(0, 0));
    QApplication::sendEvent(grid, &press);
    QCoreApplication::processEvents();

    // Each move paints in the other colour, so that none repeats what the cell holds.
    const Paint colours[2] = {form.LeftColor->BackColor(), TitleBarTextColour};
    PaintLog log(grid);
    for (int move = 1; auto _ : state) {
        form.LeftColor->SetBackColor(colours[move % 2]);
        QCoreApplication::processEvents();
        const QPoint at = nextCell ? pointIn(move % (side * side), 0) : pointIn(0, in * (move % 2));
        QMouseEvent event = MouseAt(grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
        ++move;
        const int before = log.count;
        Timed(state, [&] {
            QApplication::sendEvent(grid, &event);
            Settle();
        });
        if (const char* fault = PaintCheck(log, before + 1, pixels)) {
            state.SkipWithError(fault);
            break;
        }
    }
    QMouseEvent release = MouseAt(grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pointIn(0, 0));
    QApplication::sendEvent(grid, &release);
    form.LeftColor->SetBackColor(colours[0]);
    QCoreApplication::processEvents();
    state.SetLabel(PaintLabel(log));
}

// A stroke as a fast mouse draws it: MovesPerFrame moves with the left
// button held, each into the next cell, then a frame of the screen goes by,
// when the preview (if open) paints what changed in it.
constexpr int MovesPerFrame = 8;

void StrokeFrame(benchmark::State& state, bool preview)
{
    frmMain& form = Fresh();
    // Made once it is first opened; closed, it is the preview a user closed.
    form.ShowPreview();
    IconPreview& shown = *form.Preview();
    if (!preview) {
        shown.close();
    } else {
        ShowExposed(shown);
        // Whatever the platform sends a new window (activation, a second expose) is over.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The frame's wait is the screen's, not the editor's work: it is cut short.
    const auto frameGoesBy = [&shown] {
        for (QTimer* timer : shown.findChildren<QTimer*>())
            if (timer->isActive())
                timer->start(0);
        QCoreApplication::processEvents();
        Settle();
    };
    PictureBox* grid = form.grid;
    const int border = grid->BorderWidth();
    auto pointIn
        = [border](int cell) { return QPoint(border + (cell % 32) * CellPixels + 3, border + (cell / 32) * CellPixels + 3); };
    // Pressed in the last cell, so that each frame's moves keep to one row.
    QMouseEvent press = MouseAt(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pointIn(Cells - 1));
    QApplication::sendEvent(grid, &press);
    frameGoesBy();

    const Paint colours[2] = {form.LeftColor->BackColor(), TitleBarTextColour};
    PaintLog gridLog(grid), previewLog(&shown);
    int moves = 0;
    for (int frame = 0; auto _ : state) {
        form.LeftColor->SetBackColor(colours[++frame % 2]);
        QCoreApplication::processEvents();
        std::vector<std::unique_ptr<QMouseEvent>> events;
        for (int i = 0; i < MovesPerFrame; ++i) {
            const QPoint at = pointIn(moves++ % Cells);
            events.push_back(std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(at), grid->mapToGlobal(QPointF(at)),
                                                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
        }
        Timed(state, [&] {
            for (const auto& event : events) {
                QApplication::sendEvent(grid, event.get());
                Settle();
            }
            frameGoesBy();
        });
    }
    QMouseEvent release = MouseAt(grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pointIn(0));
    QApplication::sendEvent(grid, &release);
    form.LeftColor->SetBackColor(colours[0]);
    frameGoesBy();
    // Every move painted its cell; the preview painted only the pixels a
    // frame changed (a row of cells: once at real size and doubled on each
    // ground, nine times tiled), and shows the image at the end.
    constexpr int pixelArea = 3 * 1 + 3 * 4 + 9 * 1;
    const int paints = previewLog.count, largest = previewLog.largestArea;
    if (gridLog.count < moves)
        state.SkipWithError("a move was not painted on the grid");
    else if (preview && (paints == 0 || largest > pixelArea * MovesPerFrame))
        state.SkipWithError("the preview did not paint, or painted more than the changed pixels");
    else if (preview && shown.grab().toImage().pixel(shown.Views()[0].at) != form.Ikon->Drawing().Pixels().pixel(0, 0))
        state.SkipWithError("the preview does not show the image");
    state.SetLabel(std::to_string(MovesPerFrame) + " moves a frame"
                   + (preview
                          ? ", the preview's paints " + std::to_string(paints) + ", at most " + std::to_string(largest) + " px"
                          : std::string()));
    if (preview)
        shown.close();
    QCoreApplication::processEvents();
}

// The preview opened (it was closed), up to its first paint.
void OpenPreview(benchmark::State& state)
{
    frmMain& form = Fresh();
    form.ShowPreview();
    IconPreview& preview = *form.Preview();
    PaintLog log(&preview);
    for (auto _ : state) {
        preview.close();
        QCoreApplication::processEvents();
        const int before = log.count;
        Timed(state, [&] {
            form.ShowPreview();
            QElapsedTimer waited;
            waited.start();
            while (log.count == before && waited.elapsed() < 5000)
                QCoreApplication::processEvents();
        });
        if (log.count == before) {
            state.SkipWithError("the preview was not painted");
            break;
        }
    }
    preview.close();
    QCoreApplication::processEvents();
}

// The editor's drawing opened from an icon of ten entries, and its entries' window shown once.
IconEntriesWindow* OpenedFromTenEntries(benchmark::State& state, frmMain& form, QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("diez.ico"));
    std::vector<QImage> entries;
    for (const int side : {8, 10, 12, 16, 20, 24, 32, 40, 48, 64}) {
        QImage image(side, side, QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, qRgba(x * 4, y * 4, side, (x + y) % 3 ? 255 : 128));
        entries.push_back(image);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(IcoBytes(entries)) <= 0) {
        state.SkipWithError("the icon could not be written");
        return nullptr;
    }
    file.close();
    form.OpenFile(path);
    form.ShowIconEntries();
    IconEntriesWindow* window = form.EntriesWindow();
    if (!window) {
        state.SkipWithError("the entries' window did not open");
        return nullptr;
    }
    ShowExposed(*window);
    return window;
}

// A window hidden, then shown by show up to the first paint of painted.
void Reopen(benchmark::State& state, QWidget& window, QWidget& painted, const std::function<void()>& show)
{
    PaintLog log(&painted);
    for (auto _ : state) {
        window.hide();
        QCoreApplication::processEvents();
        const int before = log.count;
        Timed(state, [&] {
            show();
            QElapsedTimer waited;
            waited.start();
            while (log.count == before && waited.elapsed() < 5000)
                QCoreApplication::processEvents();
        });
        if (log.count == before) {
            state.SkipWithError("the window was not painted");
            break;
        }
    }
    window.hide();
    QCoreApplication::processEvents();
}

// The window of an icon's entries opened (it was closed), up to its first paint.
void OpenIconEntries(benchmark::State& state)
{
    frmMain& form = Fresh();
    QTemporaryDir dir;
    if (IconEntriesWindow* window = OpenedFromTenEntries(state, form, dir))
        Reopen(state, *window, *window, [&form] { form.ShowIconEntries(); });
}

// The floor: what the same window would be of stock widgets, a list widget
// of the same rows (each entry's picture and its text) in a window of the
// same size, hidden and shown again up to the first paint of its rows.
void OpenStockEntries(benchmark::State& state)
{
    frmMain& form = Fresh();
    QTemporaryDir dir;
    IconEntriesWindow* entries = OpenedFromTenEntries(state, form, dir);
    if (!entries)
        return;
    QWidget window;
    window.setWindowTitle(entries->windowTitle());
    auto* list = new QListWidget(&window);
    list->setIconSize(QSize(IconEntriesWindow::Thumbnail, IconEntriesWindow::Thumbnail));
    const SourceFile& icon = *form.Doc().Icon();
    const std::vector<ListedEntry> listed = ListEntries(icon.bytes, icon.icon);
    for (int row = 0; row < entries->Count(); ++row)
        list->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(listed[std::size_t(row)].picture)), entries->Text(row)));
    list->setCurrentRow(entries->Chosen());
    (new QVBoxLayout(&window))->addWidget(list);
    window.resize(entries->size());
    entries->hide();
    ShowExposed(window);
    Reopen(state, window, *list->viewport(), [&window] { window.show(); });
}

// The recorder adds a few per cent to a stroke, less than this machine
// drifts from one case to the next: so the recorded window and the
// unrecorded one take turns, a block of strokes or moves each, first one
// then the other in alternate rounds, and each case reports its own blocks.
constexpr int Turns = 21;
constexpr int InATurn = 200;

struct TurnsTaken {
    std::array<std::vector<double>, 2> seconds; // of each turn of each way, a stroke or move
    std::array<std::string, 2> faults, labels;
    std::array<std::size_t, 2> next{};
};

// A turn: the seconds that `count` strokes or moves took, or a negative
// value with the fault said.
using Turn = std::function<double(int count, std::string& fault, std::string& label)>;

// The two ways taken in turns, each first in every other round, so that
// whatever drifts in the machine weighs on both alike.
TurnsTaken TakeTurns(const std::array<Turn, 2>& ways)
{
    TurnsTaken taken;
    for (int round = 0; round < Turns; ++round)
        for (int k = 0; k < 2; ++k) {
            const int w = round % 2 ? 1 - k : k;
            if (!taken.faults[w].empty())
                continue;
            const double seconds = ways[w](InATurn, taken.faults[w], taken.labels[w]);
            if (seconds >= 0)
                taken.seconds[w].push_back(seconds / InATurn);
        }
    return taken;
}

// A turn in the window without a history, then in the editor's own.
template <typename F>
std::array<Turn, 2> UnrecordedThenRecorded(F turn)
{
    return {[turn](int count, std::string& fault, std::string& label) { return turn(Fresh(Unrecorded()), count, fault, label); },
            [turn](int count, std::string& fault, std::string& label) { return turn(Fresh(Editor()), count, fault, label); }};
}

// The turns of the first way, or with second those of the second.
void ReportTurns(benchmark::State& state, TurnsTaken& taken, bool second)
{
    const int w = second ? 1 : 0;
    for (auto _ : state) {
        if (!taken.faults[w].empty() || taken.seconds[w].empty()) {
            state.SkipWithError(taken.faults[w].empty() ? "no turn was timed" : taken.faults[w].c_str());
            break;
        }
        state.SetIterationTime(taken.seconds[w][taken.next[w]++ % taken.seconds[w].size()]);
    }
    if (!taken.labels[w].empty())
        state.SetLabel(taken.labels[w]);
}

// Whole strokes of the pencil through real mouse events, press, a move into
// the next cell and release, each making a step where it is recorded.
double Strokes(frmMain& form, int count, std::string& fault, std::string&)
{
    PictureBox* grid = form.grid;
    const int border = grid->BorderWidth();
    auto pointIn
        = [border](int cell) { return QPoint(border + (cell % 32) * CellPixels + 3, border + (cell / 32) * CellPixels + 3); };
    const Paint colours[2] = {form.LeftColor->BackColor(), TitleBarTextColour};
    const bool recorded = &form != unrecorded.get();
    double seconds = 0;
    for (int stroke = 0; stroke < count; ++stroke) {
        form.LeftColor->SetBackColor(colours[stroke % 2]);
        QCoreApplication::processEvents();
        const int cell = 2 * (stroke % (Cells / 2));
        QMouseEvent press = MouseAt(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pointIn(cell));
        QMouseEvent move = MouseAt(grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pointIn(cell + 1));
        QMouseEvent release = MouseAt(grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pointIn(cell + 1));
        const int steps = form.ImageHistory().Steps();
        // A copy of its own: one shared with the icon would cost the stroke a copy.
        const QImage before = form.Ikon->Drawing().Image().copy();
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(grid, &press);
        QApplication::sendEvent(grid, &move);
        QApplication::sendEvent(grid, &release);
        Settle();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A stroke that changed the image is a step of its own (up to the
        // history's limit), and one that did not is none.
        const bool changed = form.Ikon->Drawing().Image() != before;
        if (form.ImageHistory().Steps() != (recorded ? std::min(steps + int(changed), History::Limit) : 0)) {
            fault = recorded ? "the stroke made no step" : "the unrecorded window recorded";
            return -1;
        }
    }
    form.LeftColor->SetBackColor(colours[0]);
    QCoreApplication::processEvents();
    return seconds;
}

// Moves of a held pencil, each into the next cell, as PencilMove makes them,
// with paints of this opacity, in mirror across these axes.
double Moves(frmMain& form, int count, std::string& fault, std::string& label, int opacity = Paint::Opaque,
             MirrorAxes mirror = {})
{
    form.DrawingMirror().SetAxes(mirror);
    PictureBox* grid = form.grid;
    const int border = grid->BorderWidth();
    auto pointIn
        = [border](int cell) { return QPoint(border + (cell % 32) * CellPixels + 3, border + (cell / 32) * CellPixels + 3); };
    QMouseEvent press = MouseAt(grid, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, pointIn(0));
    QApplication::sendEvent(grid, &press);
    QCoreApplication::processEvents();
    const Paint colours[2]
        = {Paint(form.LeftColor->BackColor()).WithOpacity(opacity), Paint(TitleBarTextColour).WithOpacity(opacity)};
    const Paint kept = form.LeftColor->BackColor();
    PaintLog log(grid);
    double seconds = 0;
    for (int move = 1; move <= count; ++move) {
        form.LeftColor->SetBackColor(colours[move % 2]);
        QCoreApplication::processEvents();
        QMouseEvent event = MouseAt(grid, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pointIn(move % Cells));
        const int before = log.count;
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(grid, &event);
        Settle();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const char* wrong = PaintCheck(log, before + 1);
        // In mirror, the cell and its images, and nothing between them.
        if (mirror.Any() && wrong && log.count == before + 1)
            wrong = log.largestArea > 4 * CellPixels * CellPixels ? "one move repainted more than its cells" : nullptr;
        if (wrong) {
            fault = wrong;
            seconds = -1;
            break;
        }
    }
    QMouseEvent release = MouseAt(grid, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pointIn(0));
    QApplication::sendEvent(grid, &release);
    form.LeftColor->SetBackColor(kept);
    QCoreApplication::processEvents();
    const QImage& pixels = form.Ikon->Drawing().Pixels();
    if (seconds >= 0 && mirror.upright && mirror.level
        && pixels.pixel(31 - count % 32, 31 - (count % Cells) / 32) != pixels.pixel(count % 32, (count % Cells) / 32)) {
        fault = "the moves were not laid in mirror";
        seconds = -1;
    }
    form.DrawingMirror().SetAxes({});
    if (seconds >= 0 && qAlpha(form.Ikon->Drawing().Pixels().pixel(count % 32, (count % Cells) / 32)) != opacity) {
        fault = "the moves did not lay their paint's opacity";
        return -1;
    }
    // In mirror the bounding box spans the grid; what counts is what was painted.
    label = PaintLabel(log) + (mirror.Any() ? ", " + std::to_string(log.largestArea) + " px of it painted" : std::string());
    return seconds;
}

TurnsTaken& StrokeTurns()
{
    static TurnsTaken taken = TakeTurns(UnrecordedThenRecorded(Strokes));
    return taken;
}

TurnsTaken& MoveTurns()
{
    static TurnsTaken taken = TakeTurns(UnrecordedThenRecorded(
        [](frmMain& form, int count, std::string& fault, std::string& label) { return Moves(form, count, fault, label); }));
    return taken;
}

// Moves in the editor with opaque paints, then with paints at half opacity.
// The grid repainted with its lines, then with transparency shown over
// the checker: the two differ by less than this machine drifts from one case
// to the next, so they too take turns.
TurnsTaken& RefreshTurns()
{
    const auto refreshes = [](bool transparency) {
        return [transparency](int count, std::string&, std::string&) {
            frmMain& form = Fresh(Editor(), true);
            ShowHalfTransparent(form, transparency);
            double seconds = 0;
            for (int i = 0; i < count; ++i) {
                const auto start = std::chrono::steady_clock::now();
                form.RefreshGrid();
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                Settle();
            }
            if (transparency)
                form.ToggleTransparencyView();
            return seconds;
        };
    };
    static TurnsTaken taken = TakeTurns({refreshes(false), refreshes(true)});
    return taken;
}

TurnsTaken& OpacityTurns()
{
    const auto at = [](int opacity) {
        return [opacity](int count, std::string& fault, std::string& label) {
            return Moves(Fresh(Editor()), count, fault, label, opacity);
        };
    };
    static TurnsTaken taken = TakeTurns({at(Paint::Opaque), at(128)});
    return taken;
}

// Moves in the editor with both mirrors off, then with both on.
TurnsTaken& MirrorMoveTurns()
{
    const auto in = [](MirrorAxes mirror) {
        return [mirror](int count, std::string& fault, std::string& label) {
            return Moves(Fresh(Editor()), count, fault, label, Paint::Opaque, mirror);
        };
    };
    static TurnsTaken taken = TakeTurns({in({}), in({true, true})});
    return taken;
}

// Fills of the top-left quarter of a white image, walled off in black, with
// the fill tool's press and release, in mirror across these axes: with both,
// the other three quarters are its images.
double Fills(frmMain& form, int count, std::string& fault, std::string&, MirrorAxes mirror)
{
    form.picModeSel_Click(ToolFill);
    form.Color_MouseDown(0, 1);
    form.DrawingMirror().SetAxes(mirror);
    Surface& ikon = form.Ikon->Drawing();
    const double at = Centre(3);
    double seconds = 0;
    for (int fill = 0; fill < count; ++fill) {
        {
            const Surface::Batch batch(ikon);
            ikon.FilledBox(0, 0, 31, 31, White);
            ikon.FilledBox(15, 0, 15, 15, Black);
            ikon.FilledBox(0, 15, 15, 15, Black);
        }
        form.RefreshGrid();
        Settle();
        const auto start = std::chrono::steady_clock::now();
        form.grid_MouseDown(1, 0, at, at);
        form.grid_MouseUp(1, 0, at, at);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Settle();
        if (ikon.Point(3, 3) != Black || (ikon.Point(28, 28) == Black) != mirror.Any()) {
            fault = mirror.Any() ? "the fill was not laid in mirror" : "the fill did not fill its quarter alone";
            seconds = -1;
            break;
        }
    }
    form.DrawingMirror().SetAxes({});
    return seconds;
}

TurnsTaken& MirrorFillTurns()
{
    const auto in = [](MirrorAxes mirror) {
        return [mirror](int count, std::string& fault, std::string& label) {
            return Fills(Fresh(Editor()), count, fault, label, mirror);
        };
    };
    static TurnsTaken taken = TakeTurns({in({}), in({true, true})});
    return taken;
}

// One step taken back, or made again, after a flip of the patterned image.
void UndoStep(benchmark::State& state, bool redo)
{
    frmMain& form = Fresh();
    bool restored = true;
    for (auto _ : state) {
        const QImage before = form.Ikon->Drawing().Image();
        form.cmdFlipH_Click();
        QCoreApplication::processEvents();
        if (redo) {
            form.Undo();
            Settle();
            Timed(state, [&] { form.Redo(); });
            Settle();
            restored = restored && form.Ikon->Drawing().Image() != before;
        } else {
            Timed(state, [&] { form.Undo(); });
            Settle();
            restored = restored && form.Ikon->Drawing().Image() == before;
        }
    }
    if (!restored)
        state.SkipWithError(redo ? "the redo did not make the flip again" : "the undo did not restore the image");
}

// The release of a filled circle of radius 15 cells about the middle of the grid.
void FilledCircleRelease(benchmark::State& state)
{
    frmMain& form = Fresh();
    form.picModeSel_Click(ToolFilledCircle);
    const double x = Centre(16), y = Centre(16), drag = 15 * CellSize;
    for (auto _ : state) {
        form.grid_MouseMove(0, 0, x, y);
        form.grid_MouseDown(1, 0, x, y);
        form.grid_MouseMove(1, 0, x + drag, y);
        Settle();
        Timed(state, [&] { form.grid_MouseUp(1, 0, x + drag, y); });
        Settle();
    }
    if (form.Ikon->Drawing().Point(1, 16) != ResolveColour(form.LeftColor->BackColor()))
        state.SkipWithError("the circle was not drawn");
}

// A fill from the corner of the empty image, which covers all of it.
void FillRelease(benchmark::State& state)
{
    frmMain& form = Fresh();
    form.picModeSel_Click(ToolFill);
    form.Color_MouseDown(0, 1);
    Surface& ikon = form.Ikon->Drawing();
    const double at = Centre(0);
    bool filled = true;
    for (auto _ : state) {
        ikon.Cls();
        Settle();
        Timed(state, [&] {
            form.grid_MouseDown(1, 0, at, at);
            form.grid_MouseUp(1, 0, at, at);
        });
        filled = filled && ikon.Point(31, 31) == QBColor(0);
        Settle();
    }
    if (!filled)
        state.SkipWithError("the fill did not cover the image");
}

// A handler of the window, pressed again and again on the patterned image.
void Button(benchmark::State& state, const std::function<void(frmMain&)>& press)
{
    frmMain& form = Fresh();
    for (auto _ : state) {
        Timed(state, [&] { press(form); });
        Settle();
    }
}

// The whole image framed for the clip.
frmMain& Framed()
{
    frmMain& form = Fresh();
    form.picModeSel_Click(ToolCapture);
    Drag(form, 1, Centre(0), Centre(0), Centre(31), Centre(31));
    Settle();
    return form;
}

void Copy(benchmark::State& state)
{
    frmMain& form = Framed();
    for (auto _ : state) {
        Timed(state, [&] { form.cmdCopy_Click(); });
        Settle();
    }
    if (form.Clip.Width() != 32 || form.Clip.Height() != 32)
        state.SkipWithError("the clip is not 32 x 32");
}

void Cut(benchmark::State& state)
{
    frmMain& form = Framed();
    for (auto _ : state) {
        Timed(state, [&] { form.cmdCut_Click(); });
        Settle();
    }
}

// The paste button: paste mode, with its picture in the tool box.
void PasteButton(benchmark::State& state)
{
    frmMain& form = Framed();
    form.cmdCopy_Click();
    for (auto _ : state) {
        Timed(state, [&] { form.cmdPaste_Click(); });
        Settle();
    }
}

// A release in paste mode, which stamps the clip at the top-left cell.
void PasteRelease(benchmark::State& state)
{
    frmMain& form = Framed();
    form.cmdCopy_Click();
    form.cmdPaste_Click();
    const double at = Centre(0);
    for (auto _ : state) {
        Timed(state, [&] {
            form.grid_MouseDown(1, 0, at, at);
            form.grid_MouseUp(1, 0, at, at);
        });
        Settle();
    }
}

} // namespace

void RegisterEditorBenchmarks()
{
    const std::string refresh = "RefreshGrid/LinesOn";
    AddCase("Floor/RefreshGrid", FloorRefreshGrid);
    AddCase(
        refresh, [](benchmark::State& s) { RefreshGrid(s, true); }, "Floor/RefreshGrid", 4);
    AddCase(
        "RefreshGrid/LinesOff", [](benchmark::State& s) { RefreshGrid(s, false); }, "Floor/RefreshGrid", 4);
    AddSampledCase(
        "Floor/RefreshGrid/HalfTransparent", [](benchmark::State& s) { ReportTurns(s, RefreshTurns(), false); }, Turns);
    AddSampledCase(
        "RefreshGrid/TransparencyShown", [](benchmark::State& s) { ReportTurns(s, RefreshTurns(), true); }, Turns,
        "Floor/RefreshGrid/HalfTransparent", 1.5);
    AddCase(
        "RefreshGrid/Side64", [](benchmark::State& s) { RefreshGrid(s, true, Editor64()); }, refresh, 2);

    AddCase("Floor/PencilMove", FloorPencilMove);
    AddCase(
        "PencilMove/NextCell", [](benchmark::State& s) { PencilMove(s, true, Editor()); }, "Floor/PencilMove", 3);
    AddCase(
        "PencilMove/WithinCell", [](benchmark::State& s) { PencilMove(s, false, Editor()); }, "Floor/PencilMove", 3);
    AddCase(
        "PencilMove/NextCell/Side64", [](benchmark::State& s) { PencilMove(s, true, Editor64()); }, "Floor/PencilMove", 3);
    AddCase("Floor/PencilStroke/PreviewClosed", [](benchmark::State& s) { StrokeFrame(s, false); });
    AddCase(
        "PencilStroke/PreviewOpen", [](benchmark::State& s) { StrokeFrame(s, true); }, "Floor/PencilStroke/PreviewClosed", 1.25);
    AddCase("Preview/Open", OpenPreview, refresh, 2);
    AddCase("Floor/IconEntries/StockList", OpenStockEntries);
    AddCase("IconEntries/Open", OpenIconEntries, "Floor/IconEntries/StockList", 1.3);

    AddSampledCase(
        "Floor/PencilStroke/Unrecorded", [](benchmark::State& s) { ReportTurns(s, StrokeTurns(), false); }, Turns);
    AddSampledCase(
        "PencilStroke/Recorded", [](benchmark::State& s) { ReportTurns(s, StrokeTurns(), true); }, Turns,
        "Floor/PencilStroke/Unrecorded", 1.10);
    AddSampledCase(
        "Floor/PencilMove/Unrecorded", [](benchmark::State& s) { ReportTurns(s, MoveTurns(), false); }, Turns);
    AddSampledCase(
        "PencilMove/Recorded", [](benchmark::State& s) { ReportTurns(s, MoveTurns(), true); }, Turns,
        "Floor/PencilMove/Unrecorded", 1.10);
    AddSampledCase(
        "Floor/PencilMove/Opaque", [](benchmark::State& s) { ReportTurns(s, OpacityTurns(), false); }, Turns);
    AddSampledCase(
        "PencilMove/HalfOpacity", [](benchmark::State& s) { ReportTurns(s, OpacityTurns(), true); }, Turns,
        "Floor/PencilMove/Opaque", 1.10);
    AddSampledCase(
        "Floor/PencilMove/MirrorsOff", [](benchmark::State& s) { ReportTurns(s, MirrorMoveTurns(), false); }, Turns);
    AddSampledCase(
        "PencilMove/BothMirrors", [](benchmark::State& s) { ReportTurns(s, MirrorMoveTurns(), true); }, Turns,
        "Floor/PencilMove/MirrorsOff", 1.3);
    AddSampledCase(
        "Floor/Release/Fill/MirrorOff", [](benchmark::State& s) { ReportTurns(s, MirrorFillTurns(), false); }, Turns);
    AddSampledCase(
        "Release/Fill/BothMirrors", [](benchmark::State& s) { ReportTurns(s, MirrorFillTurns(), true); }, Turns,
        "Floor/Release/Fill/MirrorOff", 2.2);
    AddCase(
        "Undo", [](benchmark::State& s) { UndoStep(s, false); }, refresh, 2);
    AddCase(
        "Redo", [](benchmark::State& s) { UndoStep(s, true); }, refresh, 2);

    AddCase("Release/FilledCircle", FilledCircleRelease, refresh, 2);
    AddCase("Release/Fill", FillRelease, refresh, 2);
    for (int i = 0; i < 8; ++i)
        AddCase(
            "Button/Shift" + std::to_string(i), [i](benchmark::State& s) { Button(s, [i](frmMain& f) { f.cmdShift_Click(i); }); },
            refresh, 2);
    AddCase(
        "Button/FlipH", [](benchmark::State& s) { Button(s, [](frmMain& f) { f.cmdFlipH_Click(); }); }, refresh, 2);
    AddCase(
        "Button/FlipV", [](benchmark::State& s) { Button(s, [](frmMain& f) { f.cmdFlipV_Click(); }); }, refresh, 2);
    AddCase(
        "Button/Rotate", [](benchmark::State& s) { Button(s, [](frmMain& f) { f.cmdRotate_Click(); }); }, refresh, 2);
    AddCase(
        "Button/Clear", [](benchmark::State& s) { Button(s, [](frmMain& f) { f.cmdClear_MouseDown(1); }); }, refresh, 2);
    AddCase("Button/Copy", Copy, refresh, 2);
    AddCase("Button/Cut", Cut, refresh, 2);
    AddCase("Button/Paste", PasteButton, refresh, 2);
    AddCase("Release/Paste", PasteRelease, refresh, 2);
}

void CloseEditorWindows()
{
    plain.reset();
    unrecorded.reset();
    editor64.reset();
    editor.reset();
}
