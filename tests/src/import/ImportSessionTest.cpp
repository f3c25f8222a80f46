/*
 * Checks how an import session takes over the results of an import, holds its items and passes
 * through its archive record. The source cases need only the description; the fixture's tests
 * share one session filled by SetResults and then change its item list or store and load it. The
 * counts describe the import as it happened, while the item list may shrink and grow afterwards.
 * Two further tests write records by hand, value by value, to load an earlier form and to provoke
 * a failure.
 */
#include "src/import/ImportSession.h"

#include "src/items/AlbumItem.h"
#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace RecordArchive;

// An item whose record is its GUID alone, so sessions can be stored with items in them.
class RecordedItem : public AlbumItem {
    // The archive creates items by class name when a stored session is loaded, which needs this
    // declaration and the matching IMPLEMENT_SERIAL below.
    DECLARE_SERIAL(RecordedItem)

public:
    void Serialize(CArchive& ar) override
    {
        // Both branches must move the same single value, because the rest of the session's record
        // follows right after its items.
        GUID id = GetID();
        if (ar.IsStoring()) {
            ar << id;
        } else {
            ar >> id;
            SetID(id);
        }
    }
};

IMPLEMENT_SERIAL(RecordedItem, AlbumItem, 1)

namespace {

using ItemRef = Kernel::CPtr<AlbumItem>;
using SessionRef = Kernel::CPtr<ImportSession>;

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct SourceCase {
    const char* name;
    const char16_t* given;
    const char16_t* stored;
};

class ImportSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ImportSourceTest, OneTrailingSeparatorIsDropped)
{
    ImportSessionInfo info;
    info.SetSource(GetParam().given, ImportSourceDiscInPlace);
    EXPECT_EQ(info.GetSource(), GetParam().stored);
    EXPECT_EQ(info.GetSourceKind(), ImportSourceDiscInPlace);
}

// The literals are escaped: the second case is D: with two backslashes, of which one stays. A lone
// slash is kept, as nothing would be left without it, and a text with no separator at its end
// comes through unchanged.
INSTANTIATE_TEST_SUITE_P(Sources, ImportSourceTest,
                         ::testing::Values(SourceCase{"DriveRoot", u"D:\\", u"D:"},
                                           SourceCase{"TwoBackslashes", u"D:\\\\", u"D:\\"},
                                           SourceCase{"Folder", u"/media/cd/", u"/media/cd"},
                                           SourceCase{"RootFolder", u"/", u"/"},
                                           SourceCase{"Plain", u"Camera", u"Camera"},
                                           SourceCase{"Empty", u"", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

// An import of 3 new files, 1 unreadable, 2 refused and 4 duplicates.
class ImportSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            items.push_back(ItemRef(new RecordedItem));
            added.Add(items.back().GetPtr());
        }
        // These three arrays are only sized and their entries never set, since the tests look at
        // nothing but the counts. With the 3 added items the total is 3 + 1 + 2 + 4 = 10.
        failed.SetSize(1);
        refused.SetSize(2);
        duplicates.SetSize(4);
        info.SetSource(u"/media/camera", ImportSourceCopied);
        session->SetResults(info, added, failed, refused, duplicates);
    }

    // Each entry holds one reference of its own. In the tests a reference count of 2 therefore
    // means that the session holds the item as well, and 1 that it has let it go.
    std::vector<ItemRef> items;
    CPtrArray added, failed, refused, duplicates;
    ImportSessionInfo info;
    SessionRef session{new ImportSession};
};

TEST_F(ImportSessionTest, ResultsGiveTheCountsAndHoldTheItems)
{
    EXPECT_EQ(session->GetAddedCount(), 3);
    EXPECT_EQ(session->GetFailedCount(), 1);
    EXPECT_EQ(session->GetRefusedCount(), 2);
    EXPECT_EQ(session->GetDuplicateCount(), 4);
    EXPECT_EQ(session->GetTotalCount(), 10);
    EXPECT_EQ(session->GetItemCount(), 3);
    EXPECT_EQ(items[0]->GetRefCount(), 2);
}

TEST_F(ImportSessionTest, RemovingAnItemLeavesTheCounts)
{
    CPtrArray one;
    one.Add(items[1].GetPtr());
    session->RemoveItems(one);
    EXPECT_EQ(session->GetItemCount(), 2);
    EXPECT_EQ(session->GetAddedCount(), 3);
    EXPECT_EQ(items[1]->GetRefCount(), 1);
    // Removing an item the session no longer holds reports FALSE and must not release it again.
    EXPECT_FALSE(session->RemoveItem(items[1]));
    session->AddItems(one);
    // The second call finds the item already there and adds neither an entry nor a reference, so
    // the numbers are back at 3 items and 2 references.
    session->AddItems(one);
    EXPECT_EQ(session->GetItemCount(), 3);
    EXPECT_EQ(items[1]->GetRefCount(), 2);
}

