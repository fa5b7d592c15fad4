#include "PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The pixels in the form they are written: the header's colour type and
// depth, the palette, and one sample a byte (libpng packs depths below 8).
struct Form {
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    int channels = 4;
    std::vector<QRgb> palette; // non-premultiplied ARGB, those not opaque first
    int transparent = 0;       // how many of the palette are not opaque
    // Grey or RGB: the one colour tRNS makes fully transparent.
    std::optional<QRgb> key;
    int width = 0, height = 0;
    std::vector<png_byte> samples;
    // Each row's filter under the adaptive choice where it is known beforehand, else PNG_ALL_FILTERS.
    std::vector<int> adaptive;
};

int DepthForCount(std::size_t count) { return count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8; }

// The fewest bits a grey sample needs when every grey level is one of
// 2^depth evenly spaced from 0 to 255.
int GreyDepth(const std::array<bool, 256>& used)
{
    for (int depth : {1, 2, 4}) {
        const int step = 255 / ((1 << depth) - 1);
        bool fits = true;
        for (int v = 0; v < 256 && fits; ++v)
            fits = !used[std::size_t(v)] || v % step == 0;
        if (fits)
            return depth;
    }
    return 8;
}

// A scaled icon repeats each row and each pixel: a repeat needs no second look.
bool RepeatsRowAbove(const QImage& image, int y)
{
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    return y > 0 && std::equal(row, row + image.width(), reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)));
}

// What the pixels hold: their distinct colours in order of first
// appearance (up to 257, enough to know there are too many), the grey
// levels, whether all are grey and all opaque, and whether those not
// opaque are all fully transparent, of one colour.
struct Census {
    std::vector<QRgb> colours;
    std::unordered_set<QRgb> seen;
    std::array<bool, 256> greys{};
    bool grey = true;
    bool opaque = true;
    bool binary = true;
    std::optional<QRgb> clear;
    bool oneClear = true;

    explicit Census(const QImage& image)
    {
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            if (RepeatsRowAbove(image, y))
                continue;
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                if (x > 0 && p == row[x - 1])
                    continue;
                grey = grey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
                opaque = opaque && qAlpha(p) == 255;
                binary = binary && (qAlpha(p) == 255 || qAlpha(p) == 0);
                if (qAlpha(p) == 0) {
                    oneClear = oneClear && (!clear || *clear == p);
                    clear = p;
                }
                greys[std::size_t(qRed(p))] = true;
                if (colours.size() <= 256 && seen.insert(p).second)
                    colours.push_back(p);
            }
        }
    }
    bool FitsPalette() const { return colours.size() <= 256; }
};

// The colour a tRNS chunk can name for grey or RGB pixels: where all are
// opaque but those fully transparent, and these are of one colour that no
// opaque pixel has.
std::optional<QRgb> ColourKey(const QImage& image, const Census& census)
{
    if (census.opaque || !census.binary || !census.oneClear)
        return std::nullopt;
    const QRgb shown = *census.clear | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::find(row, row + image.width(), shown) != row + image.width())
            return std::nullopt;
    }
    return census.clear;
}

// Each pixel through sample(p, out), which writes form.channels bytes; a
// repeated pixel or row is copied instead.
template <typename Sample>
void FillSamples(Form& form, const QImage& image, Sample sample)
{
    const std::size_t rowBytes = std::size_t(form.width) * std::size_t(form.channels);
    form.samples.resize(rowBytes * std::size_t(form.height));
    form.adaptive.assign(std::size_t(form.height), PNG_ALL_FILTERS);
    png_byte* out = form.samples.data();
    for (int y = 0; y < form.height; ++y, out += rowBytes) {
        if (RepeatsRowAbove(image, y)) {
            std::copy_n(out - rowBytes, rowBytes, out);
            // libpng's adaptive choice is the filter whose bytes have the
            // smallest sum, the first of equals in the order none, sub, up,
            // average, Paeth: for a repeated row "up", all zeros, or none
            // where the row is all zeros already. Told so, libpng spares
            // the row its five trials, most of a scaled icon's rows.
            const bool zeros = std::all_of(out, out + rowBytes, [](png_byte b) { return b == 0; });
            form.adaptive[std::size_t(y)] = zeros ? PNG_FILTER_NONE : PNG_FILTER_UP;
            continue;
        }
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        png_byte* at = out;
        for (int x = 0; x < form.width; ++x, at += form.channels) {
            if (x > 0 && row[x] == row[x - 1])
                std::copy_n(at - form.channels, form.channels, at);
            else
                sample(row[x], at);
        }
    }
}

