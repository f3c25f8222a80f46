/*
 * Drives album item commands against a real document and checks what they leave behind: the item's
 * value, the hint the document sent and the metadata fields queued for write-back. The fixture
 * plugs a hint log and a field queue into one document and makes it the global one, since the
 * command constructors are given no document. Tests about merging, stack counts or refused undo go
 * through Run, Undo and Redo; others hold the command in a counted pointer and call Do, Undo and
 * Redo on it directly, so the stacks play no part. Hints and queued fields pile up during a test
 * until it clears them.
 */
#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdAlbumItemText.h"
#include "src/commands/CmdAlbumItemTransform.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "platform/ui/Resources.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/ItemHints.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"
#include "tests/support/RecordingHintFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using ItemRef = Kernel::CPtr<AlbumItem>;

// The added fields keep these defaults when a hint is not of a class that HintLog::Detail
// recognises, so an empty item list alone does not prove that an item hint was sent. Tests
// therefore check the id as well.
struct SentHint : TestSupport::RecordedHint {
    BOOL writeBack = FALSE;
    // Plain addresses for comparison. They hold no reference, so the test must keep its items
    // alive through its own ItemRef.
    std::vector<void*> items;
    BOOL animate = FALSE;
    std::vector<O2DLtGeneral> transforms;
};

// The document's metadata write-back queue: the fields queued for each item.
class FieldQueue : public MetaDataQueue {
public:
    void Queue(const CPtrArray& items, const CDWordArray& fields) override
    {
        // The two lists run in parallel: fields[i] belongs to items[i]. Bits are ORed in, so
        // queueing one field and then another for the same item leaves both set until DrainQueue.
        // An item gets an entry even for a zero mask, and then counts in GetQueuedItemCount.
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            queued[items[i]] |= fields[i];
    }
    void UpdateItems(const CPtrArray&) override {}
    DWORD GetQueuedFields(void* item) const
    {
        // Looks up with find, because operator[] would add an entry for an unknown item and so
        // change the count that GetQueuedItemCount reports.
        const auto found = queued.find(item);
        return found == queued.end() ? 0 : found->second;
    }
    int GetQueuedItemCount() const { return static_cast<int>(queued.size()); }
    std::map<void*, DWORD> queued;
};

// Records the hints the document broadcasts, with the items and transforms they name.
class HintLog : public TestSupport::RecordingHintFrame<SentHint> {
protected:
    void Detail(Hint& hint, SentHint& sent) override
    {
        // The two casts are tried independently, not as either-or, so a hint that is of both
        // classes has its items and its transforms recorded. The values are copied out so that the
        // test can read them after the broadcast has finished.
        if (auto* itemHint = dynamic_cast<AlbumItemHint*>(&hint)) {
            sent.writeBack = itemHint->GetWriteBack();
            sent.items.assign(itemHint->Items().begin(), itemHint->Items().end());
        }
        if (auto* transformHint = dynamic_cast<TransformAlbumItemHint*>(&hint)) {
            // The hint's re-layout flag is what the tests read as animate.
            sent.animate = transformHint->GetReLayout();
            sent.transforms = transformHint->GetTransforms();
        }
    }
};

class ItemCommandFixture : public ::testing::Test {
protected:
    ItemCommandFixture()
    {
        // The global must be set before a test makes its first command, and the log and queue must
        // be in place before the first Do, or its hint and fields would go unrecorded.
        g_pAlbumDoc = &doc;
        doc.SetHintFrame(&log);
        doc.SetMetaDataQueue(&queue);
    }
    ~ItemCommandFixture() override
    {
        // Contents are reset while the log, the queue and the global pointer are still in place.
        // The log and queue are then detached because members are destroyed in reverse order of
        // declaration: doc goes last and would otherwise hold pointers to two dead objects.
        doc.ResetContents();
        doc.SetMetaDataQueue(nullptr);
        doc.SetHintFrame(nullptr);
        g_pAlbumDoc = nullptr;
    }

