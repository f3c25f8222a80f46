// The album document: a new album's contents, the album file round trip, the upgrades of
// older files, damaged files and failed saves.
#include "src/document/LumivaultDoc.h"

#include "outside/common/FFStorage.h"
#include "platform/core/AtomicFile.h"
#include "platform/ole/CompoundFile.h"
#include "src/archive/ArchiveHistory.h"
#include "src/document/Hint.h"
#include "src/document/ThumbnailRebuilds.h"
#include "src/base/NewGuid.h"
#include "platform/imaging/RasterFile.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"
#include "src/items/PosterFrames.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/TagHints.h"
#include "tests/src/document/DamagedAlbum.h"
#include "tests/support/AddedItems.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// A document that counts the hints it receives.
class CountingDoc : public LumivaultDoc {
public:
    // Counts before passing the hint on. A null hint is let through to the base class uncounted.
    void OnHint(UINT code, Hint* hint) override
    {
        if (hint && hint->GetHintId() == HintDocumentCleared)
            ++cleared;
        if (hint && hint->GetHintId() == HintDocumentOpened)
            ++opened;
        LumivaultDoc::OnHint(code, hint);
    }
    int cleared = 0;
    int opened = 0;
};

// The document takes the item over, so the pointer returned is borrowed and good only while the
// album holds the item. Tags are attached before the item joins the album.
AlbumItem* AddItem(LumivaultDoc& doc, int position, const CPtrArray& tags = CPtrArray())
{
    auto* item = new AlbumItem;
    item->SetID(NewGuid());
    item->SetAlbumPosition(position);
    item->AttachTags(tags);
    CPtrArray list;
    list.Add(item);
    doc.AppendItems(list);
    return item;
}

// The reference taken here keeps the tag alive until its parent or the top-level list holds it.
// After the Release that holder alone keeps it, so the returned pointer is borrowed. A tag with a
// parent is linked by Init and needs no further call.
AlbumItemTag* AddTag(LumivaultDoc& doc, AlbumItemTag* parent, const CString& name)
{
    auto* tag = new AlbumItemTag;
    tag->AddRef();
    tag->Init(parent, name, nullptr);
    if (!parent)
        doc.AddTopLevelTag(tag);
    tag->Release();
    return tag;
}

// Searches the top level only, by exact name, and returns a borrowed pointer or null. Tests use it
// after reopening an album, when the tag objects are new ones.
AlbumItemTag* FindTopLevel(LumivaultDoc& doc, const CString& name)
{
    for (int i = 0; i < doc.GetTopLevelTagCount(); ++i)
        if (doc.GetTopLevelTag(i)->GetName() == name)
            return doc.GetTopLevelTag(i);
    return nullptr;
}

// A tag whose parent link a test sets without the parent listing it.
class DanglingTag : public AlbumItemTag {
public:
    // Writes the link alone, without an entry in the parent's list. The test sets it back to null
    // before it lets the tag go.
    void PointAt(AlbumItemTag* parent) { m_parent = parent; }
};

class LumivaultDocTest : public ::testing::Test {
protected:
    TestSupport::TestFolder folder;
    CString Album(const std::string& name = "album.lmv") { return PathOf(folder / name); }
    // Makes doc a new album of one item and saves it there.
    void SaveOneItem(LumivaultDoc& doc, const CString& path)
    {
        doc.OnNewDocument();
        AddItem(doc, 0);
        ASSERT_TRUE(doc.DoSave(path, TRUE));
    }
};

TEST_F(LumivaultDocTest, NewAlbumHasUnassignedFirstAndBroadcastsClearedOnce)
{
    CountingDoc doc;
    // Constructing a document already makes it the current album, before any contents exist.
    EXPECT_EQ(g_pAlbumDoc, &doc);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.cleared, 1);
    ASSERT_GE(doc.GetTopLevelTagCount(), 1);
    EXPECT_TRUE(doc.GetTopLevelTag(0)->IsUnassigned());
    EXPECT_EQ(doc.GetTopLevelTag(0)->GetName(), CString(u"Unassigned"));
    EXPECT_NE(doc.GetDiary(), nullptr);
    EXPECT_NE(doc.GetEvents(), nullptr);
    EXPECT_NE(doc.GetArchiveHistory(), nullptr);
    EXPECT_NE(doc.GetWatchedFolders(), nullptr);
    EXPECT_NE(doc.GetTagIconCache(), nullptr);
    EXPECT_NE(doc.GetCompressedBitmapCache(), nullptr);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

// Every release of the contents drops the application's pending panorama request.
TEST_F(LumivaultDocTest, ReleasingTheContentsCancelsThePanoramaRequest)
{
    int cancelled = 0;
    {
        LumivaultDoc doc;
        doc.SetPanoramaRequestCancel([&cancelled] { ++cancelled; });
        // Registering the callback does not call it. From here the count rises by one per release:
        // new album 1, close 2, new album 3 and the destructor 4.
        EXPECT_EQ(cancelled, 0);
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(cancelled, 1);
        doc.OnCloseDocument();
        EXPECT_EQ(cancelled, 2);
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(cancelled, 3);
    }
    // Read after the block, since the last call comes from the document's destructor.
    EXPECT_EQ(cancelled, 4);
}

TEST_F(LumivaultDocTest, ItemListOperations)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    AlbumItem* a = AddItem(doc, 0);
    AlbumItem* b = AddItem(doc, 1);
    EXPECT_EQ(doc.FindItemByGuid(b->GetID()), b);
    // The request names b, a and b again. Two items come back, in the order the album holds them
    // and not in the order asked.
    CArray<GUID> guids;
    guids.Add(b->GetID());
    guids.Add(a->GetID());
    guids.Add(b->GetID());
    CPtrArray found;
    doc.FindItemsByGuid(guids, found);
    ASSERT_EQ(found.GetSize(), 2);
    EXPECT_EQ(found[0], a); // album order, repeats make no difference
    EXPECT_EQ(found[1], b);
    // The item count is itself the first index past the end, so it is refused like -1.
    EXPECT_FALSE(doc.RemoveItemAt(doc.GetItemCount()));
    EXPECT_FALSE(doc.RemoveItemAt(-1));
    EXPECT_EQ(doc.GetItemCount(), 2);
    EXPECT_TRUE(doc.RemoveItem(a));
    // The item has left the album, so a second removal finds nothing and changes no count. The
    // pointer serves only for comparison here.
    EXPECT_FALSE(doc.RemoveItem(a));
    EXPECT_EQ(doc.GetItemCount(), 1);
}

