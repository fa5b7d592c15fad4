// The session's signals to end reach the event loop, not a handler's work.
#include "Signals.h"

#include <QSignalSpy>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

namespace {

bool Watched(const EndSignals& ending, int number)
{
    return std::find(ending.Watched().begin(), ending.Watched().end(), number) != ending.Watched().end();
}

void (*Disposition(int number))(int)
{
    struct sigaction now { };
    sigaction(number, nullptr, &now);
    return now.sa_handler;
}

class EndSignalsEach : public ::testing::TestWithParam<int> { };

// Raised at the process, each arrives as one Received from the event loop,
// and the process lives on to handle it.
TEST_P(EndSignalsEach, ArrivesThroughTheEventLoop)
{
    const int number = GetParam();
    EndSignals ending;
    ending.Listen();
    ASSERT_TRUE(Watched(ending, number));
    QSignalSpy received(&ending, &EndSignals::Received);
    ASSERT_EQ(std::raise(number), 0);
    // Nothing happens inside the handler: the event loop has yet to run.
    EXPECT_EQ(received.count(), 0);
    ASSERT_TRUE(received.wait(5000));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received[0][0].toInt(), number);
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, EndSignalsEach, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

TEST(EndSignals, SeveralInARowArriveInTheirOrder)
{
    EndSignals ending;
    ending.Listen();
    QSignalSpy received(&ending, &EndSignals::Received);
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    for (int i = 0; i < 20 && received.count() < 2; ++i)
        received.wait(250);
    ASSERT_EQ(received.count(), 2);
    EXPECT_EQ(received[0][0].toInt(), SIGHUP);
    EXPECT_EQ(received[1][0].toInt(), SIGTERM);
}

// One that comes while the program starts, before its event loop can
// listen, waits and arrives once it does.
TEST(EndSignals, OneRaisedBeforeListeningArrivesOnceListening)
{
    EndSignals ending;
    QSignalSpy received(&ending, &EndSignals::Received);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_FALSE(received.wait(100));
    ending.Listen();
    ASSERT_TRUE(received.wait(5000));
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received[0][0].toInt(), SIGTERM);
}

// Started under nohup: a hang-up stays ignored, the others are still watched.
TEST(EndSignals, AnIgnoredSignalStaysIgnored)
{
    std::signal(SIGHUP, SIG_IGN);
    {
        EndSignals ending;
        ending.Listen();
        EXPECT_FALSE(Watched(ending, SIGHUP));
        EXPECT_TRUE(Watched(ending, SIGTERM));
        EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
        QSignalSpy received(&ending, &EndSignals::Received);
        std::raise(SIGHUP);
        EXPECT_FALSE(received.wait(200));
    }
    std::signal(SIGHUP, SIG_DFL);
}

TEST(EndSignals, GoneItGivesBackTheEarlierHandling)
{
    {
        EndSignals ending;
        EXPECT_NE(Disposition(SIGTERM), SIG_DFL);
    }
    for (const int number : EndSignals::Ending)
        EXPECT_EQ(Disposition(number), SIG_DFL) << number;
    // And a second one can take them again.
    EndSignals again;
    EXPECT_EQ(again.Watched().size(), std::size(EndSignals::Ending));
}

} // namespace
