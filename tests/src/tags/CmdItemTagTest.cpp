#include "resources/ResourceIds.h"
#include "src/tags/CmdItemTag.h"

#include "src/tags/SmartRatingTag.h"

#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/TagHints.h"
#include "tests/src/tags/TestRecordHost.h"
#include "tests/support/RecordingHintFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TagRef = Kernel::CPtr<AlbumItemTag>;
using ItemRef = Kernel::CPtr<AlbumItem>;
using Names = std::vector<std::u16string>;

struct SentHint : TestSupport::RecordedHint {
    std::vector<void*> tags;
    std::vector<void*> items;
    BOOL writeBack = FALSE;
    BOOL animate = FALSE;
    AlbumItemTag* animationTag = nullptr;
    AlbumItemTag* reParentTag = nullptr;
    AlbumItemTag* previousParent = nullptr;
};

// Records every hint the document broadcasts, with the tags, items and moves they name.
class HintLog : public TestSupport::RecordingHintFrame<SentHint> {
protected:
    void Detail(Hint& hint, SentHint& sent) override
    {
        if (auto* tagHint = dynamic_cast<ItemTagHint*>(&hint)) {
            CPtrArray tags, items;
            tagHint->GetTags(tags);
            tagHint->GetItems(items);
            sent.tags.assign(tags.begin(), tags.end());
            sent.items.assign(items.begin(), items.end());
            sent.writeBack = tagHint->GetWriteBack();
        }
        if (auto* attach = dynamic_cast<ItemTagAttachHint*>(&hint)) {
            sent.animate = attach->GetAnimate();
            sent.animationTag = attach->GetAnimationTag();
        }
        if (auto* reParent = dynamic_cast<ItemTagReParentHint*>(&hint)) {
            sent.reParentTag = reParent->GetTag();
            sent.previousParent = reParent->GetPreviousParent();
        }
    }
};

class TagCommandFixture : public ::testing::Test {
protected:
    TagCommandFixture()
    {
        g_pAlbumDoc = &doc;
        doc.SetHintFrame(&log);
    }
    ~TagCommandFixture() override
    {
        doc.ResetContents();
        doc.SetHintFrame(nullptr);
        g_pAlbumDoc = nullptr;
    }