// Grey and alpha, RGB or RGBA at 8 bits: the pixel's own channels, grey as
// its red; RGB with a key has the key's colour where the pixels have it.
Form ChannelsForm(const QImage& image, int colourType, std::optional<QRgb> key = std::nullopt)
{
    Form form;
    form.key = key;
    form.width = image.width();
    form.height = image.height();
    form.colourType = colourType;
    const bool colour = colourType & PNG_COLOR_MASK_COLOR, alpha = colourType & PNG_COLOR_MASK_ALPHA;
    form.channels = (colour ? 3 : 1) + (alpha ? 1 : 0);
    FillSamples(form, image, [colour, alpha](QRgb p, png_byte* out) {
        *out++ = png_byte(qRed(p));
        if (colour) {
            *out++ = png_byte(qGreen(p));
            *out++ = png_byte(qBlue(p));
        }
        if (alpha)
            *out = png_byte(qAlpha(p));
    });
    return form;
}

// A palette in the order given, which puts those not opaque first.
Form PaletteForm(const QImage& image, std::vector<QRgb> palette)
{
    Form form;
    form.width = image.width();
    form.height = image.height();
    form.channels = 1;
    form.colourType = PNG_COLOR_TYPE_PALETTE;
    form.bitDepth = DepthForCount(palette.size());
    form.transparent = int(std::count_if(palette.begin(), palette.end(), [](QRgb p) { return qAlpha(p) < 255; }));
    std::unordered_map<QRgb, png_byte> entry;
    for (std::size_t i = 0; i < palette.size(); ++i)
        entry.emplace(palette[i], png_byte(i));
    FillSamples(form, image, [&entry](QRgb p, png_byte* out) { out[0] = entry.at(p); });
    form.palette = std::move(palette);
    return form;
}

// Greys on 2^depth evenly spaced levels, opaque but for the key's.
Form GreyForm(const QImage& image, int depth, std::optional<QRgb> key = std::nullopt)
{
    Form form;
    form.key = key;
    form.width = image.width();
    form.height = image.height();
    form.channels = 1;
    form.colourType = PNG_COLOR_TYPE_GRAY;
    form.bitDepth = depth;
    const int step = 255 / ((1 << depth) - 1);
    FillSamples(form, image, [step](QRgb p, png_byte* out) { out[0] = png_byte(qRed(p) / step); });
    return form;
}

// The rows as deflate takes them: a filter byte, then the packed samples.
std::size_t RowsBytes(int width, int height, int bitsAPixel)
{
    return std::size_t(height) * (1 + (std::size_t(width) * std::size_t(bitsAPixel) + 7) / 8);
}
std::size_t RowsBytes(const Form& form) { return RowsBytes(form.width, form.height, form.channels * form.bitDepth); }

// Past this many bytes of rows (grey and alpha or RGBA at 16 ×) the pixels'
// own channels lose to a palette of the same pixels nearly always, and by
// little where they win, while each of their trials deflates two to eight
// times the palette's bytes.
constexpr std::size_t LargestChannelRows = 512 * 1024;