TEST_F(LumivaultDocTest, TopLevelTagsKeepNameOrderAndFindTagIndexReportsMisses)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    // The tags a new album brings along are removed down to Unassigned, so that the indexes
    // checked below depend on the test's own tags alone.
    doc.SetTagSortOrder(2);
    while (doc.GetTopLevelTagCount() > 1)
        doc.RemoveTopLevelTag(doc.GetTopLevelTag(1));
    // Order 0 sorts names upwards and order 1 downwards. In both, Unassigned keeps index 0 and
    // sorting starts at 1, so Animals, Beach, Zoo turns into Zoo, Beach, Animals with Beach at 2
    // each time.
    doc.SetTagSortOrder(0);
    AddTag(doc, nullptr, u"Zoo");
    AddTag(doc, nullptr, u"Animals");
    AlbumItemTag* beach = AddTag(doc, nullptr, u"Beach");
    ASSERT_EQ(doc.GetTopLevelTagCount(), 4);
    EXPECT_EQ(doc.GetTopLevelTag(1)->GetName(), CString(u"Animals"));
    EXPECT_EQ(doc.GetTopLevelTag(2), beach);
    EXPECT_EQ(doc.GetTopLevelTag(3)->GetName(), CString(u"Zoo"));

    doc.SetTagSortOrder(1);
    EXPECT_TRUE(doc.GetTopLevelTag(0)->IsUnassigned());
    EXPECT_EQ(doc.GetTopLevelTag(1)->GetName(), CString(u"Zoo"));
    EXPECT_EQ(doc.GetTopLevelTag(3)->GetName(), CString(u"Animals"));

    // Begins at a value no answer uses, so the check shows that the call wrote it.
    int index = 7;
    EXPECT_TRUE(doc.FindTagIndex(beach, index));
    EXPECT_EQ(index, 2);
    AlbumItemTag* child = AddTag(doc, beach, u"Sand");
    EXPECT_TRUE(doc.FindTagIndex(child, index));
    // The index of a child counts within its parent, so the only child of Beach is at 0 whatever
    // place Beach has.
    EXPECT_EQ(index, 0);

    // A tag without a parent that the top-level list does not hold either is the one real miss:
    // the call returns FALSE and also sets the index to -1.
    auto* stray = new AlbumItemTag;
    stray->AddRef();
    stray->Init(nullptr, u"Stray", nullptr);
    EXPECT_FALSE(doc.FindTagIndex(stray, index));
    EXPECT_EQ(index, -1);
    stray->Release();

    // A child its parent does not list is still found as a child, at -1.
    auto* dangling = new DanglingTag;
    dangling->AddRef();
    dangling->Init(nullptr, u"Dangling", nullptr);
    dangling->PointAt(beach);
    index = 7;
    EXPECT_TRUE(doc.FindTagIndex(dangling, index));
    EXPECT_EQ(index, -1);
    // The link is cleared before the last Release, so the tag does not end while naming a parent
    // that never listed it.
    dangling->PointAt(nullptr);
    dangling->Release();
}

// Records what the document would send to the metadata writer. `items` and `fields` run in
// parallel: entry i of one belongs to entry i of the other.
class RecordingQueue : public MetaDataQueue {
public:
    void Queue(const CPtrArray& items, const CDWordArray& fields) override
    {
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            queued.push_back({items[i], fields[i]});
    }
    void UpdateItems(const CPtrArray& items) override { refreshed += static_cast<int>(items.GetSize()); }
    std::vector<std::pair<void*, DWORD>> queued;
    int refreshed = 0;
};

// Two conditions must meet before metadata is queued: the hint asks for write-back, and it comes
// under the broadcast code. Each is tried alone first and must queue nothing.
TEST_F(LumivaultDocTest, HintsQueueMetadataWriteBackOnlyWhenAsked)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    RecordingQueue queue;
    doc.SetMetaDataQueue(&queue);
    AlbumItemTag* renamed = AddTag(doc, nullptr, u"Renamed");
    CPtrArray tags;
    tags.Add(renamed);
    AlbumItem* a = AddItem(doc, 0, tags);
    AddItem(doc, 1);
    AlbumItem* c = AddItem(doc, 2, tags);
    CPtrArray items;
    items.Add(a);

    AlbumItemHint title(HintItemTitle);
    title.SetItems(items);
    doc.BroadcastHint(HintBroadcastCode, &title);
    EXPECT_TRUE(queue.queued.empty());
    title.SetWriteBack(TRUE);
    doc.BroadcastHint(0, &title); // another code is ignored
    EXPECT_TRUE(queue.queued.empty());
    doc.BroadcastHint(HintBroadcastCode, &title);
    ASSERT_EQ(queue.queued.size(), 1u);
    // A title hint queues field bit 4 for the items it names.
    EXPECT_EQ(queue.queued[0].second, 4u);

    queue.queued.clear();
    // This hint names a tag and no items, so the document itself finds the items carrying it.
    // Items a and c have the tag and are queued in album order with bit 64; the item between them
    // is left out.
    ItemTagHint name(HintTagName);
    name.SetTags(tags);
    name.SetWriteBack(TRUE);
    doc.BroadcastHint(HintBroadcastCode, &name);
    ASSERT_EQ(queue.queued.size(), 2u);
    EXPECT_EQ(queue.queued[0], (std::pair<void*, DWORD>(a, 64)));
    EXPECT_EQ(queue.queued[1], (std::pair<void*, DWORD>(c, 64)));

    // A lock hint refreshes its items through UpdateItems, although write-back was not asked for.
    AlbumItemHint lock(HintItemLock);
    lock.SetItems(items);
    doc.BroadcastHint(HintBroadcastCode, &lock);
    EXPECT_EQ(queue.refreshed, 1);
}

