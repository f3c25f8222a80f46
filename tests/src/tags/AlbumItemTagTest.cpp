/*
 * Tests the tag tree: placing, moving and sorting children, queries up and down the links, the
 * records, and snapshots of the whole forest. Parent and child are linked both ways and the parent
 * holds a reference to the child, so the tests compare child names in order, parent pointers and
 * reference counts. Sort order and top-level tags come from a TestRecordHost, which has to exist
 * before the tags that depend on it. Damaged records must end the load with an archive error.
 */
#include "src/tags/AlbumItemTag.h"

#include "src/document/Hint.h"
#include "src/tags/AlbumItemTagHierarchy.h"
#include "src/tags/TagSession.h"
#include "tests/support/RecordArchive.h"
#include "tests/src/tags/TestRecordHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RecordArchive;

namespace {

using TagRef = Kernel::CPtr<AlbumItemTag>;

TagRef MakeTag(const char16_t* name, AlbumItemTag* parent = nullptr)
{
    TagRef tag(new AlbumItemTag);
    // Init with a parent also adds the tag to that parent's children.
    tag->Init(parent, name, nullptr);
    return tag;
}

std::vector<std::u16string> ChildNames(const AlbumItemTag* tag)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < tag->GetChildCount(); ++i)
        names.emplace_back(tag->GetChild(i)->GetName().GetString());
    return names;
}

using Names = std::vector<std::u16string>;

struct SortCase {
    const char* name;
    int order;
    Names expected;
};

class TagSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(TagSortTest, ChildrenTakeTheirPlaceByName)
{
    // The sort order comes from the host, which therefore has to exist before the children are
    // added.
    TestRecordHost host(GetParam().order);
    TagRef parent = MakeTag(u"root");
    // The returned references are dropped at once; the parent's own reference keeps the children
    // alive.
    for (const char16_t* name : {u"beta", u"Alpha", u"alpha"})
        MakeTag(name, parent);
    EXPECT_EQ(ChildNames(parent), GetParam().expected);
}