// Every form the pixels can take without loss, those of the fewest bits a
// pixel first.
std::vector<Form> Forms(const QImage& image, PngColours colours)
{
    if (colours == PngColours::Rgba)
        return {ChannelsForm(image, PNG_COLOR_TYPE_RGB_ALPHA)};
    const Census census(image);
    const bool opaqueGrey = census.grey && census.opaque;
    // One fully transparent colour alone is a tRNS chunk of grey or RGB, as
    // optipng tries it: no palette to write, and RGB's three bytes a pixel
    // where RGBA takes four.
    const std::optional<QRgb> key = ColourKey(image, census);
    const bool greys = opaqueGrey || (census.grey && key);
    const int paletteDepth = census.FitsPalette() ? DepthForCount(census.colours.size()) : 16;
    const int greyDepth = greys ? GreyDepth(census.greys) : 16;
    std::vector<Form> forms;
    if (greys && greyDepth <= paletteDepth)
        forms.push_back(GreyForm(image, greyDepth, key));
    if (census.FitsPalette()) {
        // The transparent entries first either way, so that tRNS stops after
        // them: in the order the pixels first show each, and in order of
        // value, alpha foremost, as optipng sorts them, which gives like
        // colours near indices for the filters to work on.
        std::vector<QRgb> shown = census.colours, sorted = census.colours;
        std::stable_partition(shown.begin(), shown.end(), [](QRgb p) { return qAlpha(p) < 255; });
        std::sort(sorted.begin(), sorted.end());
        const bool same = sorted == shown;
        forms.push_back(PaletteForm(image, std::move(shown)));
        if (!same)
            forms.push_back(PaletteForm(image, std::move(sorted)));
    }
    if (greys && greyDepth > paletteDepth)
        forms.push_back(GreyForm(image, greyDepth, key));
    // Opaque greys have their channel as the grey form at 8 bits, never fewer.
    if (!opaqueGrey) {
        const int type = census.grey ? PNG_COLOR_TYPE_GRAY_ALPHA : census.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
        const int channels = census.grey ? 2 : census.opaque ? 3 : 4;
        if (!census.FitsPalette() || RowsBytes(image.width(), image.height(), 8 * channels) <= LargestChannelRows)
            forms.push_back(ChannelsForm(image, type));
        if (key && !census.grey && (!census.FitsPalette() || RowsBytes(image.width(), image.height(), 24) <= LargestChannelRows))
            forms.push_back(ChannelsForm(image, PNG_COLOR_TYPE_RGB, key));
    }
    return forms;
}

struct Trial {
    PngFilter filter;
    PngStrategy strategy;
};

struct Listed {
    Trial trial;
    bool large; // tried on large rows too
};

// optipng -o2's eight trials (no filter and the adaptive one, under each of
// zlib's strategies), "up", which scaled pixel art likes, and the other
// fixed filters, the likeliest to win first. Each deflates every row again
// at level 9, a few milliseconds at 16 ×: on large rows only those that win
// there are made (of the icons of this desktop's themes, the others never
// gave a smaller file at 16 × or in the icon's 256 entry).
constexpr std::array<Listed, 14> OneChannelTrials = {{
    {{PngFilter::None, PngStrategy::Default}, true},
    {{PngFilter::Adaptive, PngStrategy::Default}, true},
    {{PngFilter::Up, PngStrategy::Default}, true},
    {{PngFilter::Adaptive, PngStrategy::Filtered}, false},
    {{PngFilter::Up, PngStrategy::Filtered}, false},
    {{PngFilter::None, PngStrategy::Filtered}, false},
    {{PngFilter::None, PngStrategy::Rle}, false},
    {{PngFilter::Adaptive, PngStrategy::Rle}, false},
    {{PngFilter::None, PngStrategy::HuffmanOnly}, false},
    {{PngFilter::Adaptive, PngStrategy::HuffmanOnly}, false},
    {{PngFilter::Sub, PngStrategy::Default}, false},
    {{PngFilter::Paeth, PngStrategy::Default}, false},
    {{PngFilter::Sub, PngStrategy::Filtered}, false},
    {{PngFilter::Paeth, PngStrategy::Filtered}, false},
}};
constexpr std::array<Listed, 14> ManyChannelTrials = {{
    {{PngFilter::Adaptive, PngStrategy::Default}, true},
    {{PngFilter::Up, PngStrategy::Filtered}, true},
    {{PngFilter::None, PngStrategy::Default}, true},
    {{PngFilter::Adaptive, PngStrategy::Filtered}, true},
    {{PngFilter::Adaptive, PngStrategy::Rle}, true},
    {{PngFilter::Up, PngStrategy::Default}, false},
    {{PngFilter::None, PngStrategy::Filtered}, false},
    {{PngFilter::None, PngStrategy::Rle}, false},
    {{PngFilter::Adaptive, PngStrategy::HuffmanOnly}, false},
    {{PngFilter::None, PngStrategy::HuffmanOnly}, false},
    {{PngFilter::Sub, PngStrategy::Default}, false},
    {{PngFilter::Paeth, PngStrategy::Default}, false},
    {{PngFilter::Sub, PngStrategy::Filtered}, false},
    {{PngFilter::Paeth, PngStrategy::Filtered}, false},
}};
// Rows past this many bytes are large: a palette's or grey's at 16 ×, the
// pixels' own channels from 8 × on, the icon's 256 entry.
constexpr std::size_t LargeRows = 96 * 1024;

