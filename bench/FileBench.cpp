// Opening and saving a 32 × 32 picture against reading and writing its
// bytes; the bitmap's open, and an icon's largest bitmap entry decoded,
// against the way 1.x read them; an Apple icon's 1024 entry against the
// same PNG read as a file.
#include "Bench.h"
#include "BoundedDecode.h"
#include "FileAccess.h"
#include "IconExport.h"
#include "IconFile.h"
#include "PictureBytes.h"
#include "PictureFile.h"
#include "Ratios.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Files {
    QTemporaryDir dir;
    QString picture = dir.filePath(QStringLiteral("icon.bmp"));
    QString copy = dir.filePath(QStringLiteral("copy.bmp"));
    QByteArray bytes;
    Surface ikon{32, 32, Surface::Scale::Pixels, White};

    Files()
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ikon.PSet(x, y, QBColor((x + y) % 16));
        SavePicture(ikon, picture);
        QFile file(picture);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
};

Files& Shared()
{
    static Files files;
    return files;
}

void FloorRead(benchmark::State& state)
{
    Files& f = Shared();
    const QByteArray path = QFile::encodeName(f.picture);
    QByteArray buffer(f.bytes.size() + 1, '\0');
    for (auto _ : state) {
        ssize_t got = -1;
        Timed(state, [&] {
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            got = ::read(fd, buffer.data(), buffer.size());
            ::close(fd);
        });
        if (got != f.bytes.size()) {
            state.SkipWithError("the picture could not be read");
            break;
        }
    }
}

void Open(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) {
        bool opened = false;
        Timed(state, [&] { opened = OpenPicture(f.picture, f.ikon).ok(); });
        if (!opened) {
            state.SkipWithError("the picture could not be opened");
            break;
        }
    }
}

// The bitmap opened as 1.x opened it: the file read, Qt's reader of BMP,
// the picture converted and drawn. Its checks of the header before Qt's
// reader are left out, which makes the floor a little lower than 1.x's open.
void FloorOpenByQt(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) {
        bool opened = false;
        Timed(state, [&] {
            QByteArray bytes;
            if (!ReadRegularFile(f.picture, &bytes).ok())
                return;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "bmp");
            reader.setAutoDetectImageFormat(false);
            QImage image;
            opened = reader.read(&image);
            if (opened)
                f.ikon.SetPicture(image.convertToFormat(QImage::Format_ARGB32));
        });
        if (!opened) {
            state.SkipWithError("Qt's reader could not open the picture");
            break;
        }
    }
}

// A 256 × 256 bitmap of 32 bits, its alpha used, as an icon's only entry.
struct LargestEntry {
    QByteArray bytes;
    IconEntry entry;

    LargestEntry()
    {
        Rows rows(256, std::string(256, '.'));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                rows[std::size_t(y)][std::size_t(x)] = ".#rgby"[(x / 8 + y / 8) % 6];
        const auto soft = [](char ch) { return quint32(ch == '.' ? 0x40 : 0xFF) << 24 | Bgr(ch); };
        bytes = Ico({{256, 32, DibOf(rows, 32, soft, Rows(256, std::string(256, '.')))}});
        IconFile icon;
        if (ReadIconFile(bytes, &icon).ok() && icon.entries.size() == 1)
            entry = icon.entries[0];
    }
};

const LargestEntry& Largest()
{
    static const LargestEntry largest;
    return largest;
}

// 1.x's decoding of a bitmap entry, kept as the floor: the alpha looked for
// over every pixel, then each pixel through its depth's case and the mask
// where the alpha is unused.
QImage DecodedAsBefore(const QByteArray& b, qint64 at)
{
    const auto* data = reinterpret_cast<const uchar*>(b.constData());
    const int width = qFromLittleEndian<qint32>(data + at + 4), height = qFromLittleEndian<qint32>(data + at + 8) / 2;
    const int bits = qFromLittleEndian<quint16>(data + at + 14);
    QImage image(width, height, QImage::Format_ARGB32);
    const qint64 pixels = at + 40, rowBytes = (qint64(width) * bits + 31) / 32 * 4, maskBytes = (qint64(width) + 31) / 32 * 4;
    const qint64 mask = pixels + rowBytes * height;
    const std::array<QRgb, 256> palette{};
    bool byAlpha = false;
    for (qint64 i = 0; bits == 32 && i < qint64(width) * height && !byAlpha; ++i)
        byAlpha = data[pixels + 4 * i + 3] != 0;
    for (int y = 0; y < height; ++y) {
        const uchar* row = data + pixels + (height - 1 - y) * rowBytes;
        const uchar* masks = data + mask + (height - 1 - y) * maskBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb c = 0;
            switch (bits) {
            case 32: c = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]); break;
            case 24: c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            case 8: c = palette[row[x]]; break;
            case 4: c = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F]; break;
            default: c = palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
            }
            if (!byAlpha)
                c = (masks[x / 8] >> (7 - x % 8)) & 1 ? 0 : bits == 32 ? c | 0xFF000000u : c;
            out[x] = c;
        }
    }
    return image;
}