    // Makes an item with status, rating and notes records but no authors record. Tests that need
    // an item with a missing record use a plain new AlbumItem instead, so adding a record here
    // changes what FirstAuthor and the authors tests start from.
    static ItemRef Item(DWORD kind = AlbumItemKind::Photo)
    {
        ItemRef item(new AlbumItem);
        item->CreateStatus()->SetKind(kind);
        item->CreateRating();
        item->CreateNotes();
        return item;
    }
    // The list holds raw pointers and takes no reference, so the items must outlive its use by the
    // test.
    static CPtrArray List(std::initializer_list<AlbumItem*> items)
    {
        CPtrArray list;
        for (AlbumItem* item : items)
            list.Add(item);
        return list;
    }
    static CStringArray Texts(std::initializer_list<const char16_t*> texts)
    {
        CStringArray list;
        for (const char16_t* text : texts)
            list.Add(text);
        return list;
    }
    static CArray<int, int> Ints(std::initializer_list<int> values)
    {
        CArray<int, int> list;
        for (int value : values)
            list.Add(value);
        return list;
    }
    void DrainQueue() { queue.queued.clear(); }
    // GetUndoStack(TRUE) gives the redo stack. Run and Undo pass the undo stack first, while Redo
    // passes the redo stack first, the one its command comes from. Callers hand Run a new command
    // and do not release it.
    void Run(Cmd* command) { ExecuteCommand(command, *doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }
    // Gives 0 on success, or the string resource id of the message that explains the refusal. Redo
    // reports in the same way.
    UINT Undo() { return UndoCommand(*doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }
    UINT Redo() { return RedoCommand(*doc.GetUndoStack(TRUE), *doc.GetUndoStack()); }

    LumivaultDoc doc;
    FieldQueue queue;
    HintLog log;
};

// ---- text properties ----

struct TextCase {
    // One row per text property, so that a single test body can cover them. make receives the
    // items, the text and the write-back flag; read must give an empty string for an item whose
    // property was never set, because the test compares with that after undo.
    const char* name;
    std::function<Cmd*(const CPtrArray&, const CString&, BOOL)> make;
    std::function<CString(AlbumItem*)> read;
    int hintId;
    DWORD field;
};

// Gives an empty string both for a missing authors record and for an empty list. Undo leaves an
// empty record behind, and this lets the shared test treat that the same as a property that was
// never set.
CString FirstAuthor(AlbumItem* item)
{
    AlbumItemAuthors* authors = item->GetAuthors();
    return authors && authors->GetList().GetSize() ? authors->GetList()[0] : CString();
}

const std::vector<TextCase>& TextCases()
{
    static const std::vector<TextCase> cases{
        {"title", [](const CPtrArray& i, const CString& t, BOOL w) { return new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, i, t, w); },
         [](AlbumItem* item) { return item->GetTitle(); }, HintItemTitle, MetaDataSyncItem::Title},
        {"subject", [](const CPtrArray& i, const CString& t, BOOL w) { return new CmdAlbumItemSubject(IDS_SET_ITEM_SUBJECT, TRUE, i, t, w); },
         [](AlbumItem* item) { return item->GetSubject(); }, HintItemSubject, MetaDataSyncItem::Subject},
        {"copyright", [](const CPtrArray& i, const CString& t, BOOL w) { return new CmdAlbumItemCopyright(IDS_SET_ITEM_COPYRIGHT, TRUE, i, t, w); },
         [](AlbumItem* item) { return item->GetCopyright(); }, HintItemCopyright, MetaDataSyncItem::Copyright},
        {"notes", [](const CPtrArray& i, const CString& t, BOOL w) { return new CmdAlbumItemNotes(IDS_ALBUM_ITEM_COMMENT, TRUE, i, t, w); },
         [](AlbumItem* item) { return item->GetNotes()->GetText(); }, HintItemNotes, MetaDataSyncItem::Notes},
        {"authors", [](const CPtrArray& i, const CString& t, BOOL w) {
             // The authors command takes a list, so the text is wrapped in a list of one entry.
             // This form gives the same list to each item; a vector of lists would give every item
             // its own.
             CStringArray list;
             list.Add(t);
             return new CmdAlbumItemAuthors(IDS_SET_ITEM_AUTHORS, TRUE, i, list, w);
         },
         FirstAuthor, HintItemAuthors, MetaDataSyncItem::Authors},
    };
    return cases;
}

TEST_F(ItemCommandFixture, EachTextPropertyDoesUndoesRedoesAndQueuesItsField)
{
    for (const TextCase& c : TextCases()) {
        SCOPED_TRACE(c.name);
        // Fresh items per case mean that the old value is empty and that no command can see the
        // result of the previous property.
        ItemRef a = Item(), b = Item();
        // The log is cleared so that the count of one below is the Do of this case alone.
        log.hints.clear();
        DrainQueue();
        Kernel::CPtr<Cmd> command(c.make(List({a.GetPtr(), b.GetPtr()}), u"new", TRUE));
        command->Do();
        EXPECT_EQ(c.read(a.GetPtr()), CString(u"new"));
        EXPECT_EQ(c.read(b.GetPtr()), CString(u"new"));
        ASSERT_EQ(log.hints.size(), 1u);
        EXPECT_EQ(log.Last().id, c.hintId);
        EXPECT_EQ(log.Last().step, HintStepDo);
        // The receivers and modes are the same for all five properties, so they are not part of
        // TextCase. A property that needs other numbers would need its own column there.
        EXPECT_EQ(log.Last().receivers, 16);
        EXPECT_EQ(log.Last().modes, 0xFFB2);
        EXPECT_EQ(log.Last().items, (std::vector<void*>{a.GetPtr(), b.GetPtr()}));
        // Tests for equality, not for a set bit, so queueing any further field for the item fails
        // here too.
        EXPECT_EQ(queue.GetQueuedFields(a.GetPtr()), c.field);
        command->Undo();
        // Both items started without the property, so the value from before the edit reads as an
        // empty string.
        EXPECT_EQ(c.read(a.GetPtr()), CString());
        EXPECT_EQ(log.Last().step, HintStepUndo);
        command->Redo();
        EXPECT_EQ(c.read(b.GetPtr()), CString(u"new"));
        EXPECT_EQ(log.Last().step, HintStepRedo);
    }
}

TEST_F(ItemCommandFixture, WriteBackOffQueuesNothing)
{
    ItemRef a = Item();
    Kernel::CPtr<Cmd> title(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr()}), u"t", FALSE));
    title->Do();
    // The last TRUE here is not write-back: it chooses raising the marks over lowering them, as
    // the raise and lower commands further down show. The hint of this command goes out with
    // write-back off, so marking fields as modified does not itself queue them.
    Kernel::CPtr<Cmd> marks(new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE, List({a.GetPtr()}),
                                                             [] {
                                                                 CArray<unsigned long, unsigned long> m;
                                                                 m.Add(0x7F);
                                                                 return m;
                                                             }(),
                                                             TRUE));
    marks->Do();
    EXPECT_EQ(log.Last().id, HintItemModifiedMetaData);
    EXPECT_FALSE(log.Last().writeBack);
    EXPECT_EQ(queue.GetQueuedItemCount(), 0);
}