TEST_F(LumivaultDocTest, SplitByDateRangeTakesTheRunInsideEitherWayRound)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    CPtrArray items;
    for (int day = 1; day <= 5; ++day) {
        AlbumItem* item = AddItem(doc, day);
        item->CreateStatus()->SetLocalDate(AlbumItemDateTaken, COleDateTime(2024, 3, day, 12, 0, 0));
        // Inserting at the front makes the list run from day 5 down to day 1, against the album's
        // order. The results are still expected from the earliest day on.
        items.InsertAt(0, item);
    }
    // The items are dated at noon and the bounds at midnight. Day 2 and day 3 fall inside; day 4
    // at 12:00 lies after the upper bound, 4 March 0:00, and goes outside with days 1 and 5.
    const COleDateTime from(2024, 3, 2, 0, 0, 0), to(2024, 3, 4, 0, 0, 0);
    for (const bool swapped : {false, true}) {
        CPtrArray list, inRange, outside;
        // Each round gets its own copy of the list, so whatever the call does to its order cannot
        // affect the next round.
        list.Copy(items);
        doc.SplitItemsByDateRange(TRUE, swapped ? to : from, swapped ? from : to, list, inRange, outside);
        ASSERT_EQ(inRange.GetSize(), 2);
        EXPECT_EQ(inRange[0], doc.GetItemAt(1));
        EXPECT_EQ(inRange[1], doc.GetItemAt(2));
        ASSERT_EQ(outside.GetSize(), 3);
        EXPECT_EQ(outside[0], doc.GetItemAt(0));
        EXPECT_EQ(outside[2], doc.GetItemAt(4));
    }
    CPtrArray list, inRange, outside;
    list.Copy(items);
    // An entry put in beforehand must survive, which shows that results are added to the arrays
    // and not written over them. The range holds no item, so inRange stays at 1 and all 5 go
    // outside.
    inRange.Add(nullptr);
    doc.SplitItemsByDateRange(TRUE, COleDateTime(2020, 1, 1, 0, 0, 0), COleDateTime(2020, 2, 1, 0, 0, 0), list,
                              inRange, outside);
    EXPECT_EQ(inRange.GetSize(), 1);
    EXPECT_EQ(outside.GetSize(), 5);
}

TEST_F(LumivaultDocTest, InsertTopLevelTagKeepsPlainTagsBeforeSmartOnes)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    // Order 2 does not sort by name, so the place a tag is given is the place it keeps, subject to
    // the rule about smart tags.
    doc.SetTagSortOrder(2);
    const int count = doc.GetTopLevelTagCount();
    auto* tag = new AlbumItemTag;
    // The test's own reference keeps the tag alive while it is taken out of the list and put in
    // again.
    tag->AddRef();
    tag->Init(nullptr, u"Late", nullptr);
    doc.InsertTopLevelTag(tag, count + 1); // beyond the end: nothing
    EXPECT_EQ(doc.GetTopLevelTagCount(), count);
    doc.InsertTopLevelTag(tag, -1);
    EXPECT_EQ(doc.GetTopLevelTagCount(), count);
    // A new album ends with six smart tags, so the first of them is six from the end. The
    // assertion on the next line guards that assumption.
    const int firstSmart = count - 6;
    ASSERT_TRUE(doc.GetTopLevelTag(firstSmart)->IsSmart());
    doc.InsertTopLevelTag(tag, 1);
    ASSERT_EQ(doc.GetTopLevelTagCount(), count + 1);
    EXPECT_EQ(doc.GetTopLevelTag(1), tag);
    doc.RemoveTopLevelTag(tag);
    // Asked for a place among the smart tags, a plain tag stops just before them.
    doc.InsertTopLevelTag(tag, count);
    EXPECT_EQ(doc.GetTopLevelTag(firstSmart), tag);
    doc.RemoveTopLevelTag(tag);
    EXPECT_EQ(doc.GetTopLevelTagCount(), count);
    tag->Release();
    // A smart tag asked for index 0 goes to the first smart tag's place.
    AlbumItemTag* smart = doc.GetTopLevelTag(count - 1);
    // Removing the tag gives up the list's reference, so one is held until the tag is back in.
    smart->AddRef();
    doc.RemoveTopLevelTag(smart);
    doc.InsertTopLevelTag(smart, 0);
    EXPECT_EQ(doc.GetTopLevelTag(firstSmart), smart);
    smart->Release();
}

// An opened album numbers its items by the positions stored, ties in album order, whether
// they already run from 0, start so and then stray, or are out of order.
TEST_F(LumivaultDocTest, OpenedAlbumNumbersItemsByStoredPosition)
{
    // Each row gives the stored positions and the numbers expected on opening. For 7, 3, 3, 0 the
    // 0 stays first, the two 3s become 1 and 2 in album order, and 7 becomes 3, giving 3, 1, 2, 0.
    // The items keep their places in the list; only their numbers change.
    const struct {
        std::vector<int> stored;
        std::vector<int> opened;
    } cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
        {{0, 1, 5, 2}, {0, 1, 3, 2}},
        {{0, 1, 2, 2}, {0, 1, 2, 3}},
        {{7, 3, 3, 0}, {3, 1, 2, 0}},
        {{1, 1, 0}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        const CString path = Album();
        {
            LumivaultDoc doc;
            doc.OnNewDocument();
            for (int position : c.stored)
                AddItem(doc, position);
            // Set once more after all items are in, so that the file holds exactly the row's
            // numbers, whatever adding the items did to them.
            for (int i = 0; i < doc.GetItemCount(); ++i)
                doc.GetItemAt(i)->SetAlbumPosition(c.stored[static_cast<std::size_t>(i)]);
            ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
        }
        LumivaultDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
        std::vector<int> opened;
        for (int i = 0; i < doc.GetItemCount(); ++i)
            opened.push_back(doc.GetItemAt(i)->GetAlbumPosition());
        EXPECT_EQ(opened, c.opened) << ::testing::PrintToString(c.stored);
        // Numbers now run from 0 without gaps, so the next free one equals the number of items.
        EXPECT_EQ(doc.PeekNextItemId(), static_cast<int>(c.stored.size()));
    }
}

TEST_F(LumivaultDocTest, AlbumRoundTripsItemsAndTagTreeAndRenumbers)
{
    const CString path = Album();
    GUID ids[3];
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        AlbumItemTag* people = AddTag(doc, nullptr, u"Kinfolk");
        AddTag(doc, people, u"Anna");
        CPtrArray tags;
        tags.Add(people);
        // The positions leave gaps on purpose. They come back as 0, 1 and 2, and the next id is 3.
        ids[0] = AddItem(doc, 4, tags)->GetID();
        ids[1] = AddItem(doc, 9)->GetID();
        ids[2] = AddItem(doc, 12)->GetID();
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
        EXPECT_EQ(doc.GetPathName(), path);
    }
    EXPECT_TRUE(IsAlbumFile(path));
    // The first document is gone by now, so everything checked below must come from the file.
    CountingDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    EXPECT_EQ(doc.opened, 1);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.GetItemAt(i)->GetID(), ids[i]);
        EXPECT_EQ(doc.GetItemAt(i)->GetAlbumPosition(), i);
    }
    EXPECT_EQ(doc.PeekNextItemId(), 3);
    AlbumItemTag* people = FindTopLevel(doc, u"Kinfolk");
    ASSERT_NE(people, nullptr);
    ASSERT_EQ(people->GetChildCount(), 1);
    AlbumItemTag* anna = people->GetChild(0);
    EXPECT_EQ(anna->GetName(), CString(u"Anna"));
    EXPECT_EQ(anna->GetParent(), people);
    // The item points at the same tag objects the tree holds.
    EXPECT_GE(doc.GetItemAt(0)->FindTag(people), 0);
    EXPECT_TRUE(doc.GetTopLevelTag(0)->IsUnassigned());
}