    TagRef TopLevel(const char16_t* name)
    {
        TagRef tag(new AlbumItemTag);
        tag->Init(nullptr, name, nullptr);
        host.AddTopLevelTag(tag.GetPtr());
        return tag;
    }
    static TagRef Child(const char16_t* name, AlbumItemTag* parent)
    {
        TagRef tag(new AlbumItemTag);
        tag->Init(parent, name, nullptr);
        return tag;
    }
    static ItemRef Item(std::initializer_list<AlbumItemTag*> tags = {})
    {
        ItemRef item(new AlbumItem);
        CPtrArray list;
        for (AlbumItemTag* tag : tags)
            list.Add(tag);
        item->AttachTags(list);
        return item;
    }
    static CPtrArray List(std::initializer_list<void*> entries)
    {
        CPtrArray list;
        for (void* entry : entries)
            list.Add(entry);
        return list;
    }
    Names TopNames() const
    {
        Names names;
        for (void* tag : host.m_topLevel)
            names.emplace_back(static_cast<AlbumItemTag*>(tag)->GetName().GetString());
        return names;
    }
    static Names ChildNames(const AlbumItemTag* tag)
    {
        Names names;
        for (int i = 0; i < tag->GetChildCount(); ++i)
            names.emplace_back(tag->GetChild(i)->GetName().GetString());
        return names;
    }
    void Run(Cmd* command) { ExecuteCommand(command, *doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }
    UINT Undo() { return UndoCommand(*doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }
    UINT Redo() { return RedoCommand(*doc.GetUndoStack(TRUE), *doc.GetUndoStack()); }

    // The document first: the test's host then stands in for the document's own tag list.
    LumivaultDoc doc;
    TestRecordHost host{TagSortManual};
    HintLog log;
};

TEST_F(TagCommandFixture, AddingANewTopLevelTagUndoesThroughADeleteHint)
{
    TopLevel(u"A");
    Run(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, nullptr, u"New", nullptr));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(TopNames(), (Names{u"A", u"New"}));
    ASSERT_EQ(log.hints.size(), 1u);
    EXPECT_EQ(log.Last().id, HintTagAdd);
    EXPECT_EQ(log.Last().step, HintStepDo);
    EXPECT_EQ(log.Last().receivers, 8);
    EXPECT_EQ(log.Last().modes, 0);

    doc.SetModifiedFlag(FALSE);
    EXPECT_EQ(Undo(), 0u);
    EXPECT_EQ(TopNames(), (Names{u"A"}));
    EXPECT_EQ(log.Last().id, HintTagDelete) << "the undo of an add runs a delete";
    EXPECT_EQ(log.Last().step, HintStepUndo) << "its hint names the undo step";
    EXPECT_TRUE(doc.IsModified()) << "the delete it runs marks the document";

    EXPECT_EQ(Redo(), 0u);
    EXPECT_EQ(TopNames(), (Names{u"A", u"New"}));
    EXPECT_EQ(log.Last().id, HintTagAdd);
    EXPECT_EQ(log.Last().step, HintStepRedo);
}

TEST_F(TagCommandFixture, AChildTagIsAddedUnderItsParent)
{
    TagRef parent = TopLevel(u"People");
    Kernel::CPtr<CmdItemTagAdd> add(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, parent.GetPtr(), u"Ann", nullptr));
    ASSERT_NE(add->GetTag(), nullptr);
    add->Do();
    EXPECT_EQ(ChildNames(parent.GetPtr()), (Names{u"Ann"})) << "placing it twice keeps one child";
    add->Undo();
    EXPECT_EQ(parent->GetChildCount(), 0);
    add->Redo();
    EXPECT_EQ(ChildNames(parent.GetPtr()), (Names{u"Ann"}));
}

TEST_F(TagCommandFixture, NullOrNamelessTagsMakeCommandsThatDoNothing)
{
    Kernel::CPtr<CmdItemTagAdd> nameless(new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, nullptr, u"", nullptr));
    EXPECT_EQ(nameless->GetTag(), nullptr);
    std::vector<Kernel::CPtr<Cmd>> commands{
        nameless.GetPtr(),
        new CmdItemTagAdd(IDS_ADD_ITEM_TAG, TRUE, nullptr),
        new CmdItemTagDelete(IDS_DELETE_ITEM_TAG, TRUE, nullptr),
        new CmdItemTagInsert(IDS_ADD_ITEM_TAG, TRUE, nullptr, 0),
        new CmdItemTagName(IDS_ITEM_TAG_NAME, TRUE, nullptr, u"x", TRUE),
        new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, nullptr, nullptr, 0),
    };
    for (auto& command : commands) {
        command->Do();
        command->Undo();
        command->Redo();
    }
    EXPECT_TRUE(log.hints.empty());
    EXPECT_TRUE(host.m_topLevel.IsEmpty());
    EXPECT_TRUE(doc.IsModified()) << "the base Do still marks the document";
}