// Names that differ in case alone still have a fixed order, Alpha before alpha, and the descending
// list is its exact reverse. The manual order is the order of adding.
INSTANTIATE_TEST_SUITE_P(Orders, TagSortTest,
                         ::testing::Values(SortCase{"Ascending", TagSortAscending, {u"Alpha", u"alpha", u"beta"}},
                                           SortCase{"Descending", TagSortDescending, {u"beta", u"alpha", u"Alpha"}},
                                           SortCase{"Manual", TagSortManual, {u"beta", u"Alpha", u"alpha"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlbumItemTagTest, AddingAChildTwiceChangesNothing)
{
    TestRecordHost host;
    TagRef parent = MakeTag(u"root");
    TagRef a = MakeTag(u"a", parent);
    TagRef b = MakeTag(u"b", parent);
    // The call succeeds although nothing changes. The count of 2 is the test's reference and the
    // parent's; another one taken here would keep the tag alive too long.
    EXPECT_TRUE(parent->AddChild(a));
    EXPECT_EQ(ChildNames(parent), (Names{u"a", u"b"}));
    EXPECT_EQ(a->GetRefCount(), 2);
}

TEST(AlbumItemTagTest, ManualInsertAndMoveFollowTheIndex)
{
    TestRecordHost host;
    TagRef parent = MakeTag(u"root");
    TagRef a = MakeTag(u"a", parent);
    TagRef b = MakeTag(u"b", parent);
    TagRef c(new AlbumItemTag);
    c->Init(nullptr, u"c", nullptr);
    EXPECT_TRUE(parent->InsertChild(c, 0));
    EXPECT_EQ(ChildNames(parent), (Names{u"c", u"a", u"b"}));
    EXPECT_EQ(c->GetParent(), parent.GetPtr());
    // Moving an existing child past the last place is refused; to the last place it works.
    EXPECT_FALSE(parent->InsertChild(c, 3));
    EXPECT_EQ(ChildNames(parent), (Names{u"c", u"a", u"b"}));
    EXPECT_TRUE(parent->InsertChild(c, 2));
    EXPECT_EQ(ChildNames(parent), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(c->GetRefCount(), 2);
}

TEST(AlbumItemTagTest, StrayPositionsAreRefusedAndChangeNothing)
{
    TestRecordHost host;
    TagRef parent = MakeTag(u"root");
    TagRef a = MakeTag(u"a", parent);
    TagRef late = MakeTag(u"late");
    TagRef early = MakeTag(u"early");
    // With one child, 0 and 1 are the places open to a new tag, so 2 and -2 lie outside. For a,
    // already in the list, -1 is refused too.
    EXPECT_FALSE(parent->InsertChild(late, 2));
    EXPECT_FALSE(parent->InsertChild(early, -2));
    EXPECT_FALSE(parent->InsertChild(a, -1));
    EXPECT_EQ(ChildNames(parent), (Names{u"a"}));
    EXPECT_EQ(late->GetParent(), nullptr);
    EXPECT_EQ(early->GetParent(), nullptr);
    // A refused insert must leave neither a parent link nor a reference behind.
    EXPECT_EQ(late->GetRefCount(), 1);
    EXPECT_EQ(a->GetRefCount(), 2);
    // The end itself is a place for a new child.
    EXPECT_TRUE(parent->InsertChild(late, 1));
    EXPECT_EQ(ChildNames(parent), (Names{u"a", u"late"}));
    EXPECT_EQ(late->GetParent(), parent.GetPtr());
}

TEST(AlbumItemTagTest, SortedOrderIgnoresTheIndex)
{
    TestRecordHost host(TagSortAscending);
    TagRef parent = MakeTag(u"root");
    MakeTag(u"a", parent);
    MakeTag(u"c", parent);
    TagRef b = MakeTag(u"b");
    // Index 0 is asked for, but in ascending order b lands at place 1, between a and c.
    EXPECT_TRUE(parent->InsertChild(b, 0));
    EXPECT_EQ(ChildNames(parent), (Names{u"a", u"b", u"c"}));
}

TEST(AlbumItemTagTest, SetParentMovesTheTagBetweenParents)
{
    TestRecordHost host;
    TagRef first = MakeTag(u"first");
    TagRef second = MakeTag(u"second");
    TagRef tag = MakeTag(u"tag", first);
    tag->SetParent(second);
    EXPECT_EQ(first->GetChildCount(), 0);
    EXPECT_EQ(ChildNames(second), (Names{u"tag"}));
    // One reference is the test's and one belongs to the new parent; the former parent has given
    // its own up.
    EXPECT_EQ(tag->GetRefCount(), 2);
    tag->SetParent(nullptr);
    EXPECT_EQ(second->GetChildCount(), 0);
    EXPECT_EQ(tag->GetRefCount(), 1);
}

TEST(AlbumItemTagTest, FailedInitLeavesTheTagCleared)
{
    TestRecordHost host;
    TagRef tag = MakeTag(u"tag");
    TagRef child = MakeTag(u"child", tag);
    // A name is required. The refused Init still clears the tag, so its child loses its parent and
    // survives here because the test holds it.
    EXPECT_FALSE(tag->Init(nullptr, u"", nullptr));
    EXPECT_EQ(tag->GetChildCount(), 0);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_TRUE(tag->GetName().IsEmpty());
    // A tag cannot be its own parent, which would close a loop of links.
    EXPECT_FALSE(tag->Init(tag, u"self", nullptr));
}

TEST(AlbumItemTagTest, AncestorsAndDescendantsFollowTheLinks)
{
    TestRecordHost host;
    TagRef top = MakeTag(u"top");
    TagRef middle = MakeTag(u"middle", top);
    TagRef leaf = MakeTag(u"leaf", middle);
    TagRef sibling = MakeTag(u"sibling", top);

    // A tag without a parent has no top-level ancestor; the call does not return the tag itself.
    EXPECT_EQ(top->GetTopLevelAncestor(), nullptr);
    EXPECT_EQ(leaf->GetTopLevelAncestor(), top.GetPtr());
    EXPECT_TRUE(leaf->IsDescendantOf(top));
    EXPECT_FALSE(top->IsDescendantOf(leaf));
    EXPECT_TRUE(top->IsAncestorOf(leaf));
    EXPECT_FALSE(sibling->IsAncestorOf(leaf));

    CPtrArray ancestors;
    leaf->GetAncestors(ancestors);
    ASSERT_EQ(ancestors.GetSize(), 2);
    // The nearest ancestor comes first and the top-level tag last.
    EXPECT_EQ(ancestors[0], middle.GetPtr());
    EXPECT_EQ(ancestors[1], top.GetPtr());

    CPtrArray below;
    // The tags come branch by branch, so leaf, under middle, precedes sibling. The result is 2
    // while the array receives 3 tags, so the number found has to be taken from the array.
    EXPECT_EQ(top->GetDescendants(below), 2);
    ASSERT_EQ(below.GetSize(), 3);
    EXPECT_EQ(below[0], middle.GetPtr());
    EXPECT_EQ(below[1], leaf.GetPtr());
    EXPECT_EQ(below[2], sibling.GetPtr());
}

TEST(AlbumItemTagTest, RecursiveSortReachesEveryLevel)
{
    TestRecordHost host;
    TagRef top = MakeTag(u"top");
    TagRef b = MakeTag(u"b", top);
    MakeTag(u"a", top);
    MakeTag(u"y", b);
    MakeTag(u"x", b);
    // The children stand as b, a and y, x until this call, which has both flags set and puts the
    // two levels in order.
    top->SortChildren(TRUE, TRUE);
    EXPECT_EQ(ChildNames(top), (Names{u"a", u"b"}));
    EXPECT_EQ(ChildNames(b), (Names{u"x", u"y"}));
}

// An item type with a tag list, as the album's items keep one.
struct ListedItem {
    std::vector<AlbumItemTag*> tags;
    // Writes index when the tag is found and leaves it alone otherwise.
    BOOL FindTag(AlbumItemTag* tag, int& index)
    {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (tags[i] == tag) {
                index = static_cast<int>(i);
                return TRUE;
            }
        }
        return FALSE;
    }
    int GetTagCount() const { return static_cast<int>(tags.size()); }
};

TEST(AlbumItemTagTest, ItemsMatchTheTagsTheyCarry)
{
    TestRecordHost host;
    TagRef tag = MakeTag(u"tag");
    TagRef other = MakeTag(u"other");
    ListedItem item{{tag.GetPtr()}};
    EXPECT_TRUE(ItemCarriesTag(&item, tag.GetPtr()));
    EXPECT_FALSE(ItemCarriesTag(&item, other.GetPtr()));
    EXPECT_EQ(ItemTagCount(&item), 1);
    EXPECT_FALSE(tag->Matches(nullptr));
}

TEST(AlbumItemTagTest, TheUnassignedTagReactsToAttachAndDetach)
{
    Kernel::CPtr<UnassignedAlbumItemTag> unassigned(new UnassignedAlbumItemTag);
    EXPECT_TRUE(unassigned->IsDynamic());
    EXPECT_TRUE(unassigned->IsUnassigned());
    EXPECT_FALSE(unassigned->IsSmart());
    EXPECT_TRUE(unassigned->IsAffectedByHint(HintTagAttach));
    EXPECT_TRUE(unassigned->IsAffectedByHint(HintTagDetach));
    // A hint other than attach and detach must not concern the tag.
    EXPECT_FALSE(unassigned->IsAffectedByHint(349));
    EXPECT_FALSE(unassigned->Matches(nullptr));
}

TEST(AlbumItemTagRecordTest, AForestWithASharedIconRoundTrips)
{
    TestRecordHost host;
    Kernel::CPtr<AlbumItemTagIcon> icon(new AlbumItemTagIcon);
    icon->InitFromFile(u"sun.png");
    TagRef top = MakeTag(u"top");
    TagRef a = MakeTag(u"a", top);
    TagRef b = MakeTag(u"b", top);
    a->SetIcon(icon);
    b->SetIcon(icon);
    MakeTag(u"leaf", a);

    const Bytes bytes = StoreObject(top);
    TagRef loaded(LoadObject<AlbumItemTag>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetGuid(), top->GetGuid());
    ASSERT_EQ(ChildNames(loaded), (Names{u"a", u"b"}));
    AlbumItemTag* loadedA = loaded->GetChild(0);
    EXPECT_EQ(loadedA->GetParent(), loaded.GetPtr());
    EXPECT_EQ(loadedA->GetGuid(), a->GetGuid());
    EXPECT_EQ(ChildNames(loadedA), (Names{u"leaf"}));
    EXPECT_EQ(loadedA->GetChild(0)->GetParent(), loadedA);
    ASSERT_TRUE(loadedA->GetIcon());
    // Both children were given one icon, so the archive must give back one object for the two and
    // not two equal copies.
    EXPECT_EQ(loadedA->GetIcon().GetPtr(), loaded->GetChild(1)->GetIcon().GetPtr());
    EXPECT_EQ(loadedA->GetIcon()->GetGuid(), icon->GetGuid());
    EXPECT_EQ(StoreObject(loaded), bytes);
}

TEST(AlbumItemTagRecordTest, TheUnassignedTagKeepsItsOwnSchemaAndFlags)
{
    Kernel::CPtr<UnassignedAlbumItemTag> unassigned(new UnassignedAlbumItemTag);
    unassigned->Init(nullptr, u"Unassigned", nullptr);
    const Bytes bytes = StoreObject(unassigned);
    Kernel::CPtr<UnassignedAlbumItemTag> loaded(LoadObject<UnassignedAlbumItemTag>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->IsUnassigned());
    EXPECT_EQ(loaded->GetName(), u"Unassigned");
    EXPECT_EQ(loaded->GetGuid(), unassigned->GetGuid());
}

// A top-level tag record of an older form, without children.
Bytes OldTagRecord(WORD schema, const GUID& guid)
{
    return Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTag", schema);
        ar << DWORD(schema);
        WriteNullObject(ar);
        // After the null parent come the child count, the name and three more numbers. The GUID
        // follows from schema 2 on.
        ar << DWORD(0) << CString(u"old") << DWORD(0) << DWORD(0) << DWORD(0);
        if (schema >= 2)
            ar << guid;
    });
}

TEST(AlbumItemTagRecordTest, OlderRecordsLoadAsTheirSchemaSays)
{
    const GUID stored = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    TagRef first(LoadObject<AlbumItemTag>(OldTagRecord(1, stored)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), u"old");
    // A record without a GUID gets a new one on loading: neither the null GUID nor the test's
    // value, which schema 1 does not write.
    EXPECT_NE(first->GetGuid(), stored);
    EXPECT_NE(first->GetGuid(), GUID_NULL);
    EXPECT_FALSE(first->GetIcon());

    TagRef second(LoadObject<AlbumItemTag>(OldTagRecord(2, stored)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetGuid(), stored);
    EXPECT_FALSE(second->GetIcon());
}

TEST(AlbumItemTagRecordTest, AChildWhoseRecordNamesAnotherParentIsRefused)
{
    // top holds child, but child's record names no parent: a damaged forest.
    const Bytes bytes = Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTag", 3);
        ar << DWORD(3);
        WriteNullObject(ar);
        ar << DWORD(1);
        ar << WORD(0x8001); // the class again
        // An object written by hand has to be registered as well, so that the numbering stays in
        // step. The class takes index 1, top 2 and the child 3.
        ar.MapObject(keys.Next());
        ar << DWORD(3);
        WriteNullObject(ar);
        ar << DWORD(0) << CString(u"child") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
        // The parent's own name and remaining fields follow its children, so the child's record
        // lies wholly inside top's.
        ar << CString(u"top") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
    });
    EXPECT_EQ(ArchiveFailure([&] { LoadObject<AlbumItemTag>(bytes); }), CArchiveException::badIndex);
}

