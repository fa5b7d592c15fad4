#pragma once

// What the loader's tests share: icons that show any pixel a failed open
// touches, pictures as text, and opening a table of files, end to end and
// through one format's own checks alone.
#include "Format.h"
#include "PictureBytes.h"
#include "PictureFile.h"
#include "PictureFormats.h"
#include "PixelText.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Qt's own allocation limit lifted, as QT_IMAGEIO_MAXALLOC=0 does for a user:
// only our caps stand between a lying header and gigabytes. Set before main,
// since Qt reads the variable once.
inline const bool NoQtAllocationLimit = qputenv("QT_IMAGEIO_MAXALLOC", "0");

inline constexpr Colour Back = RGB(1, 2, 3);
inline const QString Damaged = "la imagen está dañada o incompleta";
inline const QString TooBig = "la imagen es demasiado grande";
inline const QString Unknown = "no es una imagen reconocible";

// The icon as text: PixelText's letters, ' ' for Back, '?' for anything else.
inline Rows IconText(const Surface& s)
{
    const int w = s.WidthPixels(), h = s.HeightPixels();
    Rows rows = ReadText(s, 0, 0, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (s.Point(x, y) == Back)
                rows[y][x] = ' ';
    return rows;
}

// A picture drawn from the top-left of an icon of Back.
inline Rows OnBack(const Rows& picture)
{
    Rows rows(32, std::string(32, ' '));
    for (std::size_t y = 0; y < picture.size() && y < 32; ++y)
        for (std::size_t x = 0; x < picture[y].size() && x < 32; ++x)
            rows[y][x] = picture[y][x];
    return rows;
}

inline Surface Fresh() { return Surface(32, 32, Surface::Scale::Pixels, Back); }

// No picture here has these colours, so any pixel a failed open touches shows.
inline Surface Patterned()
{
    Surface s = Fresh();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            s.PSet(x, y, RGB(x * 8 + 1, y * 8 + 1, 77));
    return s;
}

inline QString Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// Opens and checks that a refusal changed nothing and said why.
struct Outcome {
    bool opened;
    QString error;
    bool unchanged;
};

inline Outcome OpenOver(const std::function<FileResult(Surface&)>& open)
{
    Surface s = Patterned();
    const QImage before = s.Image();
    int changes = 0;
    s.SetChangeHandler([&changes](const QRect&) { ++changes; });
    const FileResult result = open(s);
    return {result.ok(), result.message(), s.Image() == before && changes == 0};
}

struct GoodFile {
    const char* name;
    QByteArray bytes;
    Rows picture;
    int tolerance = 0;
};

inline int MaxDifference(const Surface& s, const Rows& expected)
{
    int worst = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb want = expected[y][x] == ' ' ? ToQRgb(Back) : Rgb(expected[y][x]);
            const QRgb got = ToQRgb(s.Point(x, y));
            worst = std::max({worst, std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                              std::abs(qBlue(want) - qBlue(got))});
        }
    return worst;
}

inline void ExpectOpens(const GoodFile& c)
{
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // A misleading name: pictures are recognised by content.
    const QString path = Write(dir.filePath("picture.txt"), c.bytes);
    Surface s = Fresh();
    const FileResult opened = OpenPicture(path, s);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    EXPECT_EQ(s.Picture().format(), QImage::Format_ARGB32);
    if (c.tolerance == 0)
        EXPECT_EQ(IconText(s), OnBack(c.picture));
    else
        EXPECT_LE(MaxDifference(s, OnBack(c.picture)), c.tolerance);
}

// A crafted file and the reason it must be refused for.
struct BadFile {
    const char* name;
    QByteArray bytes;
    QString error;
    // Which of its format's own checks refuses it: Unknown for the content
    // test, Damaged or TooBig for the reading of the header, None where the
    // header passes and only the decoder finds the fault. Read only where a
    // table names its format.
    FileFault header = FileFault::None;
};

// Each file opened from disk is refused, saying why, and changes nothing.
inline void ExpectRefused(const std::vector<BadFile>& files)
{
    ASSERT_TRUE(NoQtAllocationLimit);
    for (const BadFile& c : files) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = Write(dir.filePath("bad"), c.bytes);
        const Outcome o = OpenOver([&path](Surface& s) { return OpenPicture(path, s); });
        EXPECT_FALSE(o.opened);
        EXPECT_EQ(o.error.toStdString(), c.error.toStdString());
        EXPECT_TRUE(o.unchanged);
    }
}

// One format's own checks, its content test and its reading of the header,
// asserted alone on each row of its tables: through the whole loader a row
// may pass because another layer refuses its bytes.
struct FormatChecks {
    bool (*is)(const QByteArray& bytes);
    Plan (*lookAt)(const QByteArray& bytes);

    // What the checks alone make of the bytes: Unknown when the content test
    // does not take them.
    Plan Checked(const QByteArray& bytes) const { return is(bytes) ? lookAt(bytes) : Refuse(FileFault::Unknown); }

    // The loader hands these bytes to this format, not to one tried before it.
    void ExpectTaken(const QByteArray& bytes) const
    {
        const PictureFormat* taken = FormatOf(bytes);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->lookAt, lookAt) << taken->name;
    }

    // A good picture passes the checks, which plan its size.
    void ExpectPlanned(const QByteArray& bytes, const Rows& picture) const
    {
        ExpectTaken(bytes);
        const Plan plan = Checked(bytes);
        EXPECT_EQ(plan.fault, FileFault::None) << FileResult(plan.fault).message().toStdString();
        EXPECT_EQ(plan.size, QSize(int(picture.at(0).size()), int(picture.size())));
    }

    // Planned by the checks alone, and opened end to end.
    void ExpectOpens(const GoodFile& c) const
    {
        SCOPED_TRACE(c.name);
        ExpectPlanned(c.bytes, c.picture);
        ::ExpectOpens(c);
    }

    // Each file refused by the check its row names, alone, and from disk.
    void ExpectRefused(const std::vector<BadFile>& files) const
    {
        for (const BadFile& c : files) {
            SCOPED_TRACE(c.name);
            if (c.header != FileFault::Unknown)
                ExpectTaken(c.bytes);
            EXPECT_EQ(FileResult(Checked(c.bytes).fault).message().toStdString(), FileResult(c.header).message().toStdString());
        }
        ::ExpectRefused(files);
    }
};
