// Alpha beside every colour: what each drawing operation leaves, colour and
// opacity, and that what the icon shows stays what an opaque image would.
#include "AlphaText.h"
#include "GridView.h"
#include "Twips.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

namespace {

// Transparent, half-transparent and opaque pixels side by side.
const Rows Start = {"rh-.#", "..#-h", "#r.-."};

// The same steps on the shown picture in a surface without alpha: the look
// an operation gave before the icon kept alpha.
Surface OpaqueOf(const Surface& kept)
{
    Surface opaque(32, 32, Surface::Scale::Pixels, kept.BackColor());
    opaque.SetPixels(kept.Shown());
    return opaque;
}

} // namespace

TEST(Transparency, OverRoundsAsThePaintEngineDoes)
{
    // Every level of colour and alpha, on grounds dark, light and mixed.
    QImage source(256, 256, QImage::Format_ARGB32);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            source.setPixel(c, a, qRgba(c, 255 - c, (c * 7) & 255, a));
    for (const QRgb ground : {qRgb(0, 0, 0), qRgb(30, 60, 90), qRgb(128, 7, 250), qRgb(255, 255, 255)}) {
        QImage painted(source.size(), QImage::Format_RGB32);
        painted.fill(ground);
        QPainter(&painted).drawImage(0, 0, source);
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                ASSERT_EQ(Over(source.pixel(c, a), ground), painted.pixel(c, a)) << "alpha " << a << ", level " << c;
    }
}

TEST(Transparency, EachOperationLeavesItsColoursAndOpacitiesAndShowsAsBefore)
{
    struct Case {
        const char* name;
        std::function<void(Surface&)> step;
        Rows kept; // the top-left 5 × 3 after the step
        bool sameLook = true;
    };
    const auto solid = [](Surface& s, Paint fill) {
        s.FillStyle = Surface::FillSolid;
        s.FillColor = fill;
    };
    const Case cases[] = {
        {"an opaque pixel over a half-transparent one", [](Surface& s) { s.PSet(1, 0, Black); }, {"r#-.#", "..#-h", "#r.-."}},
        {"the transparent paint on an opaque pixel",
         [](Surface& s) { s.PSet(0, 0, Paint::Transparent()); },
         {"-h-.#", "..#-h", "#r.-."}},
        {"a box of the transparent paint",
         [](Surface& s) { s.FilledBox(1, 1, 3, 2, Paint::Transparent()); },
         {"rh-.#", ".---h", "#---."}},
        {"a line of it", [](Surface& s) { s.Line(0, 2, 5, 2, Paint::Transparent()); }, {"rh-.#", "..#-h", "-----"}},
        {"an outline of it filled red",
         [&](Surface& s) {
             solid(s, RGB(255, 0, 0));
             s.Box(0, 0, 4, 2, Paint::Transparent());
         },
         {"-----", "-rrr-", "-----"}},
        {"a disc filled with it",
         [&](Surface& s) {
             solid(s, Paint::Transparent());
             s.Circle(2, 1, 1, Paint::Transparent());
         },
         {"rh-.#", ".---h", "#r--."}},
        {"the cut's hole", [](Surface& s) { s.Vacate(0, 0, 1, 1, White); }, {"oo-.#", "oo#-h", "#r.-."}},
        {"the fill from a transparent pixel takes only the transparent ones like it",
         [&](Surface& s) {
             solid(s, Black);
             s.FloodFillLike(3, 1, 3, 1);
         },
         {"rh-.#", "..##h", "#r.#."}},
        {"the fill from a white pixel stops at a transparent one",
         [&](Surface& s) {
             solid(s, Paint::Transparent());
             s.FloodFillLike(0, 1, 0, 1);
         },
         {"rh-.#", "--#-h", "#r.-."}},
        {"the fill from a white pixel stops at a hole that shows white",
         [&](Surface& s) {
             s.Vacate(0, 0, 0, 0, White);
             solid(s, Black);
             s.FloodFillLike(0, 1, 0, 1);
         },
         {"oh-.#", "###-h", "#r.-."},
         false},
        {"the fill of a half-transparent pixel takes its twin only where they touch",
         [&](Surface& s) {
             solid(s, RGB(255, 0, 0));
             s.FloodFillLike(4, 1, 4, 1);
         },
         {"rh-.#", "..#-r", "#r.-."}},
        {"the fill with its own pixel changes nothing",
         [&](Surface& s) {
             solid(s, Paint::Transparent());
             s.FloodFillLike(2, 0, 2, 0);
         },
         Start},
        {"the clear to the back colour", [](Surface& s) { s.Cls(); }, {"-----", "-----", "-----"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface kept = AlphaSurface(Start);
        Surface opaque = OpaqueOf(kept);
        c.step(kept);
        c.step(opaque);
        EXPECT_EQ(KeptText(kept, 0, 0, 5, 3), c.kept);
        if (c.sameLook) {
            EXPECT_EQ(kept.Shown(), opaque.Image());
        } else {
            // The fill alone may look other than before: a white body no
            // longer floods the transparent ground that shows white beside it.
            EXPECT_EQ(opaque.Point(0, 0), Black);
            EXPECT_EQ(kept.Point(0, 0), White);
            opaque.PSet(0, 0, White);
            EXPECT_EQ(kept.Shown(), opaque.Image());
        }
    }
}

TEST(Transparency, TextInTheTransparentPaintCutsItsGlyphsOut)
{
    Surface kept = AlphaSurface();
    kept.FilledBox(0, 0, 31, 31, Black);
    kept.Font = QFont(QStringLiteral("DejaVu Sans"), 12);
    kept.CurrentX = 2;
    kept.CurrentY = 2;
    kept.ForeColor = Paint::Transparent();
    Surface opaque = OpaqueOf(kept);
    kept.Print(QStringLiteral("Ab"));
    opaque.CurrentX = 2;
    opaque.CurrentY = 2;
    opaque.Font = kept.Font;
    opaque.ForeColor = AlphaBack;
    opaque.Print(QStringLiteral("Ab"));
    int cut = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const char ch = CharOfKept(kept.Pixels().pixel(x, y));
            ASSERT_TRUE(ch == '#' || ch == '-') << x << "," << y;
            cut += ch == '-';
        }
    EXPECT_GT(cut, 10);
    EXPECT_EQ(kept.Shown(), opaque.Image());
}

TEST(Transparency, APictureKeepsItsAlphaAndStraightColourAndShowsOnTheBackColour)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(10, 20, 30, 0), qRgba(200, 100, 50, 1),    qRgba(200, 100, 50, 128),
                           qRgba(9, 8, 7, 255),  qRgba(255, 255, 255, 254), qRgba(0, 0, 0, 0)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, pixels[i]);
    Surface kept = AlphaSurface({"#####"});
    kept.SetPicture(picture);
    const QRgb back = ToQRgb(AlphaBack);
    // What a painter showed of the same picture on the back colour.
    QImage painted(32, 32, QImage::Format_RGB32);
    painted.fill(back);
    QPainter(&painted).drawImage(0, 0, picture);
    for (int i = 0; i < 6; ++i) {
        const QRgb p = pixels[i];
        EXPECT_EQ(kept.Pixels().pixel(i % 3, i / 3), qAlpha(p) ? p : back & RGB_MASK) << i;
    }
    EXPECT_EQ(kept.Shown(), painted);
    EXPECT_EQ(KeptText(kept, 3, 0, 2, 3), Rows(3, "--")); // beyond the picture
    EXPECT_EQ(kept.Point(2, 0), FromQRgb(painted.pixel(2, 0)));
    EXPECT_EQ(kept.Pixel(2, 0), pixels[2]);
    EXPECT_EQ(kept.Pixel(-1, 0), std::nullopt);
}

