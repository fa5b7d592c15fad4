// The export against the one piece of work it cannot do without, and the
// command line's export against the same program only printing its version.
//
// In process, each export's bytes (the file's writing is the bitmap save's
// figure) are held against one level-9 compress2 of the rows its largest
// PNG deflates: the rows with their filter bytes exactly as that PNG's IDAT
// holds them, inflated from it beforehand. Every trial of the encoder past
// that one deflate is what the ratio shows. The sample's default icon is
// held to 2; the others are shown (the many-coloured icon's 256 entry is won
// by "up", whose rows deflate fast, while the adaptive filter's, which must
// be tried too, take two to three times as long).
//
// On the command line, the whole process from its spawn to its exit, for
// the sample drawing (a 15-colour palette) and for the many-coloured icon
// with soft alpha, each as the default icon and as the PNG at 16 ×. The
// editor reads the icon's file as "&Abrir" reads it, so these figures follow
// whatever it keeps of the picture's alpha.
#include "Bench.h"
#include "IconExport.h"
#include "IconSet.h"
#include "PictureFile.h"
#include "Processes.h"
#include "Ratios.h"
#include "SampleDrawing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <zlib.h>

#include <array>
#include <vector>

namespace {

struct Drawings {
    QTemporaryDir dir;
    QString sampleBmp = dir.filePath(QStringLiteral("icono.bmp"));
    QString manyColourPng = dir.filePath(QStringLiteral("bola.png"));
    Surface ikon{32, 32, Surface::Scale::Pixels, White};
    QImage manyColours = ManyColourIcon();

    Drawings()
    {
        DrawSample(ikon);
        SavePicture(ikon, sampleBmp);
        manyColours.save(manyColourPng, "PNG");
    }
};

Drawings& Shared()
{
    static Drawings drawings;
    return drawings;
}

ExportChoice DefaultIco(std::optional<QRgb> transparent)
{
    ExportChoice choice;
    choice.format = ExportChoice::Format::Ico;
    choice.transparent = transparent;
    return choice;
}

ExportChoice Png16(std::optional<QRgb> transparent)
{
    ExportChoice choice;
    choice.scale = 16;
    choice.transparent = transparent;
    return choice;
}

struct Case {
    const char* name;
    QImage icon;
    ExportChoice choice;
    double target; // of the export against its floor; 0: only shown
};

std::vector<Case> Cases()
{
    Drawings& d = Shared();
    return {{"IcoDefault", d.ikon.Image(), DefaultIco(SampleGround), 2},
            {"Png16x", d.ikon.Image(), Png16(SampleGround), 0},
            {"IcoDefault/ManyColours", d.manyColours, DefaultIco(std::nullopt), 0},
            {"Png16x/ManyColours", d.manyColours, Png16(std::nullopt), 0}};
}

void SaveBmp(benchmark::State& state)
{
    Drawings& d = Shared();
    const QString path = d.dir.filePath(QStringLiteral("copia.bmp"));
    for (auto _ : state) {
        bool saved = false;
        Timed(state, [&] { saved = SavePicture(d.ikon, path).ok(); });
        if (!saved) {
            state.SkipWithError("the bitmap could not be saved");
            break;
        }
    }
}

// The largest PNG of the file: the whole file for a PNG, the 256 entry of an icon.
QByteArray LargestPng(const QByteArray& file, ExportChoice::Format format)
{
    if (format == ExportChoice::Format::Png)
        return file;
    const int count = file.size() >= 6 ? qFromLittleEndian<quint16>(file.constData() + 4) : 0;
    for (int i = 0; i < count && file.size() >= 6 + 16 * (i + 1); ++i) {
        const char* entry = file.constData() + 6 + 16 * i;
        if (entry[0] == 0)
            return file.mid(qFromLittleEndian<quint32>(entry + 12), qFromLittleEndian<quint32>(entry + 8));
    }
    return {};
}

// What the PNG's IDAT chunks inflate to: its rows with their filter bytes.
QByteArray DeflatedRows(const QByteArray& png)
{
    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT")
            stream += png.mid(at + 8, length);
        at += 12 + length;
    }
    QByteArray rows;
    z_stream z{};
    if (stream.isEmpty() || inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    std::array<char, 65536> out{};
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        rows.append(out.data(), qsizetype(out.size() - z.avail_out));
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? rows : QByteArray();
}

void FloorDeflate(benchmark::State& state, const Case& c)
{
    const QByteArray rows = DeflatedRows(LargestPng(ExportBytes(c.icon, c.choice), c.choice.format));
    std::vector<Bytef> out(compressBound(uLong(rows.size())));
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        int status = Z_OK;
        Timed(state, [&] {
            status = compress2(out.data(), &length, reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 9);
        });
        if (rows.isEmpty() || status != Z_OK) {
            state.SkipWithError("the rows could not be deflated");
            break;
        }
    }
}