// `upgraded` says whether opening a file of this schema leaves the album marked as modified, as
// happens when loading had to change something.
struct SchemaCase {
    UINT schema;
    bool upgraded;
};

class LumivaultDocSchemaTest : public LumivaultDocTest, public ::testing::WithParamInterface<SchemaCase> {};

// The same album is written in each schema and reopened. The tag tree must survive in all of them,
// while the loose tag and the modified mark depend on the schema.
TEST_P(LumivaultDocSchemaTest, OlderFilesLoadWithTheirUpgrades)
{
    const SchemaCase c = GetParam();
    const CString path = Album();
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        AlbumItemTag* place = AddTag(doc, nullptr, u"Placenames");
        AddTag(doc, AddTag(doc, place, u"City"), u"Street");
        auto* loose = new AlbumItemTag;
        loose->AddRef();
        loose->Init(nullptr, u"Loose", nullptr);
        CPtrArray tags;
        tags.Add(place);
        AlbumItem* item = AddItem(doc, 0, tags);
        CPtrArray extra;
        extra.Add(loose);
        // A tag outside the tree: it travels inside the item's record only.
        item->AttachTags(extra);
        loose->Release();
        // Set just before the save: the album is built the same way each time, and only its
        // written form is that of the older schema.
        doc.SetStoreSchemaOverride(c.schema);
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
        doc.RemoveItemAt(0);
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    EXPECT_EQ(doc.IsModified() ? true : false, c.upgraded);
    ASSERT_EQ(doc.GetItemCount(), 1);
    AlbumItem* item = doc.GetItemAt(0);
    AlbumItemTag* place = FindTopLevel(doc, u"Placenames");
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetChildCount(), 1);
    EXPECT_EQ(place->GetChild(0)->GetChildCount(), 1);
    EXPECT_GE(item->FindTag(place), 0);
    // Before schema 10 the tag that is not in the tree is dropped.
    bool hasLoose = false;
    for (int i = 0; i < item->GetTagCount(); ++i)
        hasLoose = hasLoose || item->GetTagAt(i)->GetName() == CString(u"Loose");
    EXPECT_EQ(hasLoose, c.schema >= 10);
    // Bit 64 marks the item's tags as changed, the same bit a renamed tag queues. It goes with the
    // dropped tag: files before schema 10 lose the tag and get the bit, schema 10 does neither.
    EXPECT_EQ((item->GetModifiedMetaDataFields() & 64) != 0, c.schema < 10);
    EXPECT_NE(doc.GetArchiveHistory(), nullptr);
    EXPECT_TRUE(doc.GetTopLevelTag(0)->IsUnassigned());
}

// 9 and 10 lie on either side of the last change: 9 still drops the loose tag and marks the album,
// 10 loads as it stands.
INSTANTIATE_TEST_SUITE_P(Schemas, LumivaultDocSchemaTest,
                         ::testing::Values(SchemaCase{1, true}, SchemaCase{3, true}, SchemaCase{7, true},
                                           SchemaCase{8, true}, SchemaCase{9, true}, SchemaCase{10, false}));

// An item that carries a child tag writes that tag (and through it the tree above it) before the
// top-level list does.
TEST_F(LumivaultDocTest, Schema7ItemWithChildTagGainsItsAncestors)
{
    const CString path = Album();
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        AlbumItemTag* place = AddTag(doc, nullptr, u"Placenames");
        AlbumItemTag* street = AddTag(doc, AddTag(doc, place, u"City"), u"Street");
        CPtrArray tags;
        tags.Add(street);
        AddItem(doc, 0, tags);
        doc.SetStoreSchemaOverride(7);
        ASSERT_TRUE(doc.DoSave(path, TRUE));
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    EXPECT_TRUE(doc.IsModified());
    AlbumItemTag* place = FindTopLevel(doc, u"Placenames");
    ASSERT_NE(place, nullptr);
    AlbumItem* item = doc.GetItemAt(0);
    EXPECT_GE(item->FindTag(place), 0);
    EXPECT_GE(item->FindTag(place->GetChild(0)), 0);
    // The file gave the item Street alone. Loading schema 7 adds the tags above it, City and
    // Placenames, which makes three and sets the tag bit.
    EXPECT_EQ(item->GetTagCount(), 3);
    EXPECT_TRUE(item->GetModifiedMetaDataFields() & 64);
}

TEST_F(LumivaultDocTest, AnItemsChildTagReopensInItsTree)
{
    const CString path = Album();
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        AlbumItemTag* street = AddTag(doc, AddTag(doc, AddTag(doc, nullptr, u"Placenames"), u"City"), u"Street");
        CPtrArray tags;
        tags.Add(street);
        AddItem(doc, 0, tags);
        ASSERT_TRUE(doc.DoSave(path, TRUE));
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    AlbumItemTag* place = FindTopLevel(doc, u"Placenames");
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetChildCount(), 1);
    AlbumItemTag* city = place->GetChild(0);
    ASSERT_EQ(city->GetChildCount(), 1);
    AlbumItemTag* street = city->GetChild(0);
    EXPECT_EQ(street->GetName(), u"Street");
    EXPECT_EQ(street->GetParent(), city);
    EXPECT_GE(doc.GetItemAt(0)->FindTag(street), 0);
    // No older schema is involved here, so nothing is upgraded and opening leaves the album
    // unmodified.
    EXPECT_FALSE(doc.IsModified());
}

