// Writing an edited entry back into an icon: the drawing's own side
// unscaled, the other entries kept byte for byte, and a file that is no
// icon left alone.
#include "IconExport.h"

#include "ByteFields.h"
#include "FileAccess.h"
#include "IconFile.h"
#include "OtherReaders.h"
#include "PictureBytes.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <variant>

namespace {

// A colour of its own for every pixel, half of them half transparent.
QImage Drawing(int side = 32)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x * 4, y * 4, 100 + x + y, (x + y) % 2 ? 255 : 128));
    return image;
}

ExportChoice IcoOf(std::vector<int> sides)
{
    ExportChoice c;
    c.format = ExportChoice::Format::Ico;
    c.sides = std::move(sides);
    return c;
}

TEST(OwnSide, TheEntryOfTheDrawingsOwnSideIsTheDrawingUnscaled)
{
    const QImage drawing32 = Drawing();
    const QImage drawing20 = Drawing(20), drawing64 = Drawing(64), drawing1 = Drawing(1);
    const QImage keyed = WithTransparency(Drawing(16), Drawing(16).pixel(1, 0));
    const struct {
        const char* name;
        QImage drawing;
        ExportChoice choice;
        std::optional<QRgb> transparent;
        std::vector<QImage> images;
    } cases[] = {
        {"16 of its own",
         Drawing(16),
         IcoOf({16, 32, 48}),
         {},
         {Drawing(16), ScaledIcon(Drawing(16), 32), ScaledIcon(Drawing(16), 48)}},
        {"20, a side the list lacks",
         drawing20,
         IcoOf({16, 20, 256}),
         {},
         {ScaledIcon(drawing20, 16), drawing20, ScaledIcon(drawing20, 256)}},
        {"64, larger than the design's", drawing64, IcoOf({32, 64}), {}, {ScaledIcon(drawing64, 32), drawing64}},
        {"1 pixel", drawing1, IcoOf({1, 16}), {}, {drawing1, ScaledIcon(drawing1, 16)}},
        {"its own side not written",
         Drawing(16),
         IcoOf({24, 48}),
         {},
         {ScaledIcon(Drawing(16), 24), ScaledIcon(Drawing(16), 48)}},
        {"the transparent colour taken out first", Drawing(16), IcoOf({16}), Drawing(16).pixel(1, 0), {keyed}},
        {"the design's 32", drawing32, IcoOf({16, 32}), {}, {ScaledIcon(drawing32, 16), drawing32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportChoice choice = c.choice;
        choice.transparent = c.transparent;
        const std::vector<QImage> images = ExportImages(c.drawing, choice);
        ASSERT_EQ(images.size(), c.images.size());
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(FirstDifference(images[i], WithTransparency(c.images[i], std::nullopt)), "") << choice.sides[i];
        EXPECT_EQ(ExportBytes(c.drawing, choice), IcoBytes(images));
    }
    // A side outside the list is written only as the drawing's own.
    EXPECT_TRUE(ExportBytes(drawing32, IcoOf({20})).isEmpty());
    EXPECT_TRUE(ExportBytes(Drawing(16), IcoOf({20})).isEmpty());
    EXPECT_FALSE(ExportBytes(drawing20, IcoOf({20})).isEmpty());
    // A PNG is the whole drawing, scale times its side.
    for (const QImage& drawing : {Drawing(16), drawing20, drawing64}) {
        ExportChoice png;
        png.scale = 3;
        const std::vector<QImage> images = ExportImages(drawing, png);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].size(), drawing.size() * 3);
    }
}

// Where an entry of the merged icon comes from.
struct Kept {
    int old; // its index in the old icon
};
struct Made {
    int side;
};
using Source = std::variant<Kept, Made>;