TEST_F(TagCommandFixture, DeletingATopLevelTagAndUndoingPutsItsBranchBackAtItsIndex)
{
    TopLevel(u"A");
    TopLevel(u"B");
    TopLevel(u"C");
    TagRef d = TopLevel(u"D");
    TopLevel(u"E");
    TagRef below = Child(u"D1", d.GetPtr());
    TagRef deeper = Child(u"D2", below.GetPtr());

    Kernel::CPtr<CmdItemTagDelete> remove(new CmdItemTagDelete(IDS_DELETE_ITEM_TAG, TRUE, d.GetPtr()));
    EXPECT_EQ(remove->GetPosition(), 3);
    Run(remove.GetPtr());
    EXPECT_EQ(TopNames(), (Names{u"A", u"B", u"C", u"E"}));
    EXPECT_EQ(log.Last().id, HintTagDelete);
    EXPECT_EQ(deeper->GetParent(), below.GetPtr()) << "the branch leaves with the tag";

    Undo();
    EXPECT_EQ(TopNames(), (Names{u"A", u"B", u"C", u"D", u"E"}));
    EXPECT_EQ(ChildNames(d.GetPtr()), (Names{u"D1"}));
    EXPECT_EQ(log.Last().id, HintTagAdd) << "the undo of a delete runs an insert";
    EXPECT_EQ(log.Last().step, HintStepUndo) << "so the tree brings the tag back without selecting it";

    Redo();
    EXPECT_EQ(TopNames(), (Names{u"A", u"B", u"C", u"E"}));
    EXPECT_EQ(log.Last().step, HintStepRedo);
}

TEST_F(TagCommandFixture, DeletingAChildAndUndoingRestoresItsPlaceAmongSiblings)
{
    TagRef parent = TopLevel(u"P");
    Child(u"a", parent.GetPtr());
    TagRef b = Child(u"b", parent.GetPtr());
    Child(u"c", parent.GetPtr());
    Run(new CmdItemTagDelete(IDS_DELETE_ITEM_TAG, TRUE, b.GetPtr()));
    EXPECT_EQ(ChildNames(parent.GetPtr()), (Names{u"a", u"c"}));
    EXPECT_EQ(b->GetParent(), nullptr);
    Undo();
    EXPECT_EQ(ChildNames(parent.GetPtr()), (Names{u"a", u"b", u"c"}));
    EXPECT_EQ(b->GetParent(), parent.GetPtr());
}

TEST_F(TagCommandFixture, InsertPlacesTagsAtPositionsAndClampsStrayOnes)
{
    TopLevel(u"A");
    TopLevel(u"B");
    Run(new CmdItemTagInsert(IDS_ADD_ITEM_TAG, TRUE, nullptr, u"Mid", 1));
    EXPECT_EQ(TopNames(), (Names{u"A", u"Mid", u"B"}));
    Run(new CmdItemTagInsert(IDS_ADD_ITEM_TAG, TRUE, nullptr, u"Far", 99));
    EXPECT_EQ(TopNames(), (Names{u"A", u"Mid", u"B", u"Far"})) << "a stray position never loses the tag";
    Undo();
    Undo();
    EXPECT_EQ(TopNames(), (Names{u"A", u"B"}));
    EXPECT_EQ(log.Last().id, HintTagDelete);
}

TEST_F(TagCommandFixture, AttachUndoDetachesOnlyWhatEachItemGained)
{
    TagRef a = TopLevel(u"A");
    TagRef b = TopLevel(u"B");
    ItemRef carriesA = Item({a.GetPtr()});
    ItemRef bare = Item();
    auto* attach = new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, List({carriesA.GetPtr(), bare.GetPtr()}),
                                        List({b.GetPtr(), a.GetPtr(), nullptr}), TRUE, TRUE);
    attach->SetAnimationTag(b.GetPtr());
    Run(attach);
    EXPECT_EQ(carriesA->GetTagCount(), 2);
    EXPECT_EQ(bare->GetTagCount(), 2);
    const SentHint done = log.Last();
    EXPECT_EQ(done.id, HintTagAttach);
    EXPECT_EQ(done.step, HintStepDo);
    EXPECT_EQ(done.receivers, 24);
    EXPECT_EQ(done.modes, 0xFF82);
    EXPECT_TRUE(done.animate);
    EXPECT_TRUE(done.writeBack);
    EXPECT_EQ(done.animationTag, b.GetPtr());
    std::vector<void*> expectedTags{a.GetPtr(), b.GetPtr()};
    std::sort(expectedTags.begin(), expectedTags.end());
    EXPECT_EQ(done.tags, expectedTags) << "sorted by pointer, duplicates removed";
    EXPECT_EQ(done.items, (std::vector<void*>{carriesA.GetPtr(), bare.GetPtr()}));

    Undo();
    EXPECT_EQ(carriesA->GetTagCount(), 1);
    EXPECT_TRUE(ItemCarriesTag(carriesA.GetPtr(), a.GetPtr()));
    EXPECT_EQ(bare->GetTagCount(), 0);
    EXPECT_EQ(log.Last().step, HintStepUndo);
    EXPECT_FALSE(log.Last().animate);
    EXPECT_EQ(log.Last().animationTag, nullptr);

    Redo();
    EXPECT_EQ(bare->GetTagCount(), 2);
    EXPECT_EQ(log.Last().step, HintStepRedo);
    EXPECT_FALSE(log.Last().animate);
}