struct Planned {
    std::size_t form;
    Trial trial;
};

// Every form's trials, taken in turns: the likeliest of each form first.
std::vector<Planned> Plan(const std::vector<Form>& forms)
{
    std::vector<std::vector<Trial>> lists;
    for (const Form& form : forms) {
        const bool large = RowsBytes(form) > LargeRows;
        std::vector<Trial>& list = lists.emplace_back();
        for (const Listed& listed : form.channels == 1 ? OneChannelTrials : ManyChannelTrials)
            if (listed.large || !large)
                list.push_back(listed.trial);
    }
    std::size_t longest = 0;
    for (const std::vector<Trial>& list : lists)
        longest = std::max(longest, list.size());
    std::vector<Planned> plan;
    for (std::size_t rank = 0; rank < longest; ++rank)
        for (std::size_t f = 0; f < lists.size(); ++f)
            if (rank < lists[f].size())
                plan.push_back({f, lists[f][rank]});
    return plan;
}

int FilterMask(PngFilter filter)
{
    switch (filter) {
    case PngFilter::None: return PNG_FILTER_NONE;
    case PngFilter::Sub: return PNG_FILTER_SUB;
    case PngFilter::Up: return PNG_FILTER_UP;
    case PngFilter::Paeth: return PNG_FILTER_PAETH;
    case PngFilter::Adaptive: return PNG_ALL_FILTERS;
    }
    return PNG_ALL_FILTERS;
}

int ZlibStrategy(PngStrategy strategy)
{
    switch (strategy) {
    case PngStrategy::Default: return Z_DEFAULT_STRATEGY;
    case PngStrategy::Filtered: return Z_FILTERED;
    case PngStrategy::Rle: return Z_RLE;
    case PngStrategy::HuffmanOnly: return Z_HUFFMAN_ONLY;
    }
    return Z_DEFAULT_STRATEGY;
}

// libpng writes an IDAT chunk for each piece of this many bytes of the
// stream, so that a trial shows its size as it goes and can be stopped once
// it has grown past a smaller file already finished.
constexpr std::size_t IdatPiece = 1024;

// The file as libpng writes it, its IDAT chunks joined into one as they
// come, which is what libpng itself writes when it holds the whole stream.
class Output {
public:
    explicit Output(const std::atomic<qsizetype>& smallest)
        : smallest_(smallest)
    { }

    // False once the file, as far as it has come, is larger than the smallest finished one.
    bool Take(const png_byte* data, std::size_t n)
    {
        while (n > 0) {
            const std::size_t take = std::min(n, want_ - got_);
            const char* bytes = reinterpret_cast<const char*>(data);
            switch (part_) {
            case Part::Signature: file_.append(bytes, qsizetype(take)); break;
            case Part::Header: std::memcpy(header_.data() + got_, data, take); break;
            case Part::Data: (idat_ ? stream_ : file_).append(bytes, qsizetype(take)); break;
            case Part::Checksum:
                if (!idat_)
                    file_.append(bytes, qsizetype(take));
                break;
            }
            data += take;
            n -= take;
            got_ += take;
            if (got_ == want_)
                Next();
        }
        outgrown = file_.size() + (stream_.isEmpty() ? 0 : stream_.size() + 12) > smallest_.load(std::memory_order_relaxed);
        return !outgrown;
    }

    bool outgrown = false;

    QByteArray Finished()
    {
        JoinIdat();
        return file_;
    }

private:
    enum class Part { Signature, Header, Data, Checksum };

    void Next()
    {
        got_ = 0;
        switch (part_) {
        case Part::Signature:
        case Part::Checksum:
            part_ = Part::Header;
            want_ = 8;
            return;
        case Part::Header: {
            const std::size_t length = png_get_uint_32(header_.data());
            idat_ = std::memcmp(header_.data() + 4, "IDAT", 4) == 0;
            if (!idat_) {
                JoinIdat();
                file_.append(reinterpret_cast<const char*>(header_.data()), 8);
            }
            part_ = length ? Part::Data : Part::Checksum;
            want_ = length ? length : 4;
            return;
        }
        case Part::Data:
            part_ = Part::Checksum;
            want_ = 4;
            return;
        }
    }