TEST(AlbumItemTagRecordTest, AChildNamingAParentThatDoesNotListItIsRefused)
{
    // child names a parent written in full whose record lists no children: nothing would hold
    // that parent.
    const Bytes bytes = Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTag", 3); // child, index 2
        ar << DWORD(3);
        // The parent's record opens inside the child's, before the child's own child count and
        // name. Its child count of 0 contradicts the child that names it.
        ar << WORD(0x8001); // its parent, a new object of the same class
        ar.MapObject(keys.Next());
        ar << DWORD(3);
        WriteNullObject(ar);
        ar << DWORD(0) << CString(u"parent") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
        ar << DWORD(0) << CString(u"child") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
    });
    EXPECT_EQ(ArchiveFailure([&] { LoadObject<AlbumItemTag>(bytes); }), CArchiveException::badIndex);
}

TEST(AlbumItemTagRecordTest, ATagListedAsItsOwnChildIsRefused)
{
    const Bytes bytes = Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTag", 3);
        ar << DWORD(3);
        // Index 1 is the class and 2 the tag being written, so both links lead back to the open
        // record.
        ar << WORD(2); // its own parent
        ar << DWORD(1) << WORD(2); // and its own child
        ar << CString(u"loop") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
    });
    EXPECT_EQ(ArchiveFailure([&] { LoadObject<AlbumItemTag>(bytes); }), CArchiveException::badIndex);
}