QImage Filled(int side, QRgb colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage Written(int side) { return Filled(side, qRgba(side, 255 - side, 7, 200)); }

// What IcoBytes writes for the image: its directory fields and its payload.
std::pair<QByteArray, QByteArray> NewEntry(const QImage& image)
{
    const QByteArray alone = IcoBytes({image});
    return {alone.mid(6, 8), alone.mid(22)};
}

// The sizes icotool lists, in its order; empty when it cannot list the icon.
std::vector<QSize> IcotoolSizes(const QByteArray& ico)
{
    const ScratchFile file(ico, QStringLiteral("icono.ico"));
    const Ran listed = RunProgram(QStringLiteral("icotool"), {QStringLiteral("-l"), file.path()});
    EXPECT_EQ(listed.exit, 0) << listed.err.toStdString();
    std::vector<QSize> sizes;
    static const QRegularExpression line(QStringLiteral("--width=(\\d+) --height=(\\d+)"));
    for (const QString& text : QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(text);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        sizes.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return sizes;
}

TEST(IconMerge, KeepsEveryOtherEntryByteForByte)
{
    QByteArray unusable = DibEntry(16, 24, 'b');
    unusable.replace(14, 2, Le16(16));
    const struct {
        const char* name;
        std::vector<IcoImage> old;
        std::vector<int> written;
        std::vector<Source> merged;
        // icotool lists only what it can unpack: no 16-bit bitmap.
        bool icotoolReads = true;
    } cases[] = {
        {"one entry, its size written", {{16, 32, DibEntry(16, 32, 'r')}}, {16}, {Made{16}}},
        {"one entry, another size written", {{48, 8, DibEntry(48, 8, 'r')}}, {16}, {Made{16}, Kept{0}}},
        {"several, some sizes written",
         {{32, 32, DibEntry(32, 32, 'r')},
          {16, 8, DibEntry(16, 8, 'g')},
          {48, 32, PngEntry(48, 'b')},
          {16, 32, DibEntry(16, 32, 'y', 99)},
          {256, 32, PngEntry(256, 'g')}},
         {16, 24},
         {Made{16}, Made{24}, Kept{0}, Kept{2}, Kept{4}}},
        {"sizes twice over kept in their old order",
         {{48, 8, DibEntry(48, 8, 'r')},
          {16, 32, DibEntry(16, 32, 'g')},
          {48, 32, DibEntry(48, 32, 'b')},
          {48, 4, DibEntry(48, 4, 'y')}},
         {16},
         {Made{16}, Kept{0}, Kept{2}, Kept{3}}},
        {"a PNG and a bitmap of one size both replaced",
         {{256, 32, PngEntry(256, 'r')}, {256, 32, DibEntry(256, 32, 'g')}, {32, 24, DibEntry(32, 24, 'b')}},
         {256},
         {Kept{2}, Made{256}}},
        {"sizes the icon lacks",
         {{16, 32, DibEntry(16, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}},
         {24, 64},
         {Kept{0}, Made{24}, Kept{1}, Made{64}}},
        {"a directory out of order put in order",
         {{48, 32, PngEntry(48, 'r')}, {16, 4, DibEntry(16, 4, 'g')}, {32, 1, DibEntry(32, 1, 'b')}},
         {24},
         {Kept{1}, Made{24}, Kept{2}, Kept{0}}},
        {"an entry the editor cannot open kept as it is",
         {{16, 16, unusable}, {32, 32, DibEntry(32, 32, 'g')}},
         {32},
         {Kept{0}, Made{32}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray old = Ico(c.old);
        IconFile before;
        ASSERT_TRUE(ReadIconFile(old, &before).ok());
        std::vector<QImage> images;
        for (int side : c.written)
            images.push_back(Written(side));
        QByteArray merged;
        const FileResult made = MergedIcoBytes(old, images, &merged);
        ASSERT_TRUE(made.ok()) << made.message().toStdString();

        // The directory, field by field: each entry where the one before ends.
        ASSERT_GE(merged.size(), 6);
        EXPECT_EQ(merged.left(6), Le16(0) + Le16(1) + Le16(quint16(c.merged.size())));
        IconFile after;
        ASSERT_TRUE(ReadIconFile(merged, &after).ok());
        ASSERT_EQ(after.entries.size(), c.merged.size());
        qint64 at = 6 + 16 * qint64(c.merged.size());
        std::vector<QSize> sizes;
        for (std::size_t i = 0; i < c.merged.size(); ++i) {
            SCOPED_TRACE(i);
            const IconEntry& e = after.entries[i];
            EXPECT_EQ(e.at, at);
            EXPECT_EQ(e.directory.mid(8, 8), Le32(quint32(e.length)) + Le32(quint32(at)));
            at += e.length;
            const QByteArray payload = merged.mid(e.at, e.length);
            if (const Kept* kept = std::get_if<Kept>(&c.merged[i])) {
                const IconEntry& was = before.entries[std::size_t(kept->old)];
                EXPECT_EQ(payload, old.mid(was.at, was.length));
                EXPECT_EQ(e.directory.left(8), was.directory.left(8));
                EXPECT_EQ(e.size, was.size);
            } else {
                const QImage image = Written(std::get<Made>(c.merged[i]).side);
                const auto [fields, bytes] = NewEntry(image);
                EXPECT_EQ(payload, bytes);
                EXPECT_EQ(e.directory.left(8), fields);
                QImage read;
                ASSERT_TRUE(DecodeIconEntry(merged, e, &read).ok());
                EXPECT_EQ(FirstDifference(read, image), "");
            }
            sizes.push_back(e.size);
        }
        EXPECT_EQ(at, merged.size()) << "nothing after the last payload";
        if (c.icotoolReads) {
            EXPECT_EQ(IcotoolSizes(merged), sizes);
        }
    }
}

TEST(IconMerge, RefusesWhatIsNoIconItCanRead)
{
    const QByteArray icon = Ico({{16, 32, DibEntry(16, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}});
    std::vector<IcoImage> full;
    for (int i = 0; i < MaxIconEntries; ++i)
        full.push_back({32, 8, DibEntry(32, 8, 'b')});
    const struct {
        const char* name;
        QByteArray old;
        const char* error;
    } cases[] = {
        {"a PNG", PngEntry(16, 'r'), "no es un icono"},
        {"a BMP", Bmp24().Bytes(), "no es un icono"},
        {"an empty file", {}, "no es un icono"},
        {"a cursor", Cur({{16, 32, DibEntry(16, 32, 'r')}}), "es un cursor, no un icono"},
        {"a cut icon", icon.chopped(3), "la imagen está dañada o incompleta"},
        // Each opens as it is, but a merge copying each would multiply them.
        {"entries over one another", Patched(icon, 6 + 16 + 12, Le32(40)), "el icono tiene imágenes que comparten sus datos"},
        {"more than 256 rows", Ico(std::vector<IcoImage>(257, {8, 32, DibEntry(8, 32, 'b')})),
         "el icono tiene más de 256 imágenes"},
        {"more entries than the file holds", Patched(icon, 4, Le16(900)), "la imagen está dañada o incompleta"},
        {"256 entries and one more to write", Ico(full), "el icono tiene más de 256 imágenes"},
        // Put first, an entry of two planes would make it no icon to any reader.
        {"an entry no reader takes first",
         Patched(Ico({{32, 32, DibEntry(32, 32, 'r')}, {8, 32, DibEntry(8, 32, 'g')}}), 6 + 16 + 4, Le16(2)),
         "la imagen está dañada o incompleta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray merged = "untouched";
        EXPECT_EQ(MergedIcoBytes(c.old, {Written(16)}, &merged).message().toStdString(), c.error);
        EXPECT_EQ(merged, "untouched");
    }
    QByteArray merged;
    EXPECT_EQ(MergedIcoBytes(icon, {}, &merged).message(), QStringLiteral("no se pudo preparar la imagen"));
    EXPECT_EQ(MergedIcoBytes(icon, {Filled(16, 0).copy(0, 0, 16, 8)}, &merged).message(),
              QStringLiteral("no se pudo preparar la imagen"));
}

QByteArray Read(const QString& path)
{
    QByteArray bytes;
    EXPECT_TRUE(ReadRegularFile(path, &bytes).ok()) << path.toStdString();
    return bytes;
}

// On disk: the icon there merged, none there written afresh, anything else
// refused and left as it was.
TEST(IconMerge, KeepingOthersOnDisk)
{
    QTemporaryDir dir;
    const QByteArray icon = Ico({{16, 8, DibEntry(16, 8, 'r')}, {48, 32, PngEntry(48, 'b')}});
    const QByteArray png = PngEntry(16, 'g');
    const QByteArray cursor = Cur({{16, 32, DibEntry(16, 32, 'r')}});
    const QImage drawing = Drawing();
    const ExportChoice choice = IcoOf({16, 32});
    QByteArray merged;
    ASSERT_TRUE(MergedIcoBytes(icon, ExportImages(drawing, choice), &merged).ok());
    const struct {
        const char* name;
        QString file;
        std::optional<QByteArray> old;
        ExportChoice choice;
        const char* canKeep;
        const char* error;
        QByteArray written;
    } cases[] = {
        {"an icon", "icono.ico", icon, choice, "", "", merged},
        {"no file", "nuevo.ico", std::nullopt, choice, "el archivo no existe", "", ExportBytes(drawing, choice)},
        {"a PNG named .ico", "falso.ico", png, choice, "no es un icono", "no es un icono", png},
        {"a cursor", "cursor.ico", cursor, choice, "es un cursor, no un icono", "es un cursor, no un icono", cursor},
        {"a PNG choice", "icono2.ico", icon, ExportChoice(), "", "no se pudo preparar la imagen", icon},
        {"no sizes", "icono3.ico", icon, IcoOf({}), "", "no se pudo preparar la imagen", icon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.file);
        if (c.old) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.old);
        }
        EXPECT_EQ(CanKeepOthers(path).message().toStdString(), c.canKeep);
        const QStringList listed = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_EQ(ExportIconKeepingOthers(drawing, c.choice, path).message().toStdString(), c.error);
        EXPECT_EQ(Read(path), c.written);
        QStringList now = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        now.removeOne(c.file);
        QStringList was = listed;
        was.removeOne(c.file);
        EXPECT_EQ(now, was) << "nothing else left in the folder";
    }
    EXPECT_EQ(ExportIconKeepingOthers(drawing, choice, dir.path()).message(), QStringLiteral("es una carpeta"));
    EXPECT_EQ(ExportIconKeepingOthers(drawing, choice, dir.filePath("no/hay.ico")).message(),
              QStringLiteral("la carpeta no existe"));
}

} // namespace