TEST_F(TagCommandFixture, AttachWithNothingToAttachSendsOnlyItsUndoHint)
{
    TagRef a = TopLevel(u"A");
    Kernel::CPtr<CmdItemTagAttach> noTags(
        new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, List({Item().GetPtr()}), List({}), FALSE, FALSE));
    noTags->Do();
    noTags->Redo();
    EXPECT_TRUE(log.hints.empty());
    noTags->Undo();
    ASSERT_EQ(log.hints.size(), 1u);
    EXPECT_EQ(log.Last().step, HintStepUndo);
}

TEST_F(TagCommandFixture, PerItemListsShorterThanTheItemsLeaveTheRestOut)
{
    TagRef a = TopLevel(u"A");
    TagRef b = TopLevel(u"B");
    ItemRef first = Item();
    ItemRef second = Item();
    TagLists lists{List({a.GetPtr()})};
    Kernel::CPtr<CmdItemTagAttach> attach(new CmdItemTagAttach(
        IDS_ITEM_TAG_ATTACH, TRUE, List({first.GetPtr(), second.GetPtr()}), lists, FALSE, FALSE));
    EXPECT_EQ(attach->GetRecordCount(), 1);
    attach->Do();
    EXPECT_EQ(first->GetTagCount(), 1);
    EXPECT_EQ(second->GetTagCount(), 0);

    TagLists detachLists{List({a.GetPtr(), nullptr})};
    Kernel::CPtr<CmdItemTagDetach> detach(new CmdItemTagDetach(
        IDS_ITEM_TAG_DETACH, TRUE, List({first.GetPtr(), nullptr, second.GetPtr()}), detachLists, FALSE));
    EXPECT_EQ(detach->GetRecordCount(), 1);
    detach->Do();
    EXPECT_EQ(first->GetTagCount(), 0);
}

TEST_F(TagCommandFixture, DetachUndoGivesBackOnlyWhatEachItemLost)
{
    TagRef a = TopLevel(u"A");
    TagRef b = TopLevel(u"B");
    ItemRef item = Item({a.GetPtr()});
    Run(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, List({item.GetPtr()}), List({a.GetPtr(), b.GetPtr()}), TRUE));
    EXPECT_EQ(item->GetTagCount(), 0);
    EXPECT_EQ(log.Last().id, HintTagDetach);
    EXPECT_EQ(log.Last().tags.size(), 2u) << "the hint names the union of the lists";
    Undo();
    EXPECT_EQ(item->GetTagCount(), 1);
    EXPECT_TRUE(ItemCarriesTag(item.GetPtr(), a.GetPtr()));
    EXPECT_EQ(log.Last().step, HintStepUndo);
    Redo();
    EXPECT_EQ(item->GetTagCount(), 0);
    EXPECT_EQ(log.Last().step, HintStepRedo);

    log.hints.clear();
    Kernel::CPtr<CmdItemTagDetach> empty(
        new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, List({}), List({a.GetPtr()}), TRUE));
    empty->Do();
    EXPECT_TRUE(log.hints.empty()) << "no items, no hint on Do";
    empty->Undo();
    EXPECT_EQ(log.hints.size(), 1u) << "Undo always sends one";
}