TEST(Transparency, CopiesAndSwapsCarryTheAlpha)
{
    const Surface from = AlphaSurface(Start);
    Surface to = AlphaSurface({"#####", "#####", "#####"});
    to.PaintPicture(from.Image(), 1, 0, 0, 0, 4, 3);
    EXPECT_EQ(KeptText(to, 0, 0, 5, 3), (Rows{"#rh-.", "#..#-", "##r.-"}));
    Surface swapped = AlphaSurface();
    swapped.SetPixels(from.Image());
    EXPECT_EQ(swapped.Image(), from.Image());
}

TEST(Transparency, TheGridShowsWhatIsNotOpaqueOverTheCheckerOnlyWhenAsked)
{
    Surface ikon = AlphaSurface({"r-h"});
    Surface grid(320, 320, Surface::Scale::Twips, White);
    GridView view(grid, ikon);
    const QRgb back = ToQRgb(AlphaBack);
    // The middle of each square of the checker in cell (x, 0), lines off.
    const auto squares = [&grid](int cell) {
        return std::vector<QRgb>{grid.Pixels().pixel(cell * 10 + 2, 2), grid.Pixels().pixel(cell * 10 + 7, 2),
                                 grid.Pixels().pixel(cell * 10 + 2, 7), grid.Pixels().pixel(cell * 10 + 7, 7)};
    };
    using Squares = std::vector<QRgb>;
    view.RefreshGrid(false);
    EXPECT_EQ(squares(0), Squares(4, ToQRgb(RGB(255, 0, 0))));
    EXPECT_EQ(squares(1), Squares(4, back));
    EXPECT_EQ(squares(2), Squares(4, Over(HalfRed, back)));

    view.SetShowsTransparency(true);
    view.RefreshGrid(false);
    EXPECT_EQ(squares(0), Squares(4, ToQRgb(RGB(255, 0, 0))));
    EXPECT_EQ(squares(1), (Squares{CheckerLight, CheckerDark, CheckerDark, CheckerLight}));
    EXPECT_EQ(squares(2),
              (Squares{Over(HalfRed, CheckerLight), Over(HalfRed, CheckerDark), Over(HalfRed, CheckerDark),
                       Over(HalfRed, CheckerLight)}));
    // The pencil's cell in the transparent paint shows the checker, inside the lines.
    view.RefreshGrid(true);
    view.PaintCell(0, 0, Paint::Transparent(), true);
    EXPECT_EQ(squares(0), (Squares{CheckerLight, CheckerDark, CheckerDark, CheckerLight}));
    EXPECT_EQ(grid.Pixels().pixel(0, 5), qRgb(0, 0, 0)); // the line
    EXPECT_EQ(KeptText(ikon, 0, 0, 1, 1), Rows{"-"});

    view.SetShowsTransparency(false);
    view.PaintCell(0, 0, Paint::Transparent(), true);
    EXPECT_EQ(squares(0), Squares(4, back));
    // The checker is the grid's, never part of the image.
    EXPECT_EQ(KeptText(ikon, 0, 0, 3, 1), Rows{"--h"});
}
