// Opening and saving a 32 × 32 picture against reading and writing its bytes.
#include "Bench.h"
#include "PictureFile.h"
#include "Ratios.h"

#include <QTemporaryDir>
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
    AddCase("Floor/WriteFile", FloorWrite);
    AddCase("File/Save", Save, "Floor/WriteFile");
}