void Exported(benchmark::State& state, const Case& c)
{
    for (auto _ : state) {
        QByteArray bytes;
        Timed(state, [&] { bytes = ExportBytes(c.icon, c.choice); });
        if (bytes.isEmpty()) {
            state.SkipWithError("the export made no bytes");
            break;
        }
    }
}

// A 48 drawing as one is drawn by hand: the sample's disc of fifteen
// colours on its ground, at 48; or the ball of many colours and soft alpha.
QImage Drawing48(bool manyColours)
{
    if (manyColours)
        return ScaledIcon(ManyColourIcon(), 48);
    Surface ikon(48, 48, Surface::Scale::Pixels, White);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ikon.PSet(x, y, (x - 24) * (x - 24) + (y - 24) * (y - 24) < 324 ? QBColor((x * y) % 15) : FromQRgb(SampleGround));
    return WithTransparency(ikon.Image(), SampleGround);
}

// The whole icon set of a 48 drawing: every file for every platform, in
// memory, against the default icon of it.
void ExportedSet(benchmark::State& state, bool manyColours)
{
    const QImage drawing = Drawing48(manyColours);
    for (auto _ : state) {
        std::vector<SetFile> files;
        Timed(state, [&] { files = SetFiles(SetSizes({drawing}), QStringLiteral("icono")); });
        if (files.empty()) {
            state.SkipWithError("the set made no files");
            break;
        }
    }
}

void DefaultIcoOf48(benchmark::State& state, bool manyColours)
{
    Exported(state, Case{"", Drawing48(manyColours), DefaultIco(std::nullopt), 0});
}

constexpr int Runs = 21;

// The command lines timed, the version's first: the floor of the others.
std::vector<std::vector<std::string>> CommandLines()
{
    Drawings& d = Shared();
    const auto path = [](const QString& p) { return QFile::encodeName(p).toStdString(); };
    const std::string sample = path(d.sampleBmp), manyColours = path(d.manyColourPng);
    const std::string ico = path(d.dir.filePath(QStringLiteral("linea.ico"))),
                      png = path(d.dir.filePath(QStringLiteral("linea.png")));
    return {{TESELA_EXECUTABLE, "--version"},
            {TESELA_EXECUTABLE, "--export", ico, "--transparent", "#FF00FF", sample},
            {TESELA_EXECUTABLE, "--export", png, "--scale", "16", "--transparent", "#FF00FF", sample},
            {TESELA_EXECUTABLE, "--export", ico, manyColours},
            {TESELA_EXECUTABLE, "--export", png, "--scale", "16", manyColours}};
}

// Taken in turns, so that the machine's load falls on every command alike.
const std::vector<double>& RunsOf(std::size_t line)
{
    static const std::vector<std::vector<double>> runs = [] {
        const std::vector<std::vector<std::string>> lines = CommandLines();
        std::vector<std::vector<double>> taken(lines.size());
        for (int i = 0; i < Runs; ++i)
            for (std::size_t j = 0; j < lines.size(); ++j)
                taken[j].push_back(SecondsToExit(lines[j]));
        return taken;
    }();
    return runs[line];
}

void CommandLine(benchmark::State& state, std::size_t line)
{
    const std::vector<double>& runs = RunsOf(line);
    std::size_t next = 0;
    for (auto _ : state) {
        const double seconds = runs[next++ % runs.size()];
        if (seconds < 0) {
            state.SkipWithError("the editor failed on the command line");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

void RegisterExportBenchmarks()
{
    AddCase("Export/SaveBmp", SaveBmp);
    for (const Case& c : Cases()) {
        const std::string floor = std::string("Floor/Deflate/") + c.name;
        AddCase(floor, [c](benchmark::State& s) { FloorDeflate(s, c); });
        AddCase(
            std::string("Export/") + c.name, [c](benchmark::State& s) { Exported(s, c); }, floor, c.target);
    }

    AddCase("Floor/Export/IcoDefault/Drawing48", [](benchmark::State& s) { DefaultIcoOf48(s, false); });
    AddCase(
        "Export/IconSet/Drawing48", [](benchmark::State& s) { ExportedSet(s, false); }, "Floor/Export/IcoDefault/Drawing48", 3);
    AddCase("Floor/Export/IcoDefault/Drawing48/ManyColours", [](benchmark::State& s) { DefaultIcoOf48(s, true); });
    AddCase(
        "Export/IconSet/Drawing48/ManyColours", [](benchmark::State& s) { ExportedSet(s, true); },
        "Floor/Export/IcoDefault/Drawing48/ManyColours", 3);

    const struct {
        const char* name;
        double target;
    } lines[] = {{"CommandLine/Version", 0},
                 {"CommandLine/Export", 2},
                 {"CommandLine/Export/Png16x", 2},
                 {"CommandLine/Export/ManyColours", 3},
                 {"CommandLine/Export/Png16x/ManyColours", 3}};
    for (std::size_t i = 0; i < std::size(lines); ++i)
        AddProcessCase(
            lines[i].name, [i](benchmark::State& s) { CommandLine(s, i); }, Runs, i ? "CommandLine/Version" : "",
            lines[i].target);
}