// Three ways of not being an album: no file, a compound file without the content stream, and a
// file of another format. The second shows that the container alone is not enough.
TEST_F(LumivaultDocTest, IsAlbumFileNeedsTheContentStream)
{
    EXPECT_FALSE(IsAlbumFile(Album("missing.lmv")));
    const CString empty = Album("empty.lmv");
    {
        OCFFStorage storage(empty, OCFFStorage::modeCreate);
        ASSERT_TRUE(storage.IsOpen());
        storage.Commit(1);
    }
    EXPECT_FALSE(IsAlbumFile(empty));
    const std::filesystem::path text = folder.Write("text.lmv", "just some text\n");
    EXPECT_FALSE(IsAlbumFile(PathOf(text)));
    CountingDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(PathOf(text)));
}

TEST_F(LumivaultDocTest, DamagedAlbumEndsInNewUntitledAlbum)
{
    const CString good = Album("good.lmv");
    const CString bad = Album("bad.lmv");
    WriteDamagedAlbum(bad);
    CountingDoc doc;
    doc.OnNewDocument();
    AddItem(doc, 0);
    ASSERT_TRUE(doc.DoSave(good, TRUE));
    // Taken before the failed open, to show afterwards that the good album was not written again.
    const auto before = std::filesystem::file_size(std::filesystem::path(good.ToUtf8()));
    EXPECT_FALSE(doc.OnOpenDocument(bad));
    EXPECT_FALSE(doc.GetLastError().IsEmpty());
    // The failed load has already replaced the old contents, so the document must let go of the
    // old path too. Otherwise the next save would write an empty album over good.lmv.
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_EQ(doc.GetItemCount(), 0);
    ASSERT_GE(doc.GetTopLevelTagCount(), 1);
    EXPECT_TRUE(doc.GetTopLevelTag(0)->IsUnassigned());
    // No save without a name: the album that was open is not overwritten.
    doc.SetModifiedFlag(TRUE);
    // The user answers Yes, but no name prompt is installed, so there is no path to save to and
    // SaveModified must fail.
    SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return IDYES; });
    EXPECT_FALSE(doc.SaveModified());
    SetMessageBoxAnswer(nullptr);
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(good.ToUtf8())), before);
    EXPECT_TRUE(IsAlbumFile(good));
}

// Closing a changed album: with a file it is saved unasked; untitled, the user is asked first.
TEST_F(LumivaultDocTest, SaveModifiedAsksOnlyForAChangedUntitledAlbum)
{
    struct Case {
        const char* name;
        BOOL titled;
        BOOL modified;
        int answer;      // 0: no question expected
        BOOL nameGiven;  // the save dialog's answer
        BOOL result;
        BOOL saved;
    };
    const Case cases[] = {
        {"unmodified", FALSE, FALSE, 0, TRUE, TRUE, FALSE},
        {"titled", TRUE, TRUE, 0, TRUE, TRUE, TRUE},
        {"untitled, cancel", FALSE, TRUE, IDCANCEL, TRUE, FALSE, FALSE},
        {"untitled, no", FALSE, TRUE, IDNO, TRUE, TRUE, FALSE},
        {"untitled, yes", FALSE, TRUE, IDYES, TRUE, TRUE, TRUE},
        {"untitled, yes, dialog cancelled", FALSE, TRUE, IDYES, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Album(std::string(c.name) + ".lmv");
        LumivaultDoc doc;
        doc.OnNewDocument();
        if (c.titled) {
            ASSERT_TRUE(doc.DoSave(path, TRUE));
        }
        // The file from the first save is removed, so one found at the end can only come from
        // SaveModified.
        std::filesystem::remove(std::filesystem::path(path.ToUtf8()));
        doc.SetModifiedFlag(c.modified);
        int prompts = 0;
        // Stands in for the save dialog. It always fills in the path; the return value alone tells
        // whether the user confirmed.
        doc.SetSaveNamePrompt([&](CString& name) {
            ++prompts;
            name = path;
            return c.nameGiven;
        });
        std::vector<std::pair<CString, UINT>> questions;
        SetMessageBoxAnswer([&](const CString& text, const CString&, UINT type) {
            questions.emplace_back(text, type);
            // A question that was not expected is answered with Cancel, so it cannot lead to a
            // save, and the check on the list below reports it.
            return c.answer ? c.answer : IDCANCEL;
        });
        EXPECT_EQ(doc.SaveModified(), c.result);
        SetMessageBoxAnswer(nullptr);
        if (c.answer) {
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_EQ(questions[0].first, CString(u"Save changes to My Album?"));
            // The low four bits of a message box type select its buttons; the icon and other flags
            // above them are masked out.
            EXPECT_EQ(questions[0].second & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
        } else {
            EXPECT_TRUE(questions.empty());
        }
        EXPECT_EQ(prompts, c.answer == IDYES ? 1 : 0);
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(path.ToUtf8())), c.saved == TRUE);
        // Answering No lets the close go on but saves nothing, so the modified mark stays. Only a
        // completed save clears it.
        EXPECT_EQ(doc.IsModified(), c.modified && !c.saved);
    }
}

TEST_F(LumivaultDocTest, FailedSaveKeepsThePreviousAlbum)
{
    const std::filesystem::path sub = folder / "locked";
    std::filesystem::create_directory(sub);
    const CString path = PathOf(sub / "album.lmv");
    LumivaultDoc doc;
    doc.OnNewDocument();
    AddItem(doc, 0);
    ASSERT_TRUE(doc.DoSave(path, TRUE));
    AddItem(doc, 1);
    doc.SetModifiedFlag(TRUE);
    // Without write permission on the folder no new file can be made in it, and the save has to
    // create one beside the album before replacing it.
    chmod(sub.c_str(), 0500);
    const bool refused = !doc.DoSave(path, TRUE);
    // Permissions return straight after the attempt, so that the album can be read and the folder
    // removed even if a check fails.
    chmod(sub.c_str(), 0700);
    // The superuser is not bound by permission bits and the save succeeds there, so a refusal is
    // demanded only of other users. The count at the end covers both outcomes: 1 item if refused,
    // 2 if saved.
    if (geteuid() != 0) {
        EXPECT_TRUE(refused);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_FALSE(doc.GetLastError().IsEmpty());
    }
    LumivaultDoc other;
    ASSERT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(other.GetItemCount(), refused ? 1 : 2);
}

