// The document: what it says its drawing came from after each command, and
// what an export writes back by default, through opens, entries, sizes,
// edits, a write-back that moves the icon's entries, undo and redo.
#include "Document.h"
#include "IconExport.h"
#include "PictureBytes.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

void EncodingFailed(const char* format) { ADD_FAILURE() << "Qt cannot write " << format; }

namespace {

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sides of an icon's entries in its file's order.
std::vector<int> SidesOf(const QByteArray& bytes)
{
    IconFile icon;
    std::vector<int> sides;
    if (ReadIconFile(bytes, &icon).ok())
        for (const IconEntry& e : icon.entries)
            sides.push_back(e.size.width());
    return sides;
}

struct DocumentFixture : ::testing::Test {
    QTemporaryDir dir;
    Document doc{32, White};

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The change the last command made becomes its step, as the window's event loop makes it.
    void Settle()
    {
        doc.Recorder().StrokeBegan();
        doc.Recorder().ImageChanged();
        doc.Recorder().StrokeEnded();
    }
    // The export's write-back of the drawing into path, these sides, keeping the rest.
    void WriteBack(const QString& path, std::vector<int> sides)
    {
        ExportChoice choice;
        choice.format = ExportChoice::Format::Ico;
        choice.sides = sides;
        choice.picture = doc.PictureSide();
        ASSERT_TRUE(ExportIconKeepingOthers(doc.Drawing().Image(), choice, path).ok());
        doc.Written(path, sides);
    }
    // What the export would write back by default: the side, or 0 for no write-back.
    int WriteBackSide() const
    {
        const std::optional<Document::WriteBack> back = doc.DefaultWriteBack();
        return back ? back->side : 0;
    }
};

} // namespace

// An icon stored 48, 16, 32: the 16 opened, drawn on and written back (the
// file is rewritten 16, 32, 48), then taken back twice and made again.
TEST_F(DocumentFixture, EveryStateNamesItsEntryWhereverAWriteBackPutIt)
{
    const QString icon = Path("app.ico");
    ASSERT_TRUE(
        Write(icon, Ico({{48, 32, DibEntry(48, 32, 'b')}, {16, 32, DibEntry(16, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}})));
    struct Step {
        const char* what;
        std::function<void()> run;
        int side;      // the drawing's
        int entry;     // its index in the icon as it is now, -1 for none
        int writeBack; // the side the export starts with, alone, into the icon
    };
    const Step steps[] = {
        {"the design's open", [&] { ASSERT_TRUE(doc.Open(icon).ok()); }, 32, 2, 32},
        {"the 16 opened", [&] { ASSERT_TRUE(doc.OpenEntry(1).ok()); }, 16, 1, 16},
        {"an edit", [&] { doc.Drawing().PSet(3, 3, RGB(0, 0, 255)); }, 16, 1, 16},
        {"written back", [&] { WriteBack(icon, {16}); }, 16, 0, 16},
        {"undone once: the 16 as it was, in the file no more", [&] { ASSERT_TRUE(doc.Undo()); }, 16, -1, 16},
        {"undone twice: the 32, moved", [&] { ASSERT_TRUE(doc.Undo()); }, 32, 1, 32},
        {"redone", [&] { ASSERT_TRUE(doc.Redo()); }, 16, -1, 16},
        {"redone again: the 16 written", [&] { ASSERT_TRUE(doc.Redo()); }, 16, 0, 16},
        {"another size", [&] { doc.Resize(24, true); }, 24, -1, 24},
        {"the size undone", [&] { ASSERT_TRUE(doc.Undo()); }, 16, 0, 16},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        Settle();
        EXPECT_EQ(doc.Side(), step.side);
        EXPECT_EQ(doc.EntryInDrawing(), step.entry);
        EXPECT_EQ(WriteBackSide(), step.writeBack);
        ASSERT_NE(doc.Icon(), nullptr);
        EXPECT_EQ(doc.Icon()->path, icon);
        EXPECT_FALSE(doc.DefaultWriteBack()->changedOnDisk);
    }
    EXPECT_EQ(SidesOf(Read(icon)), (std::vector<int>{16, 32, 48}));
    // The default export of the 32, after the two undos, writes the 32 alone.
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    Settle();
    ASSERT_EQ(doc.Side(), 32);
    const QByteArray before = Read(icon);
    WriteBack(icon, {WriteBackSide()});
    IconFile was, now;
    ASSERT_TRUE(ReadIconFile(before, &was).ok());
    ASSERT_TRUE(ReadIconFile(Read(icon), &now).ok());
    EXPECT_EQ(Read(icon).mid(now.entries[0].at, now.entries[0].length), before.mid(was.entries[0].at, was.entries[0].length))
        << "the edited 16 untouched";
    EXPECT_EQ(doc.EntryInDrawing(), 1);
}

TEST_F(DocumentFixture, WhereEachOpenSaysItsDrawingCameFrom)
{
    const QString single = Path("una.ico"), png = Path("dibujo.png"), big = Path("grande.png"), cut = Path("sin32.ico");
    ASSERT_TRUE(Write(single, Ico({{16, 32, DibEntry(16, 32, 'y')}})));
    ASSERT_TRUE(Write(png, Encoded(ImageOf(Solid(20, 'r')), "png")));
    ASSERT_TRUE(Write(big, Encoded(ImageOf(Solid(40, 'r')), "png")));
    ASSERT_TRUE(Write(cut, Ico({{48, 32, DibEntry(48, 32, 'b')}})));
    EXPECT_EQ(doc.Origin(), Provenance()) << "a blank drawing comes from nothing";
    EXPECT_FALSE(doc.DefaultWriteBack());
    struct Case {
        QString path;
        int side;
        int pictureSide; // a smaller picture at the top-left, written back unscaled
        int entry;
        int writeBack;
    } cases[] = {
        // The design's open of a one-entry 16 icon: the 16 in the corner is that entry.
        {single, 0, 16, 0, 16},
        {png, 0, 20, -1, 0},
        {big, 0, 0, -1, 0},
        // A 48 drawn into the 32 is cut: no entry of it, and the 32 goes back as one of its own.
        {cut, 0, 0, -1, 32},
        {cut, 48, 0, 0, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.side));
        ASSERT_TRUE(doc.Open(c.path, c.side).ok());
        Settle();
        EXPECT_EQ(doc.Side(), c.side ? c.side : 32);
        ASSERT_NE(doc.Origin().file, nullptr);
        EXPECT_EQ(doc.Origin().file->path, c.path);
        EXPECT_EQ(doc.PictureSide(), c.pictureSide);
        EXPECT_EQ(doc.EntryInDrawing(), c.entry);
        EXPECT_EQ(WriteBackSide(), c.writeBack);
    }
    // A file that does not read changes nothing.
    const Provenance before = doc.Origin();
    const QImage pixels = doc.Drawing().Image();
    EXPECT_FALSE(doc.Open(Path("no-existe.png")).ok());
    EXPECT_EQ(doc.Origin(), before);
    EXPECT_EQ(doc.Drawing().Image(), pixels);
}