void FloorEntryAsBefore(benchmark::State& state)
{
    const LargestEntry& largest = Largest();
    for (auto _ : state) {
        QImage picture;
        Timed(state, [&] { picture = DecodedAsBefore(largest.bytes, largest.entry.at); });
        if (picture.size() != QSize(256, 256)) {
            state.SkipWithError("the entry could not be decoded");
            break;
        }
    }
}

void DecodeEntry(benchmark::State& state)
{
    const LargestEntry& largest = Largest();
    QImage before = DecodedAsBefore(largest.bytes, largest.entry.at);
    for (auto _ : state) {
        QImage picture;
        bool decoded = false;
        Timed(state, [&] { decoded = DecodeIconEntry(largest.bytes, largest.entry, &picture).ok(); });
        if (!decoded || picture != before) {
            state.SkipWithError("the entry did not decode as before");
            break;
        }
    }
}

// A 1024 × 1024 picture of the icon's kind (blocks of colour, some half
// transparent, some clear) as the export's PNG, and as the ic10 element of
// an Apple icon holding that same PNG.
struct Large1024 {
    QByteArray png;
    QByteArray icns;
    QImage picture;

    Large1024()
        : picture(1024, 1024, QImage::Format_ARGB32)
    {
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                picture.setPixel(x, y, qRgba(x / 32 * 8, y / 32 * 8, (x / 32 + y / 32) % 3 * 100, (x / 32 + y / 32) % 4 * 85));
        png = PngBytes(picture);
        icns = IcnsBytes({{"ic10", picture}});
    }
};

const Large1024& Large()
{
    static const Large1024 large;
    return large;
}

void FloorDecodePng1024(benchmark::State& state)
{
    const Large1024& large = Large();
    for (auto _ : state) {
        QImage picture;
        bool decoded = false;
        Timed(state, [&] { decoded = Decode(large.png, &picture).ok(); });
        if (!decoded || picture != large.picture) {
            state.SkipWithError("the PNG did not decode to its picture");
            break;
        }
    }
}

// The whole read: the family's elements looked at, then its one entry decoded.
void ReadIcnsEntry1024(benchmark::State& state)
{
    const Large1024& large = Large();
    for (auto _ : state) {
        QImage picture;
        bool decoded = false;
        Timed(state, [&] {
            IconFile icon;
            decoded = ReadIconFile(large.icns, &icon).ok() && icon.entries.size() == 1
                && DecodeIconEntry(large.icns, icon.entries[0], &picture).ok();
        });
        if (!decoded || picture != large.picture) {
            state.SkipWithError("the entry did not decode to its picture");
            break;
        }
    }
}

void FloorWrite(benchmark::State& state)
{
    Files& f = Shared();
    const QByteArray path = QFile::encodeName(f.copy);
    for (auto _ : state) {
        ssize_t put = -1;
        Timed(state, [&] {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            put = ::write(fd, f.bytes.constData(), f.bytes.size());
            ::close(fd);
        });
        if (put != f.bytes.size()) {
            state.SkipWithError("the copy could not be written");
            break;
        }
    }
}

void Save(benchmark::State& state)
{
    Files& f = Shared();
    for (auto _ : state) {
        bool saved = false;
        Timed(state, [&] { saved = SavePicture(f.ikon, f.copy).ok(); });
        if (!saved) {
            state.SkipWithError("the picture could not be saved");
            break;
        }
    }
}

} // namespace

void RegisterFileBenchmarks()
{
    AddCase("Floor/ReadFile", FloorRead);
    AddCase("File/Open", Open, "Floor/ReadFile");
    AddCase("Floor/OpenBmpByQt", FloorOpenByQt);
    AddCase("File/OpenBmp", Open, "Floor/OpenBmpByQt", 1.1);
    AddCase("Floor/Entry256AsBefore", FloorEntryAsBefore);
    AddCase("File/DecodeEntry256", DecodeEntry, "Floor/Entry256AsBefore", 1.0);
    AddCase("Floor/DecodePng1024", FloorDecodePng1024);
    AddCase("File/ReadIcnsEntry1024", ReadIcnsEntry1024, "Floor/DecodePng1024", 1.0);
    AddCase("Floor/WriteFile", FloorWrite);
    AddCase("File/Save", Save, "Floor/WriteFile");
}