// A leaf written first opens its parent's record, which lists the leaf while the leaf's own
// record is still open: the forest must come back whole.
TEST(AlbumItemTagRecordTest, AChildWrittenBeforeItsParentLinksWhenTheRecordsEnd)
{
    TagRef top = MakeTag(u"top");
    TagRef middle = MakeTag(u"middle", top);
    MakeTag(u"sibling", top);
    TagRef leaf = MakeTag(u"leaf", middle);

    // Storing leaf brings in the whole tree, since its record leads to middle and from there to
    // top and sibling.
    TagRef loaded(LoadObject<AlbumItemTag>(StoreObject(leaf)));
    ASSERT_TRUE(loaded);
    AlbumItemTag* loadedMiddle = loaded->GetParent();
    ASSERT_NE(loadedMiddle, nullptr);
    EXPECT_EQ(loadedMiddle->GetName(), u"middle");
    ASSERT_EQ(ChildNames(loadedMiddle), (Names{u"leaf"}));
    EXPECT_EQ(loadedMiddle->GetChild(0), loaded.GetPtr());
    AlbumItemTag* loadedTop = loaded->GetTopLevelAncestor();
    ASSERT_NE(loadedTop, nullptr);
    EXPECT_EQ(ChildNames(loadedTop), (Names{u"middle", u"sibling"}));
    EXPECT_EQ(loadedTop->GetGuid(), top->GetGuid());
}

