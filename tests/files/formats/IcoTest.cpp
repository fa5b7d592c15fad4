// Icons and cursors: the entry the open chooses, and directories that lie
// about their entries.
#include "Ico.h"
#include "PictureOpening.h"

namespace {

const FormatChecks Checks = {IsIco, LookAtIco};

TEST(Ico, ChoosesTheEntry)
{
    std::vector<IcoImage> many(257, {1, 32, DibEntry(1, 32, 'b')});
    many.back() = {32, 32, DibEntry(32, 32, 'g')};
    struct Case {
        const char* name;
        std::vector<IcoImage> entries;
        Rows picture;
    };
    for (const Case& c : std::vector<Case>{
             {"16, 48 and 32: the 32",
              {{16, 32, DibEntry(16, 32, 'r')}, {48, 32, DibEntry(48, 32, 'b')}, {32, 32, DibEntry(32, 32, 'g')}},
              Solid(32, 'g')},
             {"PNG entries 16, 32 and 48: the 32",
              {{16, 32, PngEntry(16, 'r')}, {32, 32, PngEntry(32, 'g')}, {48, 32, PngEntry(48, 'b')}},
              Solid(32, 'g')},
             {"no 32: the largest",
              {{16, 32, PngEntry(16, 'r')}, {24, 8, DibEntry(24, 8, 'b')}, {20, 32, PngEntry(20, 'g')}},
              Solid(24, 'b')},
             {"several 32s: the deepest",
              {{32, 8, DibEntry(32, 8, 'r')}, {32, 32, DibEntry(32, 32, 'b')}, {32, 4, DibEntry(32, 4, 'g')}},
              Solid(32, 'b')},
             {"one-bit 16", {{16, 1, DibEntry(16, 1, 'y')}}, Solid(16, 'y')},
             {"a bitmap of 256, no 32: the 256",
              {{16, 32, DibEntry(16, 32, 'r')}, {256, 32, DibEntry(256, 32, 'g')}},
              Solid(256, 'g')},
             {"the deepest 32 with a short AND mask: the next",
              {{32, 24, DibEntry(32, 24, 'r').chopped(1)}, {32, 8, DibEntry(32, 8, 'b')}},
              Solid(32, 'b')},
             // The entry's own header decides its size, as Windows reads an icon.
             {"a row of 32 over an entry of 16", {{32, 32, DibEntry(16, 32, 'r')}}, Solid(16, 'r')},
             {"a row of 16 over an entry of 32", {{16, 32, DibEntry(32, 32, 'g')}}, Solid(32, 'g')},
             {"257 rows: the 257th, a 32, not read", many, Solid(1, 'b')},
         }) {
        SCOPED_TRACE(c.name);
        Checks.ExpectPlanned(Ico(c.entries), c.picture);
        Surface s = Fresh();
        const FileResult opened = OpenPictureData(Ico(c.entries), s);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        EXPECT_EQ(IconText(s), OnBack(c.picture));
    }
}

// Qt's reader of icons cannot be told a cursor from an icon; ours reads both.
TEST(Ico, OpensACursorAsAnIcon)
{
    const QByteArray cursor = Cur({{16, 32, DibEntry(16, 32, 'r')}, {32, 8, DibEntry(32, 8, 'g')}});
    Checks.ExpectOpens({"CUR of 16 and 32", cursor, Solid(32, 'g')});
}

TEST(Ico, RefusesCraftedHeaders)
{
    const QByteArray icon = Ico({{16, 32, DibEntry(16, 32, 'r')}});
    QByteArray hugePng = PngEntry(32, 'g');
    hugePng.replace(16, 8, Be32(10000) + Be32(10000));
    QByteArray noBits = DibEntry(16, 32, 'r');
    noBits.replace(14, 2, Le16(0));
    QByteArray rle = DibEntry(16, 8, 'g');
    rle.replace(16, 4, Le32(1));
    Checks.ExpectRefused({
        {"ICO image past the end", Patched(icon, 18, Le32(quint32(icon.size()) + 100)), Damaged, FileFault::Damaged},
        {"ICO entry of 0xFFFFFFFF bytes", Patched(icon, 14, Le32(0xFFFFFFFF)), Damaged, FileFault::Damaged},
        {"ICO claiming 65535 entries", Patched(icon, 4, Le16(65535)), Damaged, FileFault::Damaged},
        {"ICO holding a PNG of 10000 × 10000", Ico({{32, 32, hugePng}}), TooBig, FileFault::TooBig},
        {"ICO entry without a bit count", Ico({{16, 0, noBits}}), Damaged, FileFault::Damaged},
        {"ICO entry of rows that are no RLE8 stream", Ico({{16, 8, rle}}), Damaged, FileFault::Damaged},
        {"ICO entry with a short AND mask", Ico({{16, 24, DibEntry(16, 24, 'r').chopped(1)}}), Damaged, FileFault::Damaged},
        {"ICO entry of 32 bits, alpha all 0 and a short AND mask", Ico({{16, 32, DibEntry(16, 32, 'r', 0).chopped(1)}}), Damaged,
         FileFault::Damaged},
        // No entries at all: no icon, and an uncompressed TGA looks like one.
        {"ICO of no entries", Patched(icon, 4, Le16(0)), Unknown, FileFault::Unknown},
    });
}

} // namespace