TEST_F(ItemCommandFixture, ConsecutiveEditsOfTheSameItemsMergeIntoOneStep)
{
    ItemRef a = Item(), b = Item();
    // Only a gets an old title. After the merge a single undo must give back two different old
    // values, "first" for a and empty for b, which shows that old values are kept per item.
    a->SetTitle(u"first");
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr(), b.GetPtr()}), u"t", FALSE));
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr(), b.GetPtr()}), u"ty", FALSE));
    // This last edit is the only one that asks for write-back. The merged step must take over both
    // its text and its flag, or the title would never be queued, since the two edits before it
    // passed FALSE.
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr(), b.GetPtr()}), u"typed", TRUE));
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 1);
    EXPECT_EQ(a->GetTitle(), CString(u"typed"));
    EXPECT_TRUE(log.Last().writeBack) << "the merged step carries the committed write-back";
    EXPECT_EQ(queue.GetQueuedFields(a.GetPtr()), DWORD(MetaDataSyncItem::Title));

    // The old value must be the one saved by the first of the three commands. If merging took the
    // old value of a later one, undo would stop at "t" or "ty".
    Undo();
    EXPECT_EQ(a->GetTitle(), CString(u"first")) << "one undo returns to the value before the first edit";
    EXPECT_EQ(b->GetTitle(), CString());
}