TEST_F(DocumentFixture, TheSmallPictureGoesBackIntoItsIconUnscaledAndIsThenTheEntry)
{
    const QString single = Path("una.ico");
    ASSERT_TRUE(Write(single, Ico({{16, 32, DibEntry(16, 32, 'y')}})));
    ASSERT_TRUE(doc.Open(single).ok());
    doc.Drawing().PSet(15, 15, RGB(0, 0, 255));
    doc.Drawing().PSet(20, 20, RGB(0, 0, 255)); // outside the picture: not part of its entry
    Settle();
    WriteBack(single, {16});
    EXPECT_EQ(SidesOf(Read(single)), (std::vector<int>{16}));
    IconFile now;
    ASSERT_TRUE(ReadIconFile(Read(single), &now).ok());
    QImage written;
    ASSERT_TRUE(DecodeIconEntry(Read(single), now.entries[0], &written).ok());
    ASSERT_EQ(written.size(), QSize(16, 16));
    EXPECT_EQ(written.pixel(15, 15), qRgb(0, 0, 255));
    EXPECT_EQ(written.pixel(0, 0), ToQRgb(ColourOfChar('y')));
    EXPECT_EQ(doc.EntryInDrawing(), 0);
    EXPECT_EQ(WriteBackSide(), 16);
}

TEST_F(DocumentFixture, AnIconChangedOnDiskIsReadAnewAndNoneOfItsEntriesIsTheDrawingAnyMore)
{
    const QString icon = Path("app.ico");
    ASSERT_TRUE(Write(icon, Ico({{16, 32, DibEntry(16, 32, 'r')}, {32, 32, DibEntry(32, 32, 'g')}})));
    ASSERT_TRUE(doc.Open(icon).ok());
    Settle();
    ASSERT_TRUE(doc.OpenEntry(0).ok());
    Settle();
    const int reading = doc.Icon()->reading;
    EXPECT_TRUE(doc.CheckIcon().ok());
    EXPECT_EQ(doc.Icon()->reading, reading) << "unchanged: not read again";
    // Another program writes it, later than it was.
    QFile file(icon);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write(Ico({{32, 32, DibEntry(32, 32, 'b')}, {16, 32, DibEntry(16, 32, 'r')}})) > 0);
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(doc.DefaultWriteBack()->changedOnDisk);
    EXPECT_TRUE(doc.CheckIcon().ok());
    EXPECT_NE(doc.Icon()->reading, reading);
    EXPECT_EQ(doc.EntryInDrawing(), -1);
    EXPECT_FALSE(doc.DefaultWriteBack()->changedOnDisk);
    ASSERT_TRUE(doc.Undo()); // the 32 of before, no entry of the icon as it is now
    EXPECT_EQ(doc.EntryInDrawing(), -1);
    // One that no longer reads: the drawing comes from no icon.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write("ya no es un icono") > 0);
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(doc.CheckIcon().ok());
    EXPECT_EQ(doc.Icon(), nullptr);
    EXPECT_FALSE(doc.DefaultWriteBack());
}