    void JoinIdat()
    {
        if (stream_.isEmpty())
            return;
        std::array<png_byte, 4> length{};
        png_save_uint_32(length.data(), png_uint_32(stream_.size()));
        file_.append(reinterpret_cast<const char*>(length.data()), 4);
        file_.append("IDAT", 4);
        file_.append(stream_);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(stream_.constData()), uInt(stream_.size()));
        png_save_uint_32(length.data(), png_uint_32(crc));
        file_.append(reinterpret_cast<const char*>(length.data()), 4);
        stream_.clear();
    }

    const std::atomic<qsizetype>& smallest_;
    QByteArray file_;   // but the IDAT chunks
    QByteArray stream_; // the IDAT chunks' data so far
    std::array<png_byte, 8> header_{};
    Part part_ = Part::Signature;
    std::size_t want_ = 8, got_ = 0;
    bool idat_ = false;
};

void Append(png_structp png, png_bytep data, size_t n)
{
    if (!static_cast<Output*>(png_get_io_ptr(png))->Take(data, n))
        png_error(png, "outgrown");
}
void NoFlush(png_structp) { }
[[noreturn]] void Refuse(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Quiet(png_structp, png_const_charp) { }

// One whole file into the output, unless it outgrows the smallest
// finished. libpng reports an error by a jump back to the setjmp here:
// nothing between has a destructor to skip, and the output lives outside.
bool Write(const Form& form, png_bytepp rows, Trial trial, Output& output)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Refuse, Quiet);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, Append, NoFlush);
    png_set_IHDR(png, info, png_uint_32(form.width), png_uint_32(form.height), form.bitDepth, form.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (form.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::array<png_color, 256> colours{};
        std::array<png_byte, 256> alphas{};
        for (std::size_t i = 0; i < form.palette.size(); ++i) {
            const QRgb p = form.palette[i];
            colours[i] = {png_byte(qRed(p)), png_byte(qGreen(p)), png_byte(qBlue(p))};
            alphas[i] = png_byte(qAlpha(p));
        }
        png_set_PLTE(png, info, colours.data(), int(form.palette.size()));
        if (form.transparent > 0)
            png_set_tRNS(png, info, alphas.data(), form.transparent, nullptr);
    }
    if (form.key) {
        png_color_16 colour{};
        colour.gray = png_uint_16(qRed(*form.key) / (255 / ((1 << form.bitDepth) - 1)));
        colour.red = png_uint_16(qRed(*form.key));
        colour.green = png_uint_16(qGreen(*form.key));
        colour.blue = png_uint_16(qBlue(*form.key));
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterMask(trial.filter));
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_strategy(png, ZlibStrategy(trial.strategy));
    png_set_compression_buffer_size(png, IdatPiece);
    png_write_info(png, info);
    if (form.bitDepth < 8)
        png_set_packing(png);
    // The first row sets up the buffers of every filter a later row may take.
    for (int y = 0; y < form.height; ++y) {
        if (trial.filter == PngFilter::Adaptive && y > 0)
            png_set_filter(png, PNG_FILTER_TYPE_BASE, form.adaptive[std::size_t(y)]);
        png_write_row(png, rows[y]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

enum class Ending { Written, Outgrown, Refused };

struct Outcome {
    Ending ending = Ending::Refused;
    QByteArray bytes;
};

// A thread more for each this many bytes of rows that the trials deflate in
// all: a small picture's trials take less time than starting threads.
constexpr std::size_t ThreadWork = 16 * 1024;

// One picture's forms and their trials, and how each trial ended.
struct Encoded {
    std::vector<Form> forms;
    std::vector<Planned> plan;
    std::vector<std::vector<png_bytep>> rows;
    std::vector<Outcome> outcomes;
    std::atomic<qsizetype> smallest{std::numeric_limits<qsizetype>::max()};
};

// Every trial of every picture, on up to `threads` threads pulling the next,
// the largest first so that none is left to run alone at the end. A trial
// stops once it has grown past a smaller file of its picture finished:
// however the threads run, the smallest file, and the first of equals,
// always finishes.
void Run(std::vector<std::unique_ptr<Encoded>>& pictures, int threads)
{
    struct Job {
        Encoded* picture;
        std::size_t trial;
        std::size_t bytes;
    };
    std::vector<Job> jobs;
    std::size_t work = 0;
    for (const std::unique_ptr<Encoded>& p : pictures) {
        for (Form& form : p->forms) {
            std::vector<png_bytep>& pointers = p->rows.emplace_back(std::size_t(form.height));
            for (std::size_t y = 0; y < pointers.size(); ++y)
                pointers[y] = form.samples.data() + y * std::size_t(form.width) * std::size_t(form.channels);
        }
        p->outcomes.resize(p->plan.size());
        for (std::size_t i = 0; i < p->plan.size(); ++i) {
            jobs.push_back({p.get(), i, RowsBytes(p->forms[p->plan[i].form])});
            work += jobs.back().bytes;
        }
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.bytes > b.bytes; });
    std::atomic<std::size_t> next{0};
    const auto trials = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            Encoded& p = *jobs[j].picture;
            const std::size_t i = jobs[j].trial;
            Output output(p.smallest);
            if (!Write(p.forms[p.plan[i].form], p.rows[p.plan[i].form].data(), p.plan[i].trial, output)) {
                p.outcomes[i].ending = output.outgrown ? Ending::Outgrown : Ending::Refused;
                continue;
            }
            p.outcomes[i] = {Ending::Written, output.Finished()};
            qsizetype known = p.smallest.load();
            while (p.outcomes[i].bytes.size() < known && !p.smallest.compare_exchange_weak(known, p.outcomes[i].bytes.size())) { }
        }
    };
    const std::size_t helpers = std::min({std::size_t(std::max(threads, 1)), jobs.size(), 1 + work / ThreadWork}) - 1;
    std::vector<std::thread> running;
    for (std::size_t t = 0; t < helpers; ++t) {
        try {
            running.emplace_back(trials);
        } catch (const std::system_error&) {
            break; // no more threads to be had: the rest fall to those running
        }
    }
    trials();
    for (std::thread& thread : running)
        thread.join();
}