TEST_F(ItemCommandFixture, EditsOfOtherItemsOrOrderOrClassStaySeparate)
{
    ItemRef a = Item(), b = Item();
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr(), b.GetPtr()}), u"1", FALSE));
    // Merging compares the item lists by position, so {a, b} followed by {b, a} makes a second
    // step although the same two items are edited.
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({b.GetPtr(), a.GetPtr()}), u"2", FALSE));
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 2) << "same items in another order";
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr()}), u"3", FALSE));
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 3) << "other items";
    Run(new CmdAlbumItemSubject(IDS_SET_ITEM_SUBJECT, TRUE, List({a.GetPtr()}), u"4", FALSE));
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 4) << "another property";
    auto* unmergeable = new CmdAlbumItemSubject(IDS_SET_ITEM_SUBJECT, TRUE, List({a.GetPtr()}), u"5", FALSE);
    // Class and item match the step before, so the flag is what keeps this command apart. It has
    // to be set before Run, because merging is decided while the command is being executed.
    unmergeable->SetMergeable(FALSE);
    Run(unmergeable);
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 5) << "the first command of an edit";
}

TEST_F(ItemCommandFixture, PerItemTextsAreCutToTheItemsAndShortListsLeaveItemsOut)
{
    ItemRef a = Item(), b = Item();
    // Three texts for one item: the surplus "y" and "z" are dropped and the command holds one
    // item. The cut is made at construction, before Do.
    Kernel::CPtr<CmdAlbumItemTitle> longer(
        new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr()}), Texts({u"x", u"y", u"z"}), FALSE));
    EXPECT_EQ(longer->GetItemCount(), 1);
    longer->Do();
    EXPECT_EQ(a->GetTitle(), CString(u"x"));

    // A list of texts is matched by position and is not spread. One text for two items covers a
    // and leaves b out of the command altogether, so b is not in the hint either. Passing a single
    // string instead would give that text to both items.
    Kernel::CPtr<CmdAlbumItemTitle> shorter(
        new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({a.GetPtr(), b.GetPtr()}), Texts({u"only"}), FALSE));
    EXPECT_EQ(shorter->GetItemCount(), 1);
    shorter->Do();
    EXPECT_EQ(a->GetTitle(), CString(u"only"));
    EXPECT_EQ(b->GetTitle(), CString());
    EXPECT_EQ(log.Last().items.size(), 1u);
}

TEST_F(ItemCommandFixture, NotesLeaveItemsWithoutARecordAloneAndAuthorsCreateOne)
{
    ItemRef bare(new AlbumItem);
    // This item has no notes record, and the command does not make one: the text goes nowhere, yet
    // the item still counts as part of the command and is named in the hint.
    Kernel::CPtr<Cmd> notes(new CmdAlbumItemNotes(IDS_ALBUM_ITEM_COMMENT, TRUE, List({bare.GetPtr()}), u"n", TRUE));
    notes->Do();
    EXPECT_EQ(bare->GetNotes(), nullptr);
    EXPECT_EQ(log.Last().items.size(), 1u) << "still named in the hint";

    // Authors behave differently from notes: a missing record is created to hold the list. Undo
    // empties the list but keeps the record, so GetAuthors does not go back to null.
    Kernel::CPtr<Cmd> authors(new CmdAlbumItemAuthors(IDS_SET_ITEM_AUTHORS, TRUE, List({bare.GetPtr()}),
                                                      Texts({u"Ann", u"Bo"}), TRUE));
    authors->Do();
    ASSERT_NE(bare->GetAuthors(), nullptr);
    EXPECT_EQ(bare->GetAuthors()->GetList().GetSize(), 2);
    authors->Undo();
    ASSERT_NE(bare->GetAuthors(), nullptr);
    EXPECT_EQ(bare->GetAuthors()->GetList().GetSize(), 0) << "undo leaves an empty record";
}

TEST_F(ItemCommandFixture, PerItemAuthorsGiveEachItemItsOwnList)
{
    ItemRef a = Item(), b(new AlbumItem);
    // One list per item, matched by position: a gets one author, b gets two. Neither item has an
    // authors record at the start, since Item() makes none either.
    std::vector<CStringArray> lists(2);
    lists[0].Add(u"Ann");
    lists[1].Add(u"Bo");
    lists[1].Add(u"Cy");
    Kernel::CPtr<Cmd> authors(new CmdAlbumItemAuthors(IDS_SET_ITEM_AUTHORS, TRUE, List({a.GetPtr(), b.GetPtr()}), lists, TRUE));
    authors->Do();
    EXPECT_EQ(FirstAuthor(a.GetPtr()), CString(u"Ann"));
    ASSERT_NE(b->GetAuthors(), nullptr);
    EXPECT_EQ(b->GetAuthors()->GetList().GetSize(), 2);
    EXPECT_EQ(queue.GetQueuedFields(b.GetPtr()), DWORD(MetaDataSyncItem::Authors));
    authors->Undo();
    // Reading the list without a null check relies on undo keeping the records that Do created.
    EXPECT_EQ(a->GetAuthors()->GetList().GetSize(), 0);
    EXPECT_EQ(b->GetAuthors()->GetList().GetSize(), 0);
}