TEST_F(LumivaultDocTest, SaveAsUnderANewNameCarriesTheCacheOver)
{
    const CString first = Album("x.lmv");
    const CString second = Album("y.lmv");
    LumivaultDoc doc;
    doc.OnNewDocument();
    ASSERT_TRUE(doc.DoSave(first, TRUE));
    ASSERT_TRUE(doc.DoSave(Album("x.old"), TRUE));
    ASSERT_TRUE(doc.DoSave(second, TRUE));
    // The cache lies in a LumivaultCache folder beside the album and takes the album's name with
    // the extension replaced, so y.lmv has y.cache. The cache under the first name stays, as that
    // album still needs it.
    EXPECT_EQ(LumivaultDoc::GetAlbumCachePath(second), PathOf(folder / "LumivaultCache" / "y.cache"));
    EXPECT_TRUE(std::filesystem::exists(folder / "LumivaultCache" / "y.cache"));
    EXPECT_TRUE(std::filesystem::exists(folder / "LumivaultCache" / "x.cache"));
}

TEST_F(LumivaultDocTest, ThousandItemsRoundTrip)
{
    const CString path = Album();
    std::vector<GUID> ids;
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        AlbumItemTag* root = AddTag(doc, nullptr, u"Root");
        AlbumItemTag* other = AddTag(doc, nullptr, u"Other");
        // Ten branches under Root, each with a child of its own, so both the width and the depth
        // of the tree are tested.
        for (int i = 0; i < 10; ++i)
            AddTag(doc, AddTag(doc, root, CString::FromUtf8("Leaf " + std::to_string(i))), u"Below");
        for (int i = 0; i < 1000; ++i) {
            CPtrArray tags;
            tags.Add(root);
            // Items at odd positions carry both tags and the others Root alone, so a mix-up
            // between records shows in the tag count.
            if (i % 2)
                tags.Add(other);
            ids.push_back(AddItem(doc, i, tags)->GetID());
        }
        ASSERT_TRUE(doc.DoSave(path, TRUE));
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.GetItemCount(), 1000);
    AlbumItemTag* root = FindTopLevel(doc, u"Root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetChildCount(), 10);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(root->GetChild(i)->GetChildCount(), 1);
    for (int i = 0; i < 1000; ++i) {
        AlbumItem* item = doc.GetItemAt(i);
        ASSERT_EQ(item->GetID(), ids[static_cast<size_t>(i)]);
        ASSERT_EQ(item->GetTagCount(), i % 2 ? 2 : 1);
        ASSERT_GE(item->FindTag(root), 0);
    }
    CPtrArray items, tags;
    ASSERT_TRUE(ReadAlbumItemsAndTags(path, items, tags));
    EXPECT_EQ(items.GetSize(), 1000);
    EXPECT_GE(tags.GetSize(), 2);
    // The lists come without a document to own their contents, so the caller releases every item
    // and tag.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        static_cast<AlbumItem*>(items[i])->Release();
    for (INT_PTR i = 0; i < tags.GetSize(); ++i)
        static_cast<AlbumItemTag*>(tags[i])->Release();
}

// An album looked into for an import gives its items held by the caller alone and pointing at no
// import session, whether the album lists the session they came from or (damaged) leaves it out.
TEST_F(LumivaultDocTest, AlbumLookedIntoGivesItsItemsWithoutTheirImportSession)
{
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "the session listed" : "the session left out of the list");
        const CString path = Album();
        {
            LumivaultDoc doc;
            doc.OnNewDocument();
            AlbumItem* item = AddItem(doc, 0);
            auto* session = new ImportSession;
            session->AddRef();
            // The link is made in both directions, session to item and item to session, as the
            // file has to record it.
            session->AddItem(item);
            item->SetImportSession(session);
            if (listed)
                doc.AddImportSession(session);
            ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
            // The document does not know this session and would not undo the link. The item leaves
            // it here, before the Release below gives up the test's own reference to it.
            if (!listed)
                item->LeaveImportSession();
            session->Release();
        }
        CPtrArray items, tags;
        ASSERT_TRUE(ReadAlbumItemsAndTags(path, items, tags));
        ASSERT_EQ(items.GetSize(), 1);
        auto* item = static_cast<AlbumItem*>(items[0]);
        EXPECT_EQ(item->GetImportSession(), nullptr);
        // One reference, the caller's: nothing left over from reading holds the item any longer,
        // and the Release that follows ends it.
        EXPECT_EQ(item->GetRefCount(), 1);
        item->Release();
        for (void* tag : tags)
            static_cast<AlbumItemTag*>(tag)->Release();
    }
}

const unsigned char PreviewPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00,
    0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0x08, 0x0c, 0x01,
    0x45, 0xcc, 0x07, 0xf9, 0xca, 0x27, 0x19, 0xcf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

TEST_F(LumivaultDocTest, AlbumOfOneItemTakesThePreviewPicture)
{
    // Static, so that the registered table does not point at data that ends with the test
    // function.
    static const ResourceData data[] = {{u"PNG", LumivaultDoc::PreviewResourceId, PreviewPng, sizeof(PreviewPng)}};
    static const ResourceTable table = {0, nullptr, 1, data, 0, nullptr, 0, 0};
    const HINSTANCE previous = GetLocResourceHandle();
    SetLocResourceHandle(RegisterResourceTable(&table));
    const CString path = Album();
    {
        LumivaultDoc doc;
        doc.OnNewDocument();
        AddItem(doc, 0);
        ASSERT_TRUE(doc.DoSave(path, TRUE));
        // Saving a one-item album chose the preview from the resources, found by the document's
        // own resource id. It is kept apart from the summary information, whose thumbnail stays
        // empty.
        EXPECT_EQ(doc.GetPreviewKind(), LumivaultDoc::PreviewResource);
        ASSERT_NE(doc.GetPreview(), nullptr);
        EXPECT_FALSE(doc.GetPreview()->GetBitmap().empty());
        EXPECT_EQ(doc.GetSummaryInfo()->GetThumbNail(), nullptr);
    }
    // The old handle is back before the album is reopened, so the picture found there was read
    // from the file and not from the resource table.
    SetLocResourceHandle(previous);
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_NE(doc.GetPreview(), nullptr);
    const OCFFPicture& png = doc.GetPreview()->GetBitmap();
    ASSERT_GE(png.size(), 8u);
    // The second byte of a PNG signature is the letter P.
    EXPECT_EQ(png[1], 'P');
}

