/*
 * Runs the tools named in ToolTable by sending press, move and release events straight to a tool
 * kit without a window around it. It checks the table's entries, what each release reports, that
 * two previews agree, and that text comes from the event.
 */
#include "LoneToolKit.h"
#include "Twips.h"

#include <gtest/gtest.h>

namespace {

constexpr Colour Red = RGB(255, 0, 0);

// Being both test and kit, it gives each TEST_F new tools and an unpainted image, with the kit's
// members in direct reach.
struct LoneTools : ::testing::Test, LoneToolKit {
    static double Centre(int cell) { return cell * CellSize + 75.0; }
    static GridEvent At(int button, int cx, int cy, QString text = {})
    {
        return GridEvent{button, 0, Centre(cx), Centre(cy), Red, true, std::move(text)};
    }
    ToolOutcome Drag(int tool, int cx1, int cy1, int cx2, int cy2, const QString& text = {})
    {
        // The pointer is tracked to each place before the event there is sent. The release repeats
        // the move's position, and its outcome is the result.
        tools.Track(Centre(cx1), Centre(cy1));
        tools.MouseDown(tool, At(1, cx1, cy1, text));
        tools.Track(Centre(cx2), Centre(cy2));
        tools.MouseMove(tool, At(1, cx2, cy2, text));
        return tools.MouseUp(tool, At(1, cx2, cy2, text));
    }
};

} // namespace

TEST(ToolTable, EveryCodeHasItsBehaviourAndOnlyThePickableOnesAPicture)
{
    for (const ToolEntry& entry : ToolTable) {
        EXPECT_NE(entry.make, nullptr) << entry.code;
        // Compares two truths, so it fails both for a pickable tool without a picture and for
        // another tool that has one.
        EXPECT_EQ(entry.picture != nullptr, entry.code < PickableTools) << entry.code;
        EXPECT_EQ(entry.hint != nullptr, entry.code < PickableTools) << entry.code;
    }
}

TEST_F(LoneTools, OnlyTheClipToolsReportWhatTheirReleaseDid)
{
    // All the tools share one kit here, so each one works on the image the earlier ones left.
    for (const ToolEntry& entry : ToolTable) {
        const ToolOutcome expected = entry.code == ToolCapture ? ToolOutcome::RegionFramed
            : entry.code == ToolPaste                          ? ToolOutcome::ClipStamped
                                                               : ToolOutcome::None;
        EXPECT_EQ(Drag(entry.code, 2, 2, 5, 4), expected) << entry.code;
    }
}

TEST_F(LoneTools, TheCaptureFrameStretchesAsTheRectanglesPreviewDoes)
{
    struct Case {
        int cx1, cy1, cx2, cy2;
    };
    // Drags down-right, up-left and down-left, so the start is not always the top-left corner.
    for (const Case& c : {Case{2, 3, 7, 9}, Case{7, 9, 2, 3}, Case{7, 3, 2, 9}}) {
        // Neither tool is released inside this loop, so both previews still stand when they are
        // compared.
        for (const int tool : {ToolRectangle, ToolCapture}) {
            tools.Track(Centre(c.cx1), Centre(c.cy1));
            tools.MouseDown(tool, At(1, c.cx1, c.cy1));
            tools.MouseMove(tool, At(1, c.cx2, c.cy2));
        }
        // Read before the rectangle's release resets its preview.
        EXPECT_EQ(shCapture.Left(), shRect.Left());
        EXPECT_EQ(shCapture.Top(), shRect.Top());
        EXPECT_EQ(shCapture.Width(), shRect.Width());
        EXPECT_EQ(shCapture.Height(), shRect.Height());
        // The width runs from centre to centre: cells 2 to 7 give five cells, not six.
        EXPECT_EQ(shRect.Width(), std::abs(c.cx2 - c.cx1) * CellSize);
        tools.MouseUp(ToolRectangle, At(1, c.cx2, c.cy2));
    }
}

TEST_F(LoneTools, TheTextToolStampsTheTextItsEventCarries)
{
    Drag(ToolText, 16, 16, 16, 16);
    EXPECT_EQ(ikon.Image(), Surface(32, 32, Surface::Scale::Pixels, White).Image()) << "no text, nothing stamped";
    Drag(ToolText, 16, 16, 16, 16, QStringLiteral("Ab"));
    int red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            red += ikon.Point(x, y) == Red;
    EXPECT_GT(red, 0);
}