TEST_F(TagCommandFixture, RenamesOfOneTagMergeAndOfTwoTagsDoNot)
{
    TagRef a = TopLevel(u"A");
    TagRef b = TopLevel(u"B");
    Run(new CmdItemTagName(IDS_ITEM_TAG_NAME, TRUE, a.GetPtr(), u"A1", TRUE));
    Run(new CmdItemTagName(IDS_ITEM_TAG_NAME, TRUE, a.GetPtr(), u"A2", TRUE));
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 1);
    EXPECT_EQ(a->GetName(), CString(u"A2"));
    EXPECT_EQ(log.Last().id, HintTagName);
    EXPECT_EQ(log.Last().modes, 0);
    EXPECT_TRUE(log.Last().writeBack);

    Run(new CmdItemTagName(IDS_ITEM_TAG_NAME, TRUE, b.GetPtr(), u"B1", FALSE));
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 2);
    Undo();
    EXPECT_EQ(b->GetName(), CString(u"B"));
    Undo();
    EXPECT_EQ(a->GetName(), CString(u"A")) << "one undo returns to the name before the first rename";
    EXPECT_EQ(log.Last().step, HintStepUndo);
    Redo();
    EXPECT_EQ(a->GetName(), CString(u"A2"));
    EXPECT_EQ(log.Last().step, HintStepRedo);
}

TEST_F(TagCommandFixture, ReParentingUnderItsOwnChildMovesTheChildrenUpFirst)
{
    TopLevel(u"X");
    TagRef t = TopLevel(u"T");
    TopLevel(u"Y");
    TagRef c = Child(u"C", t.GetPtr());
    TagRef d = Child(u"D", t.GetPtr());
    Run(new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, t.GetPtr(), c.GetPtr(), 0));
    EXPECT_EQ(TopNames(), (Names{u"X", u"C", u"D", u"Y"}));
    EXPECT_EQ(t->GetParent(), c.GetPtr());
    EXPECT_EQ(log.Last().id, HintTagReParent);
    EXPECT_EQ(log.Last().reParentTag, t.GetPtr());
    EXPECT_EQ(log.Last().previousParent, nullptr);

    Undo();
    EXPECT_EQ(TopNames(), (Names{u"X", u"T", u"Y"}));
    EXPECT_EQ(ChildNames(t.GetPtr()), (Names{u"C", u"D"}));
    EXPECT_EQ(c->GetChildCount(), 0);
    EXPECT_EQ(log.Last().step, HintStepUndo);
    EXPECT_EQ(log.Last().previousParent, c.GetPtr()) << "undo names the parent the tag leaves";

    Redo();
    EXPECT_EQ(t->GetParent(), c.GetPtr());
    EXPECT_EQ(log.Last().step, HintStepRedo);
}

TEST_F(TagCommandFixture, ReParentingOntoItselfMovesAmongSiblings)
{
    TagRef parent = TopLevel(u"P");
    TagRef a = Child(u"a", parent.GetPtr());
    Child(u"b", parent.GetPtr());
    Child(u"c", parent.GetPtr());
    Run(new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, a.GetPtr(), a.GetPtr(), 1));
    EXPECT_EQ(ChildNames(parent.GetPtr()), (Names{u"b", u"a", u"c"}));

    TagRef withChildren = TopLevel(u"W");
    Child(u"w1", withChildren.GetPtr());
    Run(new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, withChildren.GetPtr(), withChildren.GetPtr(), 0));
    EXPECT_EQ(TopNames(), (Names{u"P", u"W", u"w1"}));
    EXPECT_EQ(withChildren->GetChildCount(), 0);
}

TEST_F(TagCommandFixture, ReParentingUnderAnotherTag)
{
    TagRef a = TopLevel(u"A");
    TagRef b = TopLevel(u"B");
    Child(u"b1", b.GetPtr());
    Run(new CmdItemTagReParent(IDS_ITEM_TAG_REPARENT, TRUE, a.GetPtr(), b.GetPtr(), 0));
    EXPECT_EQ(TopNames(), (Names{u"B"}));
    EXPECT_EQ(ChildNames(b.GetPtr()), (Names{u"A", u"b1"}));
    Undo();
    EXPECT_EQ(TopNames(), (Names{u"A", u"B"}));
    EXPECT_EQ(ChildNames(b.GetPtr()), (Names{u"b1"}));
}

} // namespace