TEST_F(ItemCommandFixture, AnEmptyItemListStillMarksAndSends)
{
    // With no items there is nothing to change, but the command still marks the document as
    // modified and sends one hint, so receivers must cope with an empty item list.
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, CPtrArray(), u"t", TRUE));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(log.hints.size(), 1u);
    EXPECT_TRUE(log.Last().items.empty());
}

// ---- rating ----

struct RatingCase {
    // stored is the number left in the rating record, which is separate from hasRating. Clearing
    // only drops the flag, so in the two clearing rows the number stays at the 2 that the test put
    // there beforehand.
    const char* name;
    int rating;
    BOOL hasRating;
    int stored;
};

TEST_F(ItemCommandFixture, RatingsAreClampedAndZeroOrMinusOneClear)
{
    // Values are clamped to 0 to 5: 7 becomes 5 and -3 becomes 0, both still counting as rated.
    // Exactly 0 and -1 mean clear instead, so -1 is not clamped as -3 is.
    const RatingCase cases[] = {
        {"three", 3, TRUE, 3}, {"seven", 7, TRUE, 5}, {"minus three", -3, TRUE, 0},
        {"zero clears", 0, FALSE, 2}, {"minus one clears", -1, FALSE, 2},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRef item = Item();
        // Starting from 2 with the flag set makes clamping, clearing and undo tell apart, because
        // none of the clamped results is 2.
        item->GetRating()->SetRating(2);
        item->GetRating()->SetHasRating(TRUE);
        Kernel::CPtr<Cmd> rating(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, List({item.GetPtr()}), c.rating, TRUE));
        rating->Do();
        EXPECT_EQ(item->GetRating()->HasRating(), c.hasRating);
        EXPECT_EQ(item->GetRating()->GetValue(), c.stored);
        EXPECT_EQ(log.Last().id, HintItemRating);
        EXPECT_EQ(log.Last().receivers, 24);
        rating->Undo();
        EXPECT_TRUE(item->GetRating()->HasRating());
        EXPECT_EQ(item->GetRating()->GetValue(), 2);
        EXPECT_EQ(log.Last().step, HintStepUndo);
        EXPECT_EQ(queue.GetQueuedFields(item.GetPtr()), DWORD(MetaDataSyncItem::Rating));
    }
}

TEST_F(ItemCommandFixture, RatingFormsAndItemsWithoutARecord)
{
    ItemRef a = Item(), b = Item(), bare(new AlbumItem);
    a->GetRating()->SetRating(4);
    a->GetRating()->SetHasRating(TRUE);
    // The form without a rating value clears. The old number 4 stays in the record under a dropped
    // flag, and undo only has to raise the flag again. An item without a rating record is skipped
    // and gets none.
    Kernel::CPtr<Cmd> clear(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, List({a.GetPtr(), bare.GetPtr()}), TRUE));
    clear->Do();
    EXPECT_FALSE(a->GetRating()->HasRating());
    EXPECT_EQ(a->GetRating()->GetValue(), 4);
    EXPECT_EQ(bare->GetRating(), nullptr);
    clear->Undo();
    EXPECT_TRUE(a->GetRating()->HasRating());

    // Three items but two ratings: the entries go to a and b by position, and the third item is
    // left out.
    Kernel::CPtr<CmdAlbumItemRating> perItem(new CmdAlbumItemRating(
        IDS_ALBUM_ITEM_RATING, TRUE, List({a.GetPtr(), b.GetPtr(), bare.GetPtr()}), Ints({1, 5}), FALSE));
    EXPECT_EQ(perItem->GetItems().GetSize(), 2) << "an item without an entry is left out";
    perItem->Do();
    EXPECT_EQ(a->GetRating()->GetValue(), 1);
    EXPECT_EQ(b->GetRating()->GetValue(), 5);
    // Redo is called without an Undo before it, because only the step named in the hint is of
    // interest here.
    perItem->Redo();
    EXPECT_EQ(log.Last().step, HintStepRedo);
}

