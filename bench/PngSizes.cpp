// The exported PNGs against optipng -o2, the standard optimiser, over a
// corpus of icons: the PNG, GIF, ICO and XPM icons of this desktop's themes
// and of the packages installed (under /usr/share/icons, /usr/share/pixmaps
// and any folder of /usr/share named for icons), and the bundled pictures
// (our pixel art in resources/, as drawn and with its ground, the top-left
// pixel's colour, transparent; the sample drawing of the export's tests with
// its magenta ground transparent; the many-coloured icon of its benchmarks).
// Each picture is taken as the editor holds it once opened: its top-left
// 32 × 32 pixels, straight ARGB32 with alpha kept, fully transparent where
// the picture does not reach. Pictures that open to the same pixels count
// once; past --files of them, an even sample in order of path is kept,
// always with the bundled ones.
//
// Each is exported at scales 1, 4, 8 and 16, and as the icon's 256 entry,
// which must stay 8-bit RGBA. optipng gets a copy of the very file and Qt's
// plain RGBA file of the same pixels (for the 256 entry with -nb -nc -np,
// which keep the colour type and depth; with -strip all, as ours hold no
// metadata), and the smaller of what it makes of them is the measure: our
// size over it. Beside it, our size over what optipng makes of Qt's file,
// from where it starts on its own.
//   tesela_png_sizes [--files N] [--jobs N] [RESOURCES [FOLDER …]]
// (FOLDERs in place of the system's; --jobs optipng runs at once, one for each core)
// exits 1 when optipng fails or nothing can be read.
#include "IconExport.h"
#include "PngEncoder.h"
#include "SampleDrawing.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLoggingCategory>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Picture {
    std::string name;
    QImage icon; // 32 × 32 straight ARGB32
    bool bundled = false;
};

std::vector<Picture> Bundled(const QString& resources)
{
    std::vector<Picture> pictures;
    const QDir dir(resources);
    for (const QString& file : dir.entryList({QStringLiteral("*.xpm")}, QDir::Files, QDir::Name)) {
        const QImage picture(dir.filePath(file));
        if (picture.isNull())
            return {};
        const QImage icon = AsOpened(picture);
        const std::string name = QFileInfo(file).completeBaseName().toStdString();
        pictures.push_back({name, icon, true});
        pictures.push_back({name + " keyed", WithTransparency(icon, icon.pixel(0, 0)), true});
    }
    if (pictures.empty())
        return {};
    pictures.push_back({"sample drawing", WithTransparency(SampleDrawing(), SampleGround), true});
    pictures.push_back({"many-coloured icon", ManyColourIcon(), true});
    return pictures;
}

const QStringList PictureNames{QStringLiteral("*.png"), QStringLiteral("*.gif"), QStringLiteral("*.ico"),
                               QStringLiteral("*.xpm")};

