/*
 * Checks how items are handled in groups: gathering their tags and members without repeats, and
 * projects that keep a definition together with the items it refers to. Counting of references
 * runs through it all: the tests hold their own reference on what they create with new, compare
 * counts before and after, and release at the end. SlideList and PlainRecord serve as a definition
 * that can be kept and one that is refused.
 */
#include "src/items/Collection.h"
#include "src/items/ItemTags.h"
#include "tests/src/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A counted stand-in for a slideshow definition that refers to its slides.
class SlideList : public CObject, public RefCount {
    DECLARE_SERIAL(SlideList)

public:
    // Both branches must keep the same order: seconds, count, then the slides. Slides are kept as
    // plain pointers without AddRef, on which the reference counts checked further down depend.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_seconds << static_cast<DWORD>(m_slides.size());
            for (AlbumItem* slide : m_slides)
                ar.WriteObject(slide);
            return;
        }
        DWORD count = 0;
        ar >> m_seconds >> count;
        for (DWORD i = 0; i < count; ++i)
            m_slides.push_back(static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem))));
    }
    int m_seconds = 0;
    std::vector<AlbumItem*> m_slides;
};
IMPLEMENT_SERIAL(SlideList, CObject, 1)

// A record that nothing counts.
class PlainRecord : public CObject {
    DECLARE_SERIAL(PlainRecord)

public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(PlainRecord, CObject, 1)

namespace {

// Holds one reference of the test's own for as long as the scope lasts. Declared ahead of the
// collections and projects that use the item, it is destroyed after them.
struct Counted {
    Counted() : item(new AlbumItem) { item->AddRef(); }
    ~Counted() { item->Release(); }
    AlbumItem* item;
};

TEST(ItemGroupsTest, DistinctTagsOfItemsAreSortedByPointerAndEachListedOnce)
{
    std::vector<AlbumItemTag*> tags;
    for (int i = 0; i < 4; ++i) {
        tags.push_back(new AlbumItemTag);
        tags.back()->AddRef();
    }
    AlbumItem first, second, bare;
    CPtrArray firstTags, secondTags;
    // The tags[0] entry is on both items, so four attachments come down to three distinct tags.
    // The list of items also has a null and an item without tags, which must add nothing.
    firstTags.Add(tags[2]);
    firstTags.Add(tags[0]);
    secondTags.Add(tags[0]);
    secondTags.Add(tags[3]);
    first.AttachTags(firstTags);
    second.AttachTags(secondTags);
    CPtrArray items;
    items.Add(&first);
    items.Add(nullptr);
    items.Add(&bare);
    items.Add(&second);

    CPtrArray distinct;
    // A leftover entry that no item carries: the result has to replace the array's contents, not
    // add to them.
    distinct.Add(tags[1]);
    GetDistinctTagsOfItems(items, distinct);
    std::vector<void*> expected = {tags[0], tags[2], tags[3]};
    // Uses std::less because the built-in < gives no dependable order for pointers to separate
    // objects.
    std::sort(expected.begin(), expected.end(), std::less<void*>());
    ASSERT_EQ(distinct.GetSize(), 3);
    for (INT_PTR i = 0; i < distinct.GetSize(); ++i)
        EXPECT_EQ(distinct[i], expected[static_cast<std::size_t>(i)]);

    const auto guids = [&](std::initializer_list<int> which) {
        CArray<GUID> out;
        for (int i : which)
            out.Add(tags[static_cast<std::size_t>(i)]->GetGuid());
        return out;
    };
    // Order does not count, but the sets must be equal: {3, 0, 2} matches, {0, 2} lacks one, {0,
    // 2, 3, 1} has one too many, and {0, 2, 1} has the right number with a wrong member.
    const struct {
        CArray<GUID> guids;
        BOOL match;
    } cases[] = {
        {guids({3, 0, 2}), TRUE},
        {guids({0, 2}), FALSE},
        {guids({0, 2, 3, 1}), FALSE},
        {guids({0, 2, 1}), FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagsMatchGuids(distinct, c.guids), c.match);
    EXPECT_TRUE(TagsMatchGuids(CPtrArray(), CArray<GUID>()));

    // Detached while the test still holds its references, so the items have let go of the tags
    // before those are released.
    first.DetachTags(firstTags);
    second.DetachTags(secondTags);
    for (AlbumItemTag* tag : tags)
        tag->Release();
}

TEST(ItemGroupsTest, MembersOfSeveralItemsAreGatheredOnceWithEachItemsTransforms)
{
    Counted a, b, c;
    // Different changes to b and c make their display transforms differ, so a transform filed
    // under the wrong member shows up.
    b.item->Rotate(90);
    c.item->FlipHorizontal();
    Collection left, right;
    CPtrArray leftMembers, rightMembers;
    leftMembers.Add(a.item);
    leftMembers.Add(b.item);
    rightMembers.Add(b.item);
    rightMembers.Add(c.item);
    left.SetMemberItems(leftMembers);
    right.SetMemberItems(rightMembers);
    AlbumItem plain;
    CPtrArray items;
    items.Add(&left);
    items.Add(&plain);
    items.Add(&right);

    CPtrArray members;
    std::vector<std::vector<O2DLtGeneral>> transforms;
    GatherMemberItems(items, members, transforms);
    // Members come in the order they are first met; b is in both collections but listed once.
    ASSERT_EQ(members.GetSize(), 3);
    EXPECT_EQ(members[0], a.item);
    EXPECT_EQ(members[1], b.item);
    EXPECT_EQ(members[2], c.item);
    // There is one list per entry of items, not per gathered member, so the plain item keeps an
    // empty list at index 1. Inside a list the order is the collection's own, which is why b is at
    // [0][1] and again at [2][0].
    ASSERT_EQ(transforms.size(), 3u);
    ASSERT_EQ(transforms[0].size(), 2u);
    EXPECT_TRUE(transforms[0][1] == b.item->GetDisplayTransform());
    EXPECT_TRUE(transforms[1].empty());
    ASSERT_EQ(transforms[2].size(), 2u);
    EXPECT_TRUE(transforms[2][0] == b.item->GetDisplayTransform());
    EXPECT_TRUE(transforms[2][1] == c.item->GetDisplayTransform());
}

TEST(ItemGroupsTest, ProjectsKeepACopyOfTheirDefinitionThatRefersToTheSameMembers)
{
    Counted first, second;
    CPtrArray slides;
    slides.Add(first.item);
    slides.Add(second.item);
    auto* definition = new SlideList;
    definition->AddRef();
    definition->m_seconds = 7;
    definition->m_slides = {first.item, second.item};
    // Taken after the definition points at the slides but before a project exists, so the later
    // difference is what the projects add.
    const long slideReferences = first.item->GetRefCount();

    FlashSlideShowItem flash;
    SlideShowItem slideShow;
    const std::function<BOOL()> setters[] = {
        [&] { return flash.SetContents(definition, slides); },
        [&] { return slideShow.SetContents(definition, slides); },
    };
    const std::function<CObject*()> getters[] = {
        [&] { return flash.GetFlashSlideShow(); },
        [&] { return slideShow.GetSlideShow(); },
    };
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(setters[i]());
        auto* copy = dynamic_cast<SlideList*>(getters[i]());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, definition);
        // The single reference on the copy is the project's own; the getter hands out the pointer
        // without adding one.
        EXPECT_EQ(copy->GetRefCount(), 1);
        EXPECT_EQ(copy->m_seconds, 7);
        ASSERT_EQ(copy->m_slides.size(), 2u);
        EXPECT_EQ(copy->m_slides[0], first.item);
        EXPECT_EQ(copy->m_slides[1], second.item);
    }
    EXPECT_EQ(flash.GetMemberCount(FALSE), 2);
    EXPECT_EQ(slideShow.GetMemberItem(1), second.item);
    // One reference a project holds on each member; the definitions' copies hold none.
    EXPECT_EQ(first.item->GetRefCount(), slideReferences + 2);
    EXPECT_EQ(definition->GetRefCount(), 1);
    definition->Release();

    // Something that is no counted record cannot be kept; the old contents stay.
    PlainRecord uncounted;
    // An empty member list goes in with the refused record, so a count that is still 2 shows that
    // the members were left alone as well as the definition.
    EXPECT_FALSE(flash.SetContents(&uncounted, CPtrArray()));
    EXPECT_NE(flash.GetFlashSlideShow(), nullptr);
    EXPECT_EQ(flash.GetMemberCount(FALSE), 2);
}

TEST(ItemGroupsTest, TakenOverTagsAreKeptAsTheTagsGuids)
{
    auto* tag = new AlbumItemTag;
    tag->AddRef();
    CPtrArray tags;
    tags.Add(tag);
    FlashSlideShowItem flash;
    flash.SetTakenOverTags(tags);
    ASSERT_EQ(flash.GetTakenOverTags().Get().GetSize(), 1);
    EXPECT_TRUE(flash.GetTakenOverTags().Get()[0] == tag->GetGuid());
    EXPECT_TRUE(TagsMatchGuids(tags, flash.GetTakenOverTags().Get()));
    tag->Release();
}

} // namespace