// ---- transforms ----

TEST_F(ItemCommandFixture, FourQuarterTurnsGiveBackTheIdentityExactly)
{
    ItemRef item = Item();
    // The comparison below is exact, with no tolerance. A quarter turn computed with cos in double
    // precision would leave about 6e-17 where 0 belongs, so turns need exact matrix entries to
    // come back to the identity.
    for (int turn = 0; turn < 4; ++turn)
        Run(new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, List({item.GetPtr()}), Ints({90}), TRUE));
    EXPECT_TRUE(item->GetDisplayTransform() == O2DLtGeneral());
    // Rotations of the same item do not merge as text edits do: four turns are four separate undo
    // steps.
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 4);
    EXPECT_EQ(log.Last().id, HintItemRotate);
    EXPECT_EQ(log.Last().receivers, 126);
    EXPECT_EQ(log.Last().modes, 0);
    EXPECT_TRUE(log.Last().animate);
}

TEST_F(ItemCommandFixture, RotateHintsCarryTheTransformsFromBeforeEachStep)
{
    ItemRef item = Item();
    const O2DLtGeneral identity;
    // Do sends the transform from before the turn, here the identity, while the item already has
    // the new one. A receiver thus has both ends of the change.
    Run(new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, List({item.GetPtr()}), Ints({90}), TRUE));
    const O2DLtGeneral once = item->GetDisplayTransform();
    EXPECT_FALSE(once == identity);
    ASSERT_EQ(log.Last().transforms.size(), 1u);
    EXPECT_TRUE(log.Last().transforms[0] == identity);

    Run(new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, List({item.GetPtr()}), Ints({90}), TRUE));
    const O2DLtGeneral twice = item->GetDisplayTransform();
    // The rule is "before this step", not "before the command": undo goes from twice to once and
    // its hint carries twice; the redo after it goes back to twice and carries once.
    EXPECT_EQ(Undo(), 0u);
    EXPECT_TRUE(item->GetDisplayTransform() == once) << "each undo restores its own saved transform";
    EXPECT_TRUE(log.Last().transforms[0] == twice);
    EXPECT_EQ(log.Last().step, HintStepUndo);
    EXPECT_EQ(Redo(), 0u);
    EXPECT_TRUE(item->GetDisplayTransform() == twice);
    EXPECT_TRUE(log.Last().transforms[0] == once);
    EXPECT_EQ(log.Last().step, HintStepRedo);
}

TEST_F(ItemCommandFixture, OtherAnglesKeepTheTransformButStillSend)
{
    ItemRef item = Item();
    // 45 degrees is not a quarter turn. The item keeps its transform, but the hint is sent all the
    // same, so a rotate hint does not prove that something turned.
    Run(new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, List({item.GetPtr()}), Ints({45}), TRUE));
    EXPECT_TRUE(item->GetDisplayTransform() == O2DLtGeneral());
    EXPECT_EQ(log.Last().id, HintItemRotate);
}

TEST_F(ItemCommandFixture, LockedItemsAndProjectsAreLeftOutAndVideosTaken)
{
    ItemRef photo = Item(), locked = Item(), project = Item(AlbumItemKind::Photo | AlbumItemKind::Project),
            video = Item(AlbumItemKind::Video);
    // The lock must be taken before the command is made, since the items are chosen in the
    // constructor: GetItems already gives two before Do runs.
    ASSERT_TRUE(locked->AddReadLock());
    // The flags go by input position: 1 mirrors left to right (x scaled by -1) and 0 top to bottom
    // (y scaled by -1). The video is fourth in the list and gets the fourth flag although two
    // items before it are left out. The Project bit excludes an item even when Photo is set too.
    Kernel::CPtr<CmdAlbumItemFlip> flip(new CmdAlbumItemFlip(
        IDS_FLIP_PHOTOS, TRUE, List({photo.GetPtr(), locked.GetPtr(), project.GetPtr(), video.GetPtr()}),
        Ints({1, 1, 1, 0}), TRUE));
    EXPECT_EQ(flip->GetItems().GetSize(), 2);
    flip->Do();
    EXPECT_TRUE(photo->GetDisplayTransform() == O2DLtGeneral(O2DLtScale(-1.0, 1.0)));
    EXPECT_TRUE(video->GetDisplayTransform() == O2DLtGeneral(O2DLtScale(1.0, -1.0)));
    EXPECT_TRUE(locked->GetDisplayTransform() == O2DLtGeneral());
    EXPECT_TRUE(project->GetDisplayTransform() == O2DLtGeneral());
    locked->RemoveReadLock();
}

