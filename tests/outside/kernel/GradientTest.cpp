/*
 * Fills a gradient table from a two-colour gradient and reads it back by position from 0 to 1. The
 * tests fix the ends, the blending between them and the choice of the nearest entry, and show that
 * a refused CreateDwords keeps the table built before.
 */
#include "outside/kernel/Gradient.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GradientTest, TableEndsAreTheTwoColours)
{
    const DWORD start = 0xFF102030, end = 0x80F0E0D0;
    Kernel::CGradientTable table;
    // A table that was never filled answers 0 for any position asked here, so lookups need no
    // check first.
    EXPECT_EQ(table.GetDwordValue(0.5), 0u);
    ASSERT_TRUE(table.CreateDwords(Kernel::CGradientSolid(start, end), 256, 228));
    EXPECT_EQ(table.GetCount(), 256);
    EXPECT_EQ(table.GetMask(), 228u);
    EXPECT_EQ(table.GetDwordValue(0.0), start);
    EXPECT_EQ(table.GetDwordValue(1.0), end);
    // Positions outside 0 to 1 take the nearer end, and a position that is not a number takes the
    // start.
    EXPECT_EQ(table.GetDwordValue(-3.0), start);
    EXPECT_EQ(table.GetDwordValue(7.0), end);
    EXPECT_EQ(table.GetDwordValue(std::numeric_limits<double>::quiet_NaN()), start);
}

TEST(GradientTest, EntriesBlendEachByteLinearly)
{
    Kernel::CGradientTable table;
    ASSERT_TRUE(table.CreateDwords(Kernel::CGradientSolid(0x00000000, 0xFFFF00FF), 256, 228));
    // Entry i holds i in the bytes that run from 0 to 255.
    for (int i = 0; i < 256; ++i) {
        // Position i / 255 falls on entry i. The multiplier copies i into bytes 0, 2 and 3 and
        // leaves byte 1 at 0, so entry 2 is 0x02020002.
        const DWORD value = table.GetDwordValue(i / 255.0);
        ASSERT_EQ(value, static_cast<DWORD>(i) * 0x01010001u) << i;
    }
    ASSERT_TRUE(table.CreateDwords(Kernel::CGradientSolid(RGB(200, 0, 0), RGB(0, 0, 200)), 3, 0));
    EXPECT_EQ(table.GetDwordValue(0.5), RGB(100, 0, 100));
    // Three entries sit at 0, 0.5 and 1. Position 0.7 scales to 1.4 and picks entry 1, while 0.8
    // scales to 1.6 and picks entry 2.
    EXPECT_EQ(table.GetDwordValue(0.7), RGB(100, 0, 100));
    EXPECT_EQ(table.GetDwordValue(0.8), RGB(0, 0, 200));
    EXPECT_FALSE(table.CreateDwords(Kernel::CGradientSolid(0, 0), 1, 0));
    EXPECT_FALSE(table.CreateDwords(Kernel::CGradientSolid(0, 0), Kernel::CGradientTable::kMaxEntries + 1, 0));
    EXPECT_EQ(table.GetCount(), 3);
}

} // namespace