TEST(AlbumItemTagRecordTest, TwoTagsHoldingEachOtherAreRefused)
{
    const Bytes bytes = Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTag", 3); // a, index 2
        ar << DWORD(3);
        ar << WORD(0x8001); // a's parent b, a new object of the same class
        ar.MapObject(keys.Next());
        ar << DWORD(3);
        ar << WORD(2);               // b's parent a
        ar << DWORD(1) << WORD(2);   // and b holds a
        ar << CString(u"b") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
        // Parent and child links agree for both tags, so a check of single pairs would pass; the
        // loop shows up when the links are followed further.
        ar << DWORD(1) << WORD(3);   // a holds b
        ar << CString(u"a") << DWORD(0) << DWORD(0) << DWORD(0) << GUID_NULL;
        WriteNullObject(ar);
    });
    EXPECT_EQ(ArchiveFailure([&] { LoadObject<AlbumItemTag>(bytes); }), CArchiveException::badIndex);
}

TEST(AlbumItemTagRecordTest, ANameShorterThanItsLengthEndsTheLoad)
{
    Bytes bytes = StoreObject(MakeTag(u"a long enough name"));
    bytes.resize(bytes.size() - 30);
    // A record that ends early is reported as endOfFile, unlike the badIndex of links that
    // contradict each other.
    EXPECT_EQ(ArchiveFailure([&] { LoadObject<AlbumItemTag>(bytes); }), CArchiveException::endOfFile);
}

