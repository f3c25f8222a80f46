/*
 * Builds menus from a small tag forest and runs their commands on an album item. BuildTagMenu
 * hands out command ids from a running counter and records in a map which tag each id stands for;
 * RunTagMenuCommand later uses such a map to attach or detach. The tests check the layout, the
 * ids, the limit and the effect on the item's tags.
 */
#include "src/tags/menu/TagMenu.h"

#include "platform/uihost/menus/Menu.h"
#include "src/items/AlbumItem.h"
#include "src/tags/SmartRatingTag.h"
#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

CString MenuText(CMenu* menu, int position)
{
    CString text;
    menu->GetMenuString(position, text, MF_BYPOSITION);
    return text;
}

// A small forest whose tags the test holds: Cars & Bikes > (Amber, Blue > Navy), and Sea.
class TagMenuTest : public ::testing::Test {
protected:
    TagMenuTest()
    {
        // The tags are members of the fixture, so this extra reference keeps other holders from
        // deleting them when they release theirs.
        for (AlbumItemTag* tag : {&cars, &red, &blue, &navy, &sea})
            tag->AddRef();
        cars.Init(nullptr, u"Cars & Bikes", nullptr);
        red.Init(&cars, u"Amber", nullptr);
        blue.Init(&cars, u"Blue", nullptr);
        navy.Init(&blue, u"Navy", nullptr);
        sea.Init(nullptr, u"Sea", nullptr);
        top.Add(&cars);
        top.Add(&sea);
    }
    ~TagMenuTest() override
    {
        // Members die in reverse order, so doc outlives the tags. Emptying its stacks here
        // destroys the commands while the tags still exist.
        doc.GetUndoStack()->RemoveAll();
        doc.GetUndoStack(TRUE)->RemoveAll();
    }

    TestRecordHost host;
    HintLogDoc doc;
    AlbumItemTag cars, red, blue, navy, sea;
    CPtrArray top;
};