namespace {

// The album document itself as the keeper of the top-level list.
TEST(TagCommandsInTheDocument, InsertsKeepOrdinaryTagsBeforeTheSmartOnes)
{
    LumivaultDoc doc;
    g_pAlbumDoc = &doc;
    ASSERT_EQ(GetAlbumRecordHost(), static_cast<AlbumRecordHost*>(&doc));
    doc.SetTagSortOrder(TagSortManual);
    Kernel::CPtr<AlbumItemTag> ordinary(new AlbumItemTag), smart(new SmartRatingTag);
    ordinary->Init(nullptr, u"Ordinary", nullptr);
    smart->Init(nullptr, u"Rating", nullptr);
    doc.AddTopLevelTag(ordinary.GetPtr());
    doc.AddTopLevelTag(smart.GetPtr());
    CPtrArray before;
    doc.GetTopLevelTags(before);
    ASSERT_TRUE(smart->IsSmart());

    Kernel::CPtr<CmdItemTagInsert> far(new CmdItemTagInsert(IDS_ADD_ITEM_TAG, TRUE, nullptr, u"Far", 1000));
    far->Do();
    int index = -1;
    ASSERT_TRUE(doc.FindTopLevelTagIndex(far->GetTag(), index)) << "a stray position never loses the tag";
    for (INT_PTR i = index + 1; i < before.GetSize() + 1; ++i)
        EXPECT_TRUE(doc.GetTopLevelTag(static_cast<int>(i))->IsSmart()) << "only smart tags follow it";
    ASSERT_GT(index, 0);
    EXPECT_EQ(doc.GetTopLevelTag(index - 1), ordinary.GetPtr());
    EXPECT_EQ(doc.GetTopLevelTag(index + 1), smart.GetPtr());

    Kernel::CPtr<CmdItemTagDelete> remove(new CmdItemTagDelete(IDS_DELETE_ITEM_TAG, TRUE, far->GetTag()));
    EXPECT_EQ(remove->GetPosition(), index);
    remove->Do();
    EXPECT_EQ(doc.GetTopLevelTagCount(), static_cast<int>(before.GetSize()));
    remove->Undo();
    int restored = -1;
    EXPECT_TRUE(doc.FindTopLevelTagIndex(far->GetTag(), restored));
    EXPECT_EQ(restored, index);
    doc.ResetContents();
    g_pAlbumDoc = nullptr;
}

} // namespace

namespace {

TEST(ItemTagAttachHintTest, CopyReproducesEveryField)
{
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    CPtrArray tags, items;
    tags.Add(tag.GetPtr());
    items.Add(&tags);
    ItemTagAttachHint hint(HintTagAttach, HintStepDo, TagHintReceivers, HintModesPhotowellNoTimeline);
    hint.SetTags(tags);
    hint.SetItems(items);
    hint.SetWriteBack(TRUE);
    hint.SetAnimate(TRUE);
    hint.SetAnimationTag(tag.GetPtr());
    ItemTagAttachHint copy;
    copy.CopyFrom(hint);
    CPtrArray copiedTags, copiedItems;
    copy.GetTags(copiedTags);
    copy.GetItems(copiedItems);
    EXPECT_EQ(copy.GetHintId(), HintTagAttach);
    EXPECT_EQ(copy.GetModeMask(), 0xFF82);
    EXPECT_EQ(copiedTags.GetSize(), 1);
    EXPECT_EQ(copiedItems.GetSize(), 1);
    EXPECT_TRUE(copy.GetWriteBack());
    EXPECT_TRUE(copy.GetAnimate());
    EXPECT_EQ(copy.GetAnimationTag(), tag.GetPtr());
}

} // namespace