// Top-level tags a, b, c in manual order, with b's child x.
class TagForestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop works on pointers because the members are empty until MakeTag fills them, and
        // the address also picks the name.
        for (TagRef* tag : {&a, &b, &c}) {
            *tag = MakeTag(tag == &a ? u"a" : tag == &b ? u"b" : u"c");
            host.AddTopLevelTag(*tag);
        }
        x = MakeTag(u"x", b);
    }

    // Members are destroyed in reverse order, so the host, declared first, is there before the
    // tags and outlives them.
    TestRecordHost host;
    TagRef a, b, c, x;
};

TEST_F(TagForestTest, RestoreBringsBackEveryFormerParent)
{
    AlbumItemTagHierarchy snapshot;
    // The snapshot has to be taken before the moves. It also holds the tags, so one that loses its
    // parent on the way stays alive.
    snapshot.Snapshot();
    // Re-parent b onto its own child's branch: x moves up, b goes under c, a under x.
    x->SetParent(nullptr);
    host.AddTopLevelTag(x);
    host.RemoveTopLevelTag(b);
    c->AddChild(b);
    host.RemoveTopLevelTag(a);
    x->AddChild(a);

    // By now the top level holds c and x, with b under c and a under x. Restore has to take a from
    // x as well as put x back under b, and return the top level to the order a, b, c.
    snapshot.Restore();
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(c->GetParent(), nullptr);
    EXPECT_EQ(x->GetParent(), b.GetPtr());
    EXPECT_EQ(ChildNames(b), (Names{u"x"}));
    EXPECT_EQ(c->GetChildCount(), 0);
    EXPECT_EQ(x->GetChildCount(), 0);
    ASSERT_EQ(host.m_topLevel.GetSize(), 3);
    EXPECT_EQ(host.m_topLevel[0], a.GetPtr());
    EXPECT_EQ(host.m_topLevel[1], b.GetPtr());
    EXPECT_EQ(host.m_topLevel[2], c.GetPtr());
}

TEST_F(TagForestTest, TheSnapshotHoldsEveryOrdinaryTag)
{
    {
        AlbumItemTagHierarchy snapshot;
        snapshot.Snapshot();
        // The three are the fixture's reference, that of the parent b and the snapshot's, which
        // ends with the block.
        EXPECT_EQ(x->GetRefCount(), 3);
    }
    EXPECT_EQ(x->GetRefCount(), 2);
}

struct StateCase {
    const char* name;
    int mode;
    int expectedCount;
};

class TagStatesTest : public TagForestTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TagStatesTest, DeletedTagsAreDroppedInEveryMode)
{
    CPtrArray input;
    host.GetAllTags(input);
    // This tag is not in the host's forest, which is what makes it count as deleted. The input
    // array holds a bare pointer, so this reference must last through the call.
    TagRef gone = MakeTag(u"gone");
    input.Add(gone.GetPtr());
    CPtrArray tags;
    CArray<int, int> enabled, second;
    TagSession::GetTagStatesOf(GetParam().mode, input, tags, enabled, second);
    EXPECT_EQ(tags.GetSize(), GetParam().expectedCount);
    EXPECT_EQ(enabled.GetSize(), tags.GetSize());
    EXPECT_EQ(second.GetSize(), tags.GetSize());
    for (void* tag : tags)
        EXPECT_NE(tag, gone.GetPtr());
    for (int state : enabled)
        EXPECT_EQ(state, GetParam().mode == EnableAll ? 1 : 0);
    for (int flag : second)
        EXPECT_EQ(flag, 0);
}

// The forest has four ordinary tags, a, b, c and x, so four is the full count. DisableSmart
// returns none of these, and the unknown mode 9 gives empty arrays.
INSTANTIATE_TEST_SUITE_P(Modes, TagStatesTest,
                         ::testing::Values(StateCase{"EnableAll", EnableAll, 4}, StateCase{"DisableAll", DisableAll, 4},
                                           StateCase{"ImportSessionOnly", ImportSessionOnly, 4},
                                           StateCase{"DisableSmart", DisableSmart, 0}, StateCase{"Unknown", 9, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
