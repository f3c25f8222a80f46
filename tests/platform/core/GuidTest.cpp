/*
 * Covers the text form of a GUID, the parsing of that text, the generation of new values and the
 * ordering used by sorted containers. Generated values feed both the round trip and the ordering
 * checks, so those inputs differ between runs while the rules they must meet stay the same.
 */
#include "platform/core/Guid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

TEST(GuidTest, TextRoundTrips)
{
    // The first two bytes of the last array form the fourth text group, and the other six form the
    // fifth.
    const GUID fixed = {0xDE66415F, 0x69DB, 0x4AB1, {0x80, 0x66, 0xDD, 0x1E, 0x8E, 0xE7, 0x74, 0xAE}};
    EXPECT_EQ(GuidToString(fixed), u"{DE66415F-69DB-4AB1-8066-DD1E8EE774AE}");
    EXPECT_EQ(GuidToString(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");

    GUID read{};
    EXPECT_TRUE(GuidFromString(u"{de66415f-69db-4ab1-8066-dd1e8ee774ae}", read));
    EXPECT_TRUE(IsEqualGUID(read, fixed));
    for (int i = 0; i < 50; ++i) {
        const GUID made = CreateGuid();
        GUID back{};
        ASSERT_TRUE(GuidFromString(GuidToString(made), back));
        EXPECT_EQ(back, made);
        // The top four bits of Data3 carry the version, and the top two bits of Data4[0] must be
        // binary 10.
        EXPECT_EQ(made.Data3 >> 12, 4) << "version 4";
        EXPECT_EQ(made.Data4[0] & 0xC0, 0x80) << "variant";
    }
}

TEST(GuidTest, RejectsMalformedText)
{
    // The last row ends in U+FF25, a full-width E, which must not pass as a hexadecimal digit.
    const char16_t* bad[] = {
        u"",
        u"DE66415F-69DB-4AB1-8066-DD1E8EE774AE",
        u"{DE66415F-69DB-4AB1-8066-DD1E8EE774A}",
        u"{DE66415F-69DB-4AB1-8066-DD1E8EE774AEF}",
        u"{DE66415F_69DB-4AB1-8066-DD1E8EE774AE}",
        u"{DE66415G-69DB-4AB1-8066-DD1E8EE774AE}",
        u"{DE66415F-69DB-4AB1-8066-DD1E8EE774A\uFF25}",
    };
    for (const char16_t* text : bad) {
        // Begins with a generated value, so the comparison below proves that a failed parse resets
        // the output to GUID_NULL.
        GUID guid = CreateGuid();
        EXPECT_FALSE(GuidFromString(text, guid)) << CString(text);
        EXPECT_EQ(guid, GUID_NULL);
    }
    GUID guid{};
    EXPECT_FALSE(GuidFromString(nullptr, guid));
}

TEST(GuidTest, OrderIsFieldByFieldAndUnsigned)
{
    // Every later field favours the other operand, so Data1 alone must decide. Read as signed,
    // 0x80000000 would be negative and sort first.
    const GUID low = {0x00000001, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    const GUID high = {0x80000000, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_LT(low, high) << "Data1 compares unsigned and first";
    const GUID a = {5, 1, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    const GUID b = {5, 2, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_LT(a, b);
    // Differs from b in the last byte only, and 0x80 would sort below 0 if bytes were compared as
    // signed.
    const GUID c = {5, 2, 0, {0, 0, 0, 0, 0, 0, 0, 0x80}};
    EXPECT_LT(b, c);
    EXPECT_GT(c, b);
    EXPECT_FALSE(c < c);
}

TEST(GuidTest, OrderIsAStrictTotalOrderOnARandomSample)
{
    std::vector<GUID> sample;
    for (int i = 0; i < 40; ++i) {
        GUID guid = CreateGuid();
        // Share leading fields often, so that the later fields decide.
        if (i % 3 == 0)
            guid.Data1 = 0x7FFFFFFF + static_cast<DWORD>(i % 2);
        // When i is a multiple of 12 both overrides apply, and since i is then even, Data1 is
        // 0x7FFFFFFF for each of them. Data3 is the first field left to separate those entries.
        if (i % 4 == 0)
            guid.Data2 = 0x8000;
        sample.push_back(guid);
    }
    // The one deliberate duplicate: the set must merge it, leaving 40 of 41 entries.
    sample.push_back(sample[0]);
    for (const GUID& x : sample) {
        EXPECT_FALSE(x < x);
        for (const GUID& y : sample) {
            EXPECT_EQ(x < y || y < x, !(x == y));
            EXPECT_FALSE(x < y && y < x);
            for (const GUID& z : sample) {
                if (x < y && y < z) {
                    EXPECT_LT(x, z);
                }
            }
        }
    }
    std::set<GUID> set(sample.begin(), sample.end());
    EXPECT_EQ(set.size(), sample.size() - 1);
}
