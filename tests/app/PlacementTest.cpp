#include "Placement.h"

#include <gtest/gtest.h>

TEST(Placement, TheFrameStandsInTheMiddleOfItsScreenHalvesToEvenAndUnclamped)
{
    struct Case {
        const char* name;
        QRect screen;
        QSize frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"an even excess on both axes", {0, 0, 1920, 1080}, {576, 496}, {672, 292}},
        {"672.5 and 291.5: halves to the even neighbour", {0, 0, 1920, 1080}, {575, 497}, {672, 292}},
        {"673.5 rounds up to 674", {0, 0, 1922, 1080}, {575, 499}, {674, 290}},
        {"the frame exactly the screen's size", {0, 0, 575, 497}, {575, 497}, {0, 0}},
        {"larger than the screen: over each edge by half the excess", {0, 0, 1024, 768}, {1100, 800}, {-38, -16}},
        {"-100.5 and -1.5, halves to even below zero too", {0, 0, 800, 600}, {1001, 603}, {-100, -2}},
        {"a second screen to the right", {1920, 0, 1280, 1024}, {575, 497}, {2272, 264}},
        {"a screen left of and above the first", {-1280, -200, 1280, 1024}, {101, 100}, {-690, 262}},
        {"a screen of 16384 pixels", {0, 0, 16384, 8192}, {577, 499}, {7904, 3846}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CentredPosition(c.screen, c.frame), c.expected) << c.name;
}