TEST_F(LumivaultDocTest, ContentStreamIsSeenByOtherCompoundFileReaders)
{
    if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-olefile is not installed";
    const CString path = Album();
    LumivaultDoc doc;
    doc.OnNewDocument();
    AddItem(doc, 0);
    ASSERT_TRUE(doc.DoSave(path, TRUE));
    // The stream name is written out here instead of taken from ContentStreamName, so a change to
    // that constant shows as a failure. The script ends with status 0 only if the stream exists.
    const std::string command = "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                                "sys.exit(0 if o.exists('Orvel Lumivault Contents') else 1)\" '" +
                                path.ToUtf8() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// A child process saves a large album over a small one again and again and is killed at different
// moments. Whatever the moment, the file must open as either the complete old album or the
// complete new one.
TEST_F(LumivaultDocTest, SaveKilledHalfwayLeavesAReadableAlbum)
{
    const CString path = Album();
    {
        LumivaultDoc doc;
        SaveOneItem(doc, path);
    }
    for (int round = 0; round < 3; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never returns from this block: it reports that its items are ready and then
        // saves until it is killed, so no test code after the block runs twice.
        if (child == 0) {
            close(ready[0]);
            LumivaultDoc doc;
            doc.OnNewDocument();
            for (int i = 0; i < 20000; ++i)
                AddItem(doc, i);
            const char go = 1;
            (void)!write(ready[1], &go, 1);
            for (;;)
                doc.OnSaveDocument(path);
        }
        // The parent gives up its writing end. If the child died early, the read below would then
        // see the end of the pipe instead of waiting for ever.
        close(ready[1]);
        char go = 0;
        (void)!read(ready[0], &go, 1);
        close(ready[0]);
        // The delays are 20, 90 and 160 milliseconds, so the kill falls at a different point of
        // the saving in each round.
        usleep(static_cast<useconds_t>(20000 + round * 70000));
        kill(child, SIGKILL);
        // Waiting makes sure that the child has ended before its album is opened.
        waitpid(child, nullptr, 0);
        LumivaultDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
        // 1 is the album saved first, 20000 the child's. Once a round has completed a save, later
        // rounds start from the large album, and any number between would mean a half-written
        // file.
        EXPECT_TRUE(doc.GetItemCount() == 1 || doc.GetItemCount() == 20000) << doc.GetItemCount();
    }
}

TEST_F(LumivaultDocTest, AnAlbumWrittenWithZstdLevel11Opens)
{
    const auto fixture = TestSupport::SourceDir() / "tests/data/album-of-three-items-zstd-level-11.lmv";
    const auto copy = folder / "old.lmv";
    // A copy is opened, so whatever opening an album creates or changes stays in the test's folder
    // and the stored sample remains as it is.
    std::filesystem::copy_file(fixture, copy);
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(PathOf(copy))) << doc.GetLastError().ToUtf8();
    ASSERT_EQ(doc.GetItemCount(), 3);
    EXPECT_EQ(doc.GetItemAt(2)->GetTitle(), CString(u"Shoot 0, frame 2"));
    AlbumItemTag* family = FindTopLevel(doc, u"Family");
    ASSERT_NE(family, nullptr);
    ASSERT_EQ(family->GetChildCount(), 1);
    EXPECT_EQ(family->GetChild(0)->GetName(), CString(u"Anna"));
    EXPECT_GE(doc.GetItemAt(0)->FindTag(family->GetChild(0)), 0);
}

// The descriptor a killed save's child reports on, before it waits to be killed.
int g_renameReady = -1;

// Takes the place of rename in the child. By the time it is called the new file is fully written,
// so it reports and then waits. It never returns, which fixes the state a kill would leave: the
// temporary present and the album not yet replaced.
int RenameThatStops(const char*, const char*)
{
    const char stopped = 1;
    (void)!write(g_renameReady, &stopped, 1);
    for (;;)
        pause();
}

