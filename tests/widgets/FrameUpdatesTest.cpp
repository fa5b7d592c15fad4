// Repaints gathered by frames: the first at once, the rest together once a
// frame has gone by, and the last never lost.
#include "FrameUpdates.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

TEST(FrameUpdates, TheFirstGoesAtOnceTheRestTogetherAfterAFrame)
{
    QWidget widget;
    std::vector<QRect> sent;
    FrameUpdates frames(&widget, [&sent](const QRect& r) { sent.push_back(r); });
    frames.Add(QRect(0, 0, 1, 1));
    ASSERT_EQ(sent.size(), 1u);
    frames.Add(QRect(5, 0, 1, 1));
    frames.Add(QRect(0, 5, 2, 1));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(frames.Pending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent.size() == 2; }, 1000));
    EXPECT_EQ(sent[1], QRect(0, 0, 6, 6)); // one rectangle around both
    EXPECT_FALSE(frames.Pending());
    // After a frame with nothing to send, the next goes at once again.
    QTest::qWait(100);
    frames.Add(QRect(1, 1, 1, 1));
    EXPECT_EQ(sent.size(), 3u);
    // Dropped, nothing goes.
    frames.Add(QRect(2, 2, 1, 1));
    frames.Discard();
    QTest::qWait(100);
    EXPECT_EQ(sent.size(), 3u);
}