// Of the five entries in the batch only two are new items, so the session grows from 3 to 5.
// Duplicates are caught both against the session and within the batch itself.
TEST_F(ImportSessionTest, ABatchAddsEachItemOnceWhateverItHoldsTwiceOrTheSessionHasAlready)
{
    ItemRef fresh[] = {ItemRef(new RecordedItem), ItemRef(new RecordedItem)};
    CPtrArray batch;
    // A new item twice, one the session holds, an empty entry and another new item.
    for (AlbumItem* entry : {fresh[0].GetPtr(), items[0].GetPtr(), static_cast<AlbumItem*>(nullptr), fresh[1].GetPtr(),
                             fresh[0].GetPtr()})
        batch.Add(entry);
    session->AddItems(batch);
    // Collecting into a set leaves the order of the items open. Together with the count of 5, the
    // five different pointers also prove that no item is held twice.
    auto held = [this] {
        std::set<AlbumItem*> out;
        for (int i = 0; i < session->GetItemCount(); ++i)
            out.insert(session->GetItem(i));
        return out;
    };
    ASSERT_EQ(session->GetItemCount(), 5);
    EXPECT_EQ(held(), (std::set<AlbumItem*>{items[0].GetPtr(), items[1].GetPtr(), items[2].GetPtr(), fresh[0].GetPtr(),
                                            fresh[1].GetPtr()}));
    EXPECT_EQ(fresh[0]->GetRefCount(), 2) << "one reference for the one entry";
    EXPECT_EQ(items[0]->GetRefCount(), 2);
    // Items added alone afterwards still find their place among the batch's.
    ItemRef late(new RecordedItem);
    EXPECT_TRUE(session->AddItem(late.GetPtr()));
    // AddItem gives TRUE for an item already held too, so its result does not tell whether the
    // list grew: of these two calls only the one for late raises the count, from 5 to 6.
    EXPECT_TRUE(session->AddItem(fresh[1].GetPtr()));
    EXPECT_EQ(session->GetItemCount(), 6);
    EXPECT_EQ(held().count(late.GetPtr()), 1u);
}

TEST_F(ImportSessionTest, TheRecordKeepsIdentityDescriptionCountsAndItems)
{
    const Bytes bytes = StoreObject(session);
    SessionRef loaded(LoadObject<ImportSession>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetID(), session->GetID());
    EXPECT_EQ(loaded->GetInfo().GetSource(), u"/media/camera");
    EXPECT_EQ(loaded->GetInfo().GetDate(), info.GetDate());
    EXPECT_EQ(loaded->GetInfo().GetSourceKind(), ImportSourceCopied);
    EXPECT_EQ(loaded->GetTotalCount(), 10);
    EXPECT_EQ(loaded->GetRefusedCount(), 2);
    EXPECT_EQ(loaded->GetDuplicateCount(), 4);
    ASSERT_EQ(loaded->GetItemCount(), 3);
    // Loading creates new item objects, so they are matched by GUID instead of by pointer, in any
    // order.
    std::vector<GUID> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(loaded->GetItem(i)->GetID());
    for (const ItemRef& item : items)
        EXPECT_NE(std::find(ids.begin(), ids.end(), item->GetID()), ids.end());
}

TEST(ImportSessionRecordTest, FirstFormRecordsHaveNoKindAndNoRefusedCount)
{
    const GUID id = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // The record is written field by field because storing a session would not give this form.
    // After the source text come the item count 0 and then the failed, added, duplicate and total
    // counts, 5 + 6 + 7 = 18. The different values make a swapped field show up.
    const Bytes bytes = Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "ImportSession", 1);
        ar << DWORD(1);
        ar.Write(&id, sizeof id);
        ar << DWORD(1) << COleDateTime(2009, 4, 1, 10, 0, 0) << CString(u"E:");
        ar << 0 << 5 << 6 << 7 << 18;
    });
    SessionRef loaded(LoadObject<ImportSession>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetID(), id);
    EXPECT_EQ(loaded->GetInfo().GetSource(), u"E:");
    // A value the record lacks gets a default: the kind becomes ImportSourceCopied, and the
    // refused count below becomes 0.
    EXPECT_EQ(loaded->GetInfo().GetSourceKind(), ImportSourceCopied);
    EXPECT_EQ(loaded->GetFailedCount(), 5);
    EXPECT_EQ(loaded->GetAddedCount(), 6);
    EXPECT_EQ(loaded->GetDuplicateCount(), 7);
    EXPECT_EQ(loaded->GetTotalCount(), 18);
    EXPECT_EQ(loaded->GetRefusedCount(), 0);
}

TEST(ImportSessionRecordTest, AnItemReferenceToAnotherClassIsRefused)
{
    const Bytes bytes = Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "ImportSession", 2);
        // In this form the source text is followed by the source kind, here 0, which the first
        // form does not have.
        ar << DWORD(2) << GUID_NULL << DWORD(2) << COleDateTime(2009, 4, 1, 10, 0, 0) << CString(u"E:") << 0;
        // The archive numbers classes and objects together: the class takes index 1 and the
        // session 2. The reference is therefore valid, but leads to an object that is no
        // AlbumItem.
        ar << 1 << WORD(2); // the session itself as an item
        // The counts complete the record, so that a premature end of the data cannot be the cause
        // of the failure.
        ar << 0 << 0 << 0 << 0 << 0;
    });
    EXPECT_EQ(ArchiveFailure([&] { LoadObject<ImportSession>(bytes); }), CArchiveException::badClass);
}

} // namespace