TEST_F(ItemCommandFixture, ALockedItemRefusesUndoWithTheInUseMessage)
{
    ItemRef item = Item();
    Run(new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, List({item.GetPtr()}), Ints({270}), TRUE));
    const O2DLtGeneral rotated = item->GetDisplayTransform();
    ASSERT_TRUE(item->AddWriteLock());
    // The refusal comes back as a message id and has no side effect: the transform is unchanged
    // and the command stays on the undo stack, so the same undo succeeds once the lock is gone.
    EXPECT_EQ(Undo(), IDS_CMD_ITEMS_IN_USE);
    EXPECT_EQ(LoadResString(IDS_CMD_ITEMS_IN_USE),
              CString(u"Can not undo/redo this operation as some of the photos required are currently in use by another operation"));
    EXPECT_TRUE(item->GetDisplayTransform() == rotated);
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), 1) << "the command stays where it was";
    item->RemoveWriteLock();
    EXPECT_EQ(Undo(), 0u);
    EXPECT_TRUE(item->GetDisplayTransform() == O2DLtGeneral());
    // A read lock is enough to refuse, not only a write lock, and redo is checked in the same way
    // as undo.
    ASSERT_TRUE(item->AddReadLock());
    EXPECT_EQ(Redo(), IDS_CMD_ITEMS_IN_USE);
    item->RemoveReadLock();
}

TEST_F(ItemCommandFixture, TransformEntriesFollowTheInputPositions)
{
    ItemRef locked = Item(), free = Item();
    ASSERT_TRUE(locked->AddReadLock());
    CArray<O2DLtGeneral, O2DLtGeneral> transforms;
    transforms.Add(O2DLtGeneral(O2DLtScale(2.0)));
    transforms.Add(O2DLtGeneral(O2DLtScale(3.0)));
    // The locked item is first in the list and is left out, yet free still takes entry 1 (scale
    // 3), not entry 0 (scale 2). If the entries closed up after the exclusion, items would get
    // each other's transforms.
    Kernel::CPtr<CmdAlbumItemTransform> skipLocked(new CmdAlbumItemTransform(
        IDS_TRANSFORM_PHOTOS, TRUE, List({locked.GetPtr(), free.GetPtr()}), transforms, FALSE, FALSE));
    skipLocked->Do();
    EXPECT_TRUE(free->GetDisplayTransform() == O2DLtGeneral(O2DLtScale(3.0)));
    EXPECT_TRUE(locked->GetDisplayTransform() == O2DLtGeneral());
    EXPECT_EQ(log.Last().id, HintItemTransform);
    EXPECT_FALSE(log.Last().animate);

    // With both trailing flags TRUE the locked item is taken in and gets its own entry, scale 2.
    Kernel::CPtr<CmdAlbumItemTransform> includeLocked(new CmdAlbumItemTransform(
        IDS_TRANSFORM_PHOTOS, TRUE, List({locked.GetPtr(), free.GetPtr()}), transforms, TRUE, TRUE));
    includeLocked->Do();
    EXPECT_TRUE(locked->GetDisplayTransform() == O2DLtGeneral(O2DLtScale(2.0)));
    locked->RemoveReadLock();
    includeLocked->Undo();
    EXPECT_TRUE(locked->GetDisplayTransform() == O2DLtGeneral());
    // This command set free from 3 to 3 again, so undo leaves it at 3, the value it had before
    // this command and not the identity.
    EXPECT_TRUE(free->GetDisplayTransform() == O2DLtGeneral(O2DLtScale(3.0)));

    // Neither item is locked by now, so the missing second angle is the sole reason why one of
    // them is left out.
    Kernel::CPtr<CmdAlbumItemRotate> shortList(
        new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, List({free.GetPtr(), locked.GetPtr()}), Ints({90}), TRUE));
    EXPECT_EQ(shortList->GetItems().GetSize(), 1) << "an item without an angle is left out";
}