// Looks at the folder itself and not at its subfolders, and leaves it to AtomicFile to say which
// names are temporaries.
std::vector<std::string> TemporariesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (AtomicFile::IsTemporaryName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

// A save killed after its new file was written in full but before it replaced the album leaves
// that file behind; the next save in the folder removes it, and the album opens.
TEST_F(LumivaultDocTest, TheNextSaveRemovesTheTemporaryOfAKilledSave)
{
    const CString path = Album();
    LumivaultDoc doc;
    SaveOneItem(doc, path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The stopping rename and the extra item exist only in the child's copy of memory. The parent
    // keeps the real rename and its single item.
    if (child == 0) {
        close(ready[0]);
        g_renameReady = ready[1];
        AtomicFile::SetRenameFunctionForTesting(&RenameThatStops);
        AddItem(doc, 1);
        doc.OnSaveDocument(path);
        // Reached only if the save ends without calling rename. _exit leaves without running the
        // destructors and exit handlers of the copied test program.
        _exit(1);
    }
    close(ready[1]);
    char stopped = 0;
    // A result of 0 would mean that the child ended without ever reaching the rename, so the test
    // requires the byte itself.
    ASSERT_EQ(read(ready[0], &stopped, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_EQ(TemporariesIn(folder.Path()).size(), 1u);

    AddItem(doc, 2);
    ASSERT_TRUE(doc.DoSave(path, TRUE));
    EXPECT_TRUE(TemporariesIn(folder.Path()).empty());
    LumivaultDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path)) << reopened.GetLastError().ToUtf8();
    // The parent's first item and the one just added. The child's item was only in the temporary
    // and went with it.
    EXPECT_EQ(reopened.GetItemCount(), 2);
}

// Writes a photo of its own size (40 + 8 * i by 30).
void WritePhoto(const std::filesystem::path& photo, int i)
{
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    picture->Create(CSize(40 + 8 * i, 30), 24, 1, 1);
    // The pattern shifts with i, so the photos differ in content as well as in size; the cast
    // wraps the sum to a byte. Looping over the bytes of the line fills any padding at its end
    // too.
    for (int y = 0; y < picture->GetHeight(); ++y)
        for (int x = 0; x < picture->GetBytesPerLine(); ++x)
            picture->GetScanLine(y)[x] = BYTE(x * 5 + y * 3 + i * 40);
    std::vector<BYTE> jpeg;
    // A failed assertion here returns from this function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(Imaging::EncodeJpeg(*picture->GetHandle(), 90, jpeg));
    std::ofstream(photo, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
}

// Saves an album at path of count photos of their own sizes, none with a thumbnail in the cache
// yet.
void SavePhotosAlbum(const TestSupport::TestFolder& folder, const CString& path, int count)
{
    LumivaultDoc doc;
    doc.OnNewDocument();
    for (int i = 0; i < count; ++i) {
        const auto photo = folder / ("photo" + std::to_string(i) + ".jpg");
        ASSERT_NO_FATAL_FAILURE(WritePhoto(photo, i));
        ASSERT_TRUE(TestSupport::AppendPhotoItem(doc, PathOf(photo), i));
    }
    ASSERT_TRUE(doc.DoSave(path, TRUE));
}

// Counts thumbnails built from their photos (a decode each) and builds them as the program does.
// Hands every missing thumbnail to the cache's loader, as the document's timer does, and waits
// until the cache holds them all.
bool BuildMissingThumbnails(LumivaultDoc& doc, int count)
{
    // The limit keeps a loader that never finishes from hanging the test. The clock is a steady
    // one, so a change of the system time does not affect it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (doc.GetCompressedBitmapCache()->GetItemCount() < count && std::chrono::steady_clock::now() < end) {
        // Asked again on each pass, as a timer would do, with a short pause that gives the loader
        // time to work.
        doc.GetThumbnailRebuilds()->Feed();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Tests for equality, so both a timeout and a surplus of thumbnails count as failure.
    return doc.GetCompressedBitmapCache()->GetItemCount() == count;
}

TEST_F(LumivaultDocTest, ThumbnailsBuiltWhileOpenAreFoundAfterClosingWithoutSaving)
{
    constexpr int count = 5;
    const CString path = Album();
    {
        // The album names thumbnails its cache does not hold, as when the cache was lost.
        ASSERT_NO_FATAL_FAILURE(SavePhotosAlbum(folder, path, count));
    }
    std::vector<GUID> keys;
    {
        LumivaultDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_TRUE(doc.GetThumbnailRebuilds()->IsWaiting());
        ASSERT_TRUE(BuildMissingThumbnails(doc, count));
        // Rebuilding must not mark the album as changed, or closing it would ask for a save the
        // user has no reason to make.
        EXPECT_FALSE(doc.IsModified());
        for (int i = 0; i < doc.GetItemCount(); ++i) {
            // The keys are kept to show below that the album file still names the same thumbnails,
            // although it was not saved after they were built.
            keys.push_back(doc.GetItemAt(i)->GetPosterFrame()->GetThumbnailKey());
            EXPECT_TRUE(doc.GetCompressedBitmapCache()->FindItem(keys.back())) << i;
        }
    }
    // The first document closed without a save, so thumbnails found now were kept by the cache
    // itself.
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_FALSE(doc.GetThumbnailRebuilds()->IsWaiting()) << "nothing is made again";
    ASSERT_EQ(doc.GetItemCount(), count);
    for (int i = 0; i < count; ++i) {
        const GUID key = doc.GetItemAt(i)->GetPosterFrame()->GetThumbnailKey();
        EXPECT_EQ(key, keys[size_t(i)]) << i;
        const auto stored = doc.GetCompressedBitmapCache()->FindItem(key);
        ASSERT_TRUE(stored) << i;
        const auto thumbnail = stored->GetBitmap();
        ASSERT_TRUE(thumbnail) << i;
        // Each photo has its own width, 40 to 72 in steps of 8, so a thumbnail stored under
        // another item's key would be noticed.
        EXPECT_EQ(thumbnail->GetWidth(), 40 + 8 * i) << i;
    }
}

TEST_F(LumivaultDocTest, OnlyTheItemsWhoseThumbnailsTheCacheLostWaitToBeRebuilt)
{
    constexpr int count = 5;
    const CString path = Album();
    {
        ASSERT_NO_FATAL_FAILURE(SavePhotosAlbum(folder, path, count));
    }
    {
        LumivaultDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        ASSERT_TRUE(BuildMissingThumbnails(doc, count));
        // The losses are made after all five were built and the album is then closed, so the
        // reopened cache holds three thumbnails for five items.
        for (const int lost : {1, 3})
            ASSERT_TRUE(doc.GetCompressedBitmapCache()->RemoveItem(
                doc.GetItemAt(lost)->GetPosterFrame()->GetThumbnailKey())) << lost;
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.GetItemCount(), count);
    // Only the items at 1 and 3 may wait. Rebuilding the others would decode photos whose
    // thumbnails are still there.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(doc.GetThumbnailRebuilds()->IsWaiting(doc.GetItemAt(i)) != FALSE, i == 1 || i == 3) << i;
}

} // namespace

TEST_F(LumivaultDocTest, LeftoverSavesBesideTheAlbumsPhotosAreRemovedAndNothingElse)
{
    namespace fs = std::filesystem;
    LumivaultDoc doc;
    doc.OnNewDocument();
    const fs::path outside = folder / "elsewhere";
    fs::create_directories(outside);
    // The name of a save cut short: a leading dot, the photo's name, a marker, the number of the
    // process that was saving, and a random ending. The number used here is taken to belong to no
    // running process.
    const std::string cutShort = ".beach.jpg.lvsave-999999999-Qw3rTy";
    struct Case {
        std::string name;
        bool removed;
    };
    // Only the full pattern with a dead process may go. The other rows each miss one part: the
    // test's own process is still running, or the process number, the leading dot or the marker is
    // absent.
    const Case cases[] = {
        {cutShort, true},
        {".beach.jpg.lvsave-" + std::to_string(getpid()) + "-Qw3rTy", false}, // a save still running
        {".beach.jpg.lvsave-abc", false},
        {"beach.jpg.lvsave-999999999-Qw3rTy", false},
        {".beach.jpg.Qw3rTy", false},
    };
    // Two folders, each with an album photo, show that the clean-up visits every folder the album
    // uses and not just the first.
    for (const char* sub : {"one", "two"}) {
        const fs::path photos = folder / sub;
        fs::create_directories(photos);
        ASSERT_NO_FATAL_FAILURE(WritePhoto(photos / "beach.jpg", 0));
        ASSERT_TRUE(TestSupport::AppendPhotoItem(doc, PathOf(photos / "beach.jpg"), 0));
        for (const Case& c : cases)
            std::ofstream(photos / c.name) << "partial";
    }
    // Exactly the name that is removed elsewhere, so only the folder explains why this one is
    // kept.
    std::ofstream(outside / cutShort) << "partial";

    doc.RemoveLeftoverSaves();

    for (const char* sub : {"one", "two"}) {
        EXPECT_TRUE(fs::exists(folder / sub / "beach.jpg"));
        for (const Case& c : cases)
            EXPECT_EQ(!fs::exists(folder / sub / c.name), c.removed) << sub << "/" << c.name;
    }
    EXPECT_TRUE(fs::exists(outside / cutShort)) << "a folder without album photos is not touched";
}
