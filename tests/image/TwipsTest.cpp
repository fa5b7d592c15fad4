#include "Twips.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(Twips, CellOfRoundsHalfEvenThenTruncatesTowardZero)
{
    struct Case {
        double twips;
        int cell;
    };
    const Case cases[] = {
        {-300, -2}, {-150, -1}, {-149.5, -1}, {-149.4, 0}, {-149, 0},  {-0.5, 0},  {0, 0},     {0.5, 0},
        {1.5, 0},   {149.4, 0}, {149.5, 1},   {150, 1},    {150.5, 1}, {4799, 31}, {4800, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellOf(c.twips, CellSize), c.cell) << c.twips;
}

TEST(Twips, RoundHalfEvenAndItsLimits)
{
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(-1.5), -2);
    EXPECT_EQ(RoundHalfEven(1e12), INT32_MAX);
    EXPECT_EQ(RoundHalfEven(-1e12), INT32_MIN);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(ToInt16(40000), INT16_MAX);
    EXPECT_EQ(ToInt16(-40000), INT16_MIN);
    EXPECT_EQ(ToInt16(-218), -218);
}