// The picture's smallest file: the first of the smallest in the plan's
// order, whatever order the threads ended in; none when libpng refused it.
PngEncoding Chosen(const Encoded& p)
{
    std::size_t best = p.outcomes.size();
    for (std::size_t i = 0; i < p.outcomes.size(); ++i) {
        if (p.outcomes[i].ending == Ending::Refused)
            return {};
        if (p.outcomes[i].ending == Ending::Written
            && (best == p.outcomes.size() || p.outcomes[i].bytes.size() < p.outcomes[best].bytes.size()))
            best = i;
    }
    if (best == p.outcomes.size())
        return {};
    const Form& form = p.forms[p.plan[best].form];
    PngEncoding encoding;
    encoding.bytes = p.outcomes[best].bytes;
    encoding.colourType = form.colourType;
    encoding.bitDepth = form.bitDepth;
    encoding.paletteSize = int(form.palette.size());
    encoding.transparentSize = form.transparent;
    encoding.keyed = form.key.has_value();
    encoding.filter = p.plan[best].trial.filter;
    encoding.strategy = p.plan[best].trial.strategy;
    return encoding;
}

} // namespace

PngEncoding EncodePng(const QImage& picture, PngColours colours, int threads)
{
    return EncodePngs({{picture, colours}}, threads).front();
}

std::vector<PngEncoding> EncodePngs(const std::vector<PngPicture>& pictures, int threads)
{
    std::vector<std::unique_ptr<Encoded>> encoded;
    // Each picture's forms made beside the others'.
    std::vector<std::future<void>> forming;
    for (const PngPicture& picture : pictures) {
        Encoded* p = encoded.emplace_back(std::make_unique<Encoded>()).get();
        const auto form = [p, &picture] {
            const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32);
            if (image.isNull())
                return;
            p->forms = Forms(image, picture.colours);
            p->plan = Plan(p->forms);
        };
        if (pictures.size() == 1)
            form();
        else
            forming.push_back(std::async(std::launch::async, form));
    }
    for (std::future<void>& f : forming)
        f.get();
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    Run(encoded, threads);
    std::vector<PngEncoding> chosen;
    for (const std::unique_ptr<Encoded>& p : encoded)
        chosen.push_back(Chosen(*p));
    return chosen;
}