// The picture files of the folders, in order of path: every one under the
// icon folders, and elsewhere under /usr/share those in a folder named for
// icons or named for an icon themselves.
QStringList SystemFiles(const QStringList& folders)
{
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, PictureNames, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    if (folders.isEmpty()) {
        for (const char* folder : {"/usr/share/icons", "/usr/share/pixmaps"}) {
            QDirIterator it(QString::fromLatin1(folder), PictureNames, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
        QDirIterator it(QStringLiteral("/usr/share"), PictureNames, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(u"/usr/share/icons/") || path.startsWith(u"/usr/share/pixmaps/"))
                continue;
            const QString folder = QFileInfo(path).path().section(u'/', -1), name = QFileInfo(path).fileName();
            if (folder.contains(u"icon", Qt::CaseInsensitive) || name.startsWith(u"icon", Qt::CaseInsensitive))
                files << path;
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

QByteArray PixelsOf(const QImage& icon)
{
    return QByteArray(reinterpret_cast<const char*>(icon.constBits()), qsizetype(icon.sizeInBytes()));
}

// What the pixels hold, to say what the corpus is.
std::string Kind(const QImage& icon)
{
    QSet<QRgb> colours;
    bool grey = true, opaque = true, soft = false;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb p = icon.pixel(x, y);
            colours.insert(p);
            grey = grey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            opaque = opaque && qAlpha(p) == 255;
            soft = soft || (qAlpha(p) > 0 && qAlpha(p) < 255);
        }
    return colours.size() > 256 ? (soft ? "many colours, soft alpha" : "many colours")
        : grey                  ? (soft ? "grey, soft alpha" : "grey")
        : soft                  ? "palette, soft alpha"
                                : (opaque ? "palette, opaque" : "palette, keyed");
}

struct Corpus {
    std::vector<Picture> pictures;
    int files = 0;    // picture files found and read
    int distinct = 0; // of them, distinct once opened and not bundled
    int every = 1;    // one in so many of those kept
};

Corpus Gather(const QString& resources, const QStringList& folders, int most)
{
    Corpus corpus;
    corpus.pictures = Bundled(resources);
    if (corpus.pictures.empty())
        return corpus;
    QSet<QByteArray> seen;
    for (const Picture& p : corpus.pictures)
        seen.insert(PixelsOf(p.icon));
    std::vector<Picture> system;
    for (const QString& path : SystemFiles(folders)) {
        QImageReader reader(path);
        const QImage picture = reader.read();
        if (picture.isNull())
            continue;
        ++corpus.files;
        const QImage icon = AsOpened(picture);
        if (!seen.contains(PixelsOf(icon))) {
            seen.insert(PixelsOf(icon));
            system.push_back({path.toStdString(), icon, false});
        }
    }
    corpus.distinct = int(system.size());
    const int room = std::max(0, most - int(corpus.pictures.size()));
    corpus.every = room > 0 ? std::max(1, (corpus.distinct + room - 1) / room) : corpus.distinct + 1;
    for (std::size_t i = 0; i < system.size(); i += std::size_t(corpus.every))
        corpus.pictures.push_back(system[i]);
    return corpus;
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The size optipng makes of the bytes, or -1 when it fails.
qint64 Optimised(const QString& in, const QString& out, const QByteArray& png, const QStringList& options)
{
    QFile::remove(out);
    if (!WriteBytes(in, png))
        return -1;
    QProcess optipng;
    optipng.start(QStringLiteral("optipng"),
                  QStringList{QStringLiteral("-quiet"), QStringLiteral("-o2"), QStringLiteral("-strip"), QStringLiteral("all")}
                      + options + QStringList{QStringLiteral("-out"), out, in});
    if (!optipng.waitForFinished(300000) || optipng.exitStatus() != QProcess::NormalExit || optipng.exitCode() != 0)
        return -1;
    return QFileInfo(out).size();
}

// The pixels as Qt's own writer puts them, 8-bit RGBA: optipng's starting point afresh.
QByteArray PlainPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? bytes : QByteArray();
}

const char* FilterName(PngFilter filter)
{
    switch (filter) {
    case PngFilter::None: return "none";
    case PngFilter::Sub: return "sub";
    case PngFilter::Up: return "up";
    case PngFilter::Paeth: return "paeth";
    case PngFilter::Adaptive: return "adaptive";
    }
    return "?";
}

const char* StrategyName(PngStrategy strategy)
{
    switch (strategy) {
    case PngStrategy::Default: return "default";
    case PngStrategy::Filtered: return "filtered";
    case PngStrategy::Rle: return "RLE";
    case PngStrategy::HuffmanOnly: return "Huffman only";
    }
    return "?";
}

std::string FormOf(const PngEncoding& png)
{
    static const char* const types[] = {"grey", "?", "RGB", "palette", "grey+alpha", "?", "RGBA"};
    std::string form = std::to_string(png.bitDepth) + "-bit " + types[std::clamp(png.colourType, 0, 6)];
    if (png.colourType == 3)
        form += " of " + std::to_string(png.paletteSize) + " (" + std::to_string(png.transparentSize) + " in tRNS)";
    else if (png.keyed)
        form += ", one colour transparent in tRNS";
    return form + ", filter " + FilterName(png.filter) + ", zlib " + StrategyName(png.strategy);
}

// One export of one picture: scales 1 to 16, or 256 for the icon's entry.
struct Job {
    std::size_t picture;
    int scale;
};
constexpr int Entry = 256;

struct Result {
    bool ok = false;
    qint64 ours = 0;
    qint64 optimised = 0; // the smaller of optipng's two
    qint64 fresh = 0;     // what optipng makes of Qt's file, on its own
    std::string form;
    double Ratio() const { return double(ours) / double(optimised); }
    double Fresh() const { return double(ours) / double(fresh); }
};

Result Measure(const Picture& picture, int scale, const QString& in, const QString& out)
{
    const bool entry = scale == Entry;
    QImage image;
    PngEncoding png;
    if (entry) {
        image = ScaledIcon(picture.icon, 256);
        png = EncodePng(image, PngColours::Rgba);
    } else {
        image = ScaledIcon(picture.icon, 32 * scale);
        png = EncodePng(image);
    }
    const QStringList options
        = entry ? QStringList{QStringLiteral("-nb"), QStringLiteral("-nc"), QStringLiteral("-np")} : QStringList{};
    const qint64 same = Optimised(in, out, png.bytes, options), fresh = Optimised(in, out, PlainPng(image), options);
    if (png.bytes.isEmpty() || same <= 0 || fresh <= 0)
        return {};
    return {true, png.bytes.size(), std::min(same, fresh), fresh, FormOf(png)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr double MedianTarget = 1.00, LargestTarget = 1.10;

// One row of the summary, and the worst file's form under it. Met or not.
bool Summary(const std::string& what, const std::vector<Picture>& pictures, const std::vector<Result>& results)
{
    std::vector<double> ratios, fresh;
    std::size_t worst = 0;
    int over = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        ratios.push_back(results[i].Ratio());
        fresh.push_back(results[i].Fresh());
        if (results[i].Ratio() > results[worst].Ratio())
            worst = i;
        over += results[i].Ratio() > LargestTarget;
    }
    const double median = Median(ratios), largest = results[worst].Ratio();
    const bool met = median <= MedianTarget && largest <= LargestTarget;
    std::printf("%-14s %5zu %7.3f %7.3f %5d  %7.3f %7.3f  %4.2f / %4.2f  %-7s  %s\n", what.c_str(), results.size(), median,
                largest, over, Median(fresh), *std::max_element(fresh.begin(), fresh.end()), MedianTarget, LargestTarget,
                met ? "met" : "NOT MET", largest > 1 ? pictures[worst].name.c_str() : "- (optipng makes none smaller)");
    if (largest > 1)
        std::printf("%-14s %5s %7s %7s %5s  %7s %7s  %11s  %-7s    %lld bytes against %lld: %s\n", "", "", "", "", "", "", "", "",
                    "", static_cast<long long>(results[worst].ours), static_cast<long long>(results[worst].optimised),
                    results[worst].form.c_str());
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Some of the system's PNGs carry a colour profile that libpng finds wrong: nothing to do with the sizes.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio=false"));
    int most = 1000;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    QStringList places;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc)
            most = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else
            places << QString::fromLocal8Bit(argv[i]);
    }
    const QString resources = places.isEmpty() ? QStringLiteral(TESELA_RESOURCES) : places.takeFirst();
    const Corpus corpus = Gather(resources, places, most);
    QTemporaryDir dir;
    if (corpus.pictures.empty() || !dir.isValid()) {
        std::fprintf(stderr, "tesela_png_sizes: the bundled pictures cannot be read\n");
        return 1;
    }
    const std::vector<Picture>& pictures = corpus.pictures;
    std::size_t bundled = 0;
    std::map<std::string, int> kinds;
    for (const Picture& p : pictures) {
        bundled += p.bundled;
        ++kinds[Kind(p.icon)];
    }
    std::printf("\nOur PNG sizes over optipng -o2's (of our file or of Qt's, the smaller), each picture as opened (its top-left "
                "32 × 32):\n%zu pictures: the %zu bundled, and of the %d picture files of the system (%d distinct once opened) "
                "one in %d in order of path.\n",
                pictures.size(), bundled, corpus.files, corpus.distinct, corpus.every);
    std::string mix;
    for (const auto& [kind, count] : kinds)
        mix += (mix.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    std::printf("Of them: %s.\n", mix.c_str());

    const std::vector<int> scales{1, 4, 8, 16, Entry};
    std::vector<Job> all;
    for (int scale : scales)
        for (std::size_t i = 0; i < pictures.size(); ++i)
            all.push_back({i, scale});
    std::vector<Result> results(all.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back([&, w] {
            const QString in = dir.filePath(QStringLiteral("ours-%1.png").arg(w)),
                          out = dir.filePath(QStringLiteral("optipng-%1.png").arg(w));
            for (std::size_t j = next++; j < all.size(); j = next++)
                results[j] = Measure(pictures[all[j].picture], all[j].scale, in, out);
        });
    for (std::thread& worker : workers)
        worker.join();
    for (std::size_t j = 0; j < all.size(); ++j)
        if (!results[j].ok) {
            std::fprintf(stderr, "tesela_png_sizes: optipng failed on %s\n", pictures[all[j].picture].name.c_str());
            return 1;
        }

    std::printf("%-14s %5s  %-20s  %-15s\n", "", "", "the smaller", "Qt's afresh");
    std::printf("%-14s %5s %7s %7s %5s  %7s %7s  %11s  %-7s  %s\n", "", "n", "median", "largest", ">1.10", "median", "largest",
                "target", "result", "worst file");
    bool met = true;
    for (std::size_t s = 0; s < scales.size(); ++s) {
        const std::vector<Result> row(results.begin() + std::ptrdiff_t(s * pictures.size()),
                                      results.begin() + std::ptrdiff_t((s + 1) * pictures.size()));
        met = Summary(scales[s] == Entry ? "ICO 256 entry" : "PNG, scale " + std::to_string(scales[s]), pictures, row) && met;
    }

    std::printf("\nThe sample drawing (magenta ground transparent) and the many-coloured icon, as exported:\n");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].name != "sample drawing" && pictures[i].name != "many-coloured icon")
            continue;
        for (std::size_t s = 0; s < scales.size(); ++s) {
            const Result& r = results[s * pictures.size() + i];
            const std::string what = scales[s] == Entry ? "ICO 256 entry" : "×" + std::to_string(scales[s]);
            std::printf("  %-18s %-13s %7lld bytes (%.3f), %s\n", pictures[i].name.c_str(), what.c_str(),
                        static_cast<long long>(r.ours), r.Ratio(), r.form.c_str());
        }
    }
    return 0;
}
