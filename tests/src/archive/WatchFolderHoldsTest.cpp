/*
 * Checks the table of names the program is writing itself, through its public calls alone. Hold
 * and Release count the writers of a name, and Settle frees the names whose count has run out.
 * IsHeld and DropHeld answer from what is left.
 */
#include "src/archive/WatchFolderHolds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WatchFolderHoldsTest, AHeldNameCoversItselfAndWhatLiesBelowIt)
{
    struct Case {
        const char16_t* held;
        const char16_t* name;
        BOOL isHeld;
    };
    // A match has to end at a slash or at the end of the name: "trip" covers "trip/day1/a.jpg" but
    // not "trips/a.jpg". Case counts, and an empty held name covers the whole folder.
    const Case cases[] = {
        {u"a.jpg", u"a.jpg", TRUE},          {u"a.jpg", u"b.jpg", FALSE},
        {u"a.jpg", u"A.JPG", FALSE},         {u"a.jpg", u"a.jpg.lumivault-copy", FALSE},
        {u"trip", u"trip/day1/a.jpg", TRUE}, {u"trip", u"trips/a.jpg", FALSE},
        {u"trip/a.jpg", u"trip", FALSE},     {u"", u"any/thing.jpg", TRUE},
    };
    for (const Case& c : cases) {
        WatchFolderHolds holds;
        holds.Hold(c.held);
        EXPECT_EQ(holds.IsHeld(c.name), c.isHeld) << "held '" << CString(c.held) << "', asked '" << CString(c.name) << "'";
    }
    EXPECT_FALSE(WatchFolderHolds().IsHeld(u"")) << "nothing is held at first";
}

// A released name stays held until the folder settles, so a write's late records are dropped;
// a name another writer still writes stays held through the settle.
TEST(WatchFolderHoldsTest, ANameComesFreeAtTheFirstSettleAfterItsLastWriterLetsGo)
{
    WatchFolderHolds holds;
    // Two holds on a.jpg need two releases, so the first Settle frees b.jpg alone.
    holds.Hold(u"a.jpg");
    holds.Hold(u"a.jpg");
    holds.Hold(u"b.jpg");
    EXPECT_TRUE(holds.Release(u"a.jpg"));
    EXPECT_TRUE(holds.Release(u"b.jpg"));
    EXPECT_TRUE(holds.IsHeld(u"b.jpg")) << "released, not yet settled";
    holds.Settle();
    EXPECT_FALSE(holds.IsHeld(u"b.jpg"));
    EXPECT_TRUE(holds.IsHeld(u"a.jpg")) << "one writer is still at it";
    EXPECT_TRUE(holds.Release(u"a.jpg"));
    EXPECT_FALSE(holds.Release(u"a.jpg")) << "no writer is left to let go";
    EXPECT_FALSE(holds.Release(u"never.jpg"));
    holds.Settle();
    EXPECT_TRUE(holds.IsEmpty());
}

TEST(WatchFolderHoldsTest, DropHeldKeepsEveryOtherNameInItsOrder)
{
    WatchFolderHolds holds;
    std::vector<CString> names{u"c.jpg", u"own.jpg", u"a.jpg", u"copies/x.jpg", u"user.jpg"};
    holds.DropHeld(names);
    EXPECT_EQ(names.size(), 5u) << "nothing held, nothing dropped";
    holds.Hold(u"own.jpg");
    holds.Hold(u"copies");
    // Holding "copies" also takes out copies/x.jpg, which leaves three of the five.
    holds.DropHeld(names);
    EXPECT_EQ(names, (std::vector<CString>{u"c.jpg", u"a.jpg", u"user.jpg"}));
    // Clear ends holds at once, with no Release or Settle before it.
    holds.Clear();
    EXPECT_FALSE(holds.IsHeld(u"own.jpg"));
}

} // namespace