// ---- metadata marks and tag sort ----

TEST_F(ItemCommandFixture, ModifiedMetaDataMarksFollowTheMaskBits)
{
    ItemRef item = Item(), other = Item();
    CArray<unsigned long, unsigned long> masks;
    masks.Add(0x21);
    masks.Add(0x80);
    Kernel::CPtr<Cmd> raise(new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE,
                                                             List({item.GetPtr(), other.GetPtr()}), masks, TRUE));
    raise->Do();
    EXPECT_EQ(item->GetModifiedMetaDataFields(), DWORD(MetaDataSyncItem::Copyright | MetaDataSyncItem::Rating));
    EXPECT_EQ(other->GetModifiedMetaDataFields(), 0u);
    Kernel::CPtr<Cmd> lower(new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE,
                                                             List({item.GetPtr(), other.GetPtr()}), masks, FALSE));
    lower->Do();
    // One raise followed by two lowers checks that a mark stops at zero and does not wrap round.
    lower->Do();
    EXPECT_EQ(item->GetModifiedMetaDataFields(), 0u) << "never below zero";

    // One mask for two items: the second item has no entry, so its marks stay untouched.
    CArray<unsigned long, unsigned long> oneMask;
    oneMask.Add(1);
    Kernel::CPtr<Cmd> shortList(new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE,
                                                                 List({item.GetPtr(), other.GetPtr()}), oneMask, TRUE));
    shortList->Do();
    EXPECT_EQ(other->GetModifiedMetaDataFields(), 0u);
}

TEST_F(ItemCommandFixture, TagSortSetsTheOrderAndAlwaysSends)
{
    // The same order comes twice in a row on one document, so the second pass asks for what is
    // already set. Clearing the modified flag and the log in each pass makes the checks speak for
    // that pass alone.
    for (int order : {TagSortDescending, TagSortDescending, TagSortManual}) {
        SCOPED_TRACE(order);
        doc.SetModifiedFlag(FALSE);
        log.hints.clear();
        Kernel::CPtr<Cmd> sort(new CmdAlbumItemTagSort(IDS_TAG_SORT, TRUE, order));
        sort->Do();
        EXPECT_EQ(doc.GetTagSortOrder(), order);
        ASSERT_EQ(log.hints.size(), 1u) << "sent even when the order was already set";
        EXPECT_EQ(log.Last().id, HintTagSort);
        EXPECT_EQ(log.Last().receivers, 126);
        EXPECT_TRUE(doc.IsModified());
    }
}

// ---- keywords written back ----

TEST_F(ItemCommandFixture, TagHintsQueueTheKeywordsOfTheirItems)
{
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    tag->Init(nullptr, u"T", nullptr);
    ItemRef carrier = Item(), other = Item();
    // The items must belong to the document, because the rename command below is given only the
    // tag and the carriers have to be found from it.
    doc.AppendItems(List({carrier.GetPtr(), other.GetPtr()}));
    CPtrArray tags;
    tags.Add(tag.GetPtr());
    Kernel::CPtr<Cmd> attach(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, List({carrier.GetPtr()}), tags, FALSE, FALSE));
    attach->Do();
    EXPECT_EQ(queue.GetQueuedItemCount(), 0) << "write-back off";

    Kernel::CPtr<Cmd> rename(new CmdItemTagName(IDS_ITEM_TAG_NAME, TRUE, tag.GetPtr(), u"T2", TRUE));
    rename->Do();
    EXPECT_EQ(queue.GetQueuedFields(carrier.GetPtr()), DWORD(MetaDataSyncItem::Tags));
    EXPECT_EQ(queue.GetQueuedFields(other.GetPtr()), 0u) << "only the items the tag matches";

    // The queue was not drained, so it still holds the carrier from the rename. A count of one
    // says that detaching brought in no second item.
    Kernel::CPtr<Cmd> detach(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, List({carrier.GetPtr()}), tags, TRUE));
    detach->Do();
    EXPECT_EQ(queue.GetQueuedItemCount(), 1);
}

} // namespace