TEST_F(TagMenuTest, DeepTreeGetsDepthFirstIdsAndEscapedTexts)
{
    CMenu* menu = nullptr;
    TagMenuMap map;
    UINT nextId = TagMenuCommandFirst;
    ASSERT_TRUE(BuildTagMenu(&menu, top, nextId, TRUE, GetTagMenuCommandCount(), TRUE, map));
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(MenuText(menu, 0), CString(u"Cars && Bikes"));
    CMenu* carsMenu = menu->GetSubMenu(0);
    ASSERT_TRUE(carsMenu);
    // A tag with children opens a submenu that starts with an entry for the tag itself and a
    // separator. Here that makes four items: the tag, the separator, Amber and Blue.
    ASSERT_EQ(carsMenu->GetMenuItemCount(), 4u);
    EXPECT_EQ(carsMenu->GetMenuItemID(0), TagMenuCommandFirst);
    EXPECT_TRUE(carsMenu->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(carsMenu->GetMenuItemID(2), TagMenuCommandFirst + 1);
    CMenu* blueMenu = carsMenu->GetSubMenu(3);
    ASSERT_TRUE(blueMenu);
    EXPECT_EQ(blueMenu->GetMenuItemID(0), TagMenuCommandFirst + 2);
    EXPECT_EQ(blueMenu->GetMenuItemID(2), TagMenuCommandFirst + 3);
    // Sea gets its id only after the whole branch before it: Cars takes the first, then Amber,
    // Blue and Navy.
    EXPECT_EQ(menu->GetMenuItemID(1), TagMenuCommandFirst + 4);
    EXPECT_EQ(nextId, TagMenuCommandFirst + 5);
    // The literal ids also pin the value of TagMenuCommandFirst at 3728.
    const TagMenuMap expected{{3728, &cars}, {3729, &red}, {3730, &blue}, {3731, &navy}, {3732, &sea}};
    EXPECT_EQ(map, expected);
}

TEST_F(TagMenuTest, FlatMenusStopAtTheLimit)
{
    CMenu* menu = nullptr;
    TagMenuMap map;
    UINT nextId = TagDetachMenuCommandFirst;
    CPtrArray leaves;
    for (AlbumItemTag* tag : {&red, &navy, &sea})
        leaves.Add(tag);
    // Three tags with a limit of two: Amber and Navy get in, Sea is left out, and the call still
    // succeeds.
    ASSERT_TRUE(BuildTagMenu(&menu, leaves, nextId, TRUE, 2, FALSE, map));
    EXPECT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(MenuText(menu, 1), CString(u"Navy"));
}

TEST_F(TagMenuTest, SmartAndUnassignedTagsLeaveTheNoTagsEntry)
{
    auto smart = Held(new SmartRatingTag);
    auto unassigned = Held(new UnassignedAlbumItemTag);
    CPtrArray tags;
    tags.Add(smart.get());
    tags.Add(unassigned.get());
    CMenu* menu = nullptr;
    TagMenuMap map;
    UINT nextId = TagMenuCommandFirst;
    ASSERT_TRUE(BuildTagMenu(&menu, tags, nextId, TRUE, 1000, TRUE, map));
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    // Both bits are masked but only MF_DISABLED may be set: the entry cannot be chosen, yet it is
    // not drawn grey.
    EXPECT_EQ(menu->GetMenuState(0, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED), UINT(MF_DISABLED));
    EXPECT_TRUE(map.empty());
}

TEST_F(TagMenuTest, AttachBringsTheAncestorsAndDetachTakesOneTag)
{
    AlbumItem item;
    item.AddRef();
    CPtrArray items;
    items.Add(&item);
    TagMenuMap map{{TagMenuCommandFirst, &navy}, {TagDetachMenuCommandFirst, &navy}};
    // An id outside both ranges is refused, so the caller can offer it elsewhere; an id inside a
    // range counts as handled even without a tag.
    EXPECT_FALSE(RunTagMenuCommand(100, items, map));
    EXPECT_TRUE(RunTagMenuCommand(TagMenuCommandFirst + 7, items, map)) << "an id without a tag runs nothing";
    EXPECT_EQ(item.GetTagCount(), 0);
    ASSERT_TRUE(RunTagMenuCommand(TagMenuCommandFirst, items, map));
    // Navy brings its parent Blue and its grandparent Cars & Bikes, which makes three. The detach
    // below takes only Navy and leaves two.
    EXPECT_EQ(item.GetTagCount(), 3);
    for (AlbumItemTag* tag : {&navy, &blue, &cars})
        EXPECT_GE(item.FindTag(tag), 0);
    ASSERT_TRUE(RunTagMenuCommand(TagDetachMenuCommandFirst, items, map));
    EXPECT_EQ(item.GetTagCount(), 2);
    EXPECT_LT(item.FindTag(&navy), 0);
    // The item is local to this test, so waiting for the fixture's destructor to empty the stacks
    // would be too late for commands that involve it.
    doc.GetUndoStack()->RemoveAll();
    doc.GetUndoStack(TRUE)->RemoveAll();
    item.DetachTags(top);
    CPtrArray all;
    all.Add(&blue);
    item.DetachTags(all);
}

TEST(TagMenuIdsTest, RangesHoldAThousandIdsEach)
{
    EXPECT_TRUE(IsTagMenuCommand(3728));
    // Attach ids run from 3728 to 4727 and detach ids from 4728 to 5727, so the ranges touch but
    // do not overlap.
    EXPECT_TRUE(IsTagMenuCommand(4727));
    EXPECT_FALSE(IsTagMenuCommand(4728));
    EXPECT_FALSE(IsTagDetachMenuCommand(4727));
    EXPECT_TRUE(IsTagDetachMenuCommand(5727));
    EXPECT_FALSE(IsTagDetachMenuCommand(5728));
    // Every ampersand is doubled, even one that is already part of a pair: three become six. A
    // text must therefore be escaped only once.
    EXPECT_EQ(EscapeMenuText(u"A&B&&"), CString(u"A&&B&&&&"));
}

} // namespace
