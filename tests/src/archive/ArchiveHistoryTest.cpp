/*
 * Exercises backup sessions and the history that holds them, both in memory and as serialized
 * bytes. MakeSession builds a session, AddSession hands it to a history, and the tests then query
 * that history for order, count and the latest session holding an item. The round-trip test stores
 * a history, loads it and stores it again to compare the bytes. Two further tests write archive
 * records by hand or by repeated pointer, to reach input that a plain store of a valid history
 * does not give.
 */
#include "src/archive/ArchiveHistory.h"

#include "src/items/AlbumItem.h"
#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>

using namespace RecordArchive;

namespace {

// Returns a raw pointer that the callers pass straight to AddSession or keep only for comparison;
// none of them deletes it.
ArchiveSession* MakeSession(int method, const COleDateTime& date)
{
    auto* session = new ArchiveSession;
    session->SetMethod(method);
    session->SetDate(date);
    return session;
}

TEST(ArchiveHistoryTest, AFullBackupStartsTheHistoryAgain)
{
    ArchiveHistory history;
    history.AddSession(MakeSession(ArchiveMethodFull, COleDateTime(2010, 1, 1, 0, 0, 0)));
    history.AddSession(MakeSession(ArchiveMethodIncremental, COleDateTime(2010, 3, 1, 0, 0, 0)));
    // February is added after March on purpose. Index 1 must then hold February, which shows that
    // sessions are placed by date and not by order of arrival.
    history.AddSession(MakeSession(ArchiveMethodIncremental, COleDateTime(2010, 2, 1, 0, 0, 0)));
    // A null session is ignored: the count below is 3 after four calls.
    history.AddSession(nullptr);
    ASSERT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.GetSession(0)->GetMethod(), ArchiveMethodFull);
    EXPECT_EQ(history.GetSession(1)->GetDate(), COleDateTime(2010, 2, 1, 0, 0, 0));
    // With three sessions the valid indexes are 0 to 2, so 3 is the first one past the end and
    // gives null instead of failing.
    EXPECT_EQ(history.GetSession(3), nullptr);
    // A second full backup drops what came before it, so the count goes from 3 to 1 and not to 4.
    history.AddSession(MakeSession(ArchiveMethodFull, COleDateTime(2010, 4, 1, 0, 0, 0)));
    EXPECT_EQ(history.GetCount(), 1);
}

TEST(ArchiveHistoryTest, TheLatestSessionHoldingAnItemIsFound)
{
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    ArchiveHistory history;
    ArchiveSession* older = MakeSession(ArchiveMethodFull, COleDateTime(2010, 1, 1, 0, 0, 0));
    ArchiveSession* newer = MakeSession(ArchiveMethodIncremental, COleDateTime(2010, 2, 1, 0, 0, 0));
    older->AddItemRecord(item->GetID(), u"/p/a.jpg");
    // The newer session does hold a record, but under another id. Picking the newest session that
    // is not empty would therefore give the wrong answer here.
    newer->AddItemRecord(GUID_NULL, u"/p/b.jpg");
    history.AddSession(older);
    history.AddSession(newer);
    EXPECT_EQ(history.FindLatestSessionWith(item), older);
    // The record is added after the session joined the history, so the lookup has to read the
    // sessions as they are at the time of the call.
    newer->AddItemRecord(item->GetID(), u"/p/a.jpg");
    EXPECT_EQ(history.FindLatestSessionWith(item), newer);
}

TEST(ArchiveHistoryTest, AHistoryRoundTripsWithEverySessionField)
{
    ArchiveHistory history;
    ArchiveSession* session = MakeSession(ArchiveMethodIncremental, COleDateTime(2011, 5, 6, 7, 8, 9));
    session->SetAlbumPath(u"/home/user/My Album.lmv");
    session->SetLabel(u"Spring");
    const GUID itemId = {9, 8, 7, {6, 5, 4, 3, 2, 1, 0, 1}};
    session->AddItemRecord(itemId, u"/p/a.jpg");
    session->GetAlbumItemIds().Add(itemId);
    session->GetAlbumItemPaths().Add(u"/p/a.jpg");
    session->GetAlbumRevertPaths().Add(u"/p/a_BAK_1.jpg");
    session->AddStoredFile(u"/p/a.jpg", 0, u"a.jpg");
    // This file differs from the first in folder, letter case and bucket, so the map checks below
    // can tell case folding and bucket numbers apart.
    session->AddStoredFile(u"/q/A.JPG", 1, u"A.JPG");
    history.AddSession(session);

    const Bytes bytes = StoreObject(&history);
    std::unique_ptr<ArchiveHistory> loaded(LoadObject<ArchiveHistory>(bytes));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetCount(), 1);
    ArchiveSession* back = loaded->GetSession(0);
    EXPECT_EQ(back->GetSessionId(), session->GetSessionId());
    EXPECT_EQ(back->GetMethod(), ArchiveMethodIncremental);
    EXPECT_EQ(back->GetAlbumPath(), u"/home/user/My Album.lmv");
    EXPECT_EQ(back->GetLabel(), u"Spring");
    EXPECT_EQ(back->GetDate(), COleDateTime(2011, 5, 6, 7, 8, 9));
    int index = -1;
    EXPECT_TRUE(back->FindItemId(itemId, index));
    EXPECT_EQ(back->GetItem(index)->GetPath(), u"/p/a.jpg");
    ASSERT_EQ(back->GetAlbumItemIds().GetSize(), 1);
    EXPECT_EQ(back->GetAlbumItemIds()[0], itemId);
    EXPECT_EQ(back->GetAlbumRevertPaths()[0], u"/p/a_BAK_1.jpg");

    ArchiveFileMap files;
    // With both flags TRUE the original path and the stored name come back in lower case: /q/A.JPG
    // in bucket 1 is found as /q/a.jpg with the name a.jpg.
    back->GetFileMap(files, TRUE, TRUE);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[CString(u"/q/a.jpg")], std::make_pair(1, CString(u"a.jpg")));
    std::vector<ArchiveFileMap> buckets;
    // The index is the file map turned round: one map for each bucket, from stored name to
    // original path. Buckets 0 and 1 are in use, so it has two entries, and with both flags FALSE
    // the case is kept.
    back->GetStoredFileIndex(buckets, FALSE, FALSE);
    ASSERT_EQ(buckets.size(), 2u);
    EXPECT_EQ(buckets[1][CString(u"A.JPG")], std::make_pair(1, CString(u"/q/A.JPG")));
    // Storing the loaded history must give the same bytes, which also covers stored data that the
    // getters above do not ask for.
    EXPECT_EQ(StoreObject(loaded.get()), bytes);
}

TEST(ArchiveSessionRecordTest, AFirstFormSessionHasNoFileMapAndStoresTheCurrentForm)
{
    // The record is written field by field under schema 1, in the order in which the session reads
    // it back; a changed order or type here would shift every later field.
    const Bytes bytes = Store([](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "ArchiveSession", 1);
        ar << DWORD(1) << CString(u"/a.lmv");
        ar.Write(&GUID_NULL, sizeof GUID_NULL);
        ar << ArchiveMethodFull << CString(u"label") << COleDateTime(2009, 1, 1, 0, 0, 0);
        ar << 0 << 0 << 0 << 0;
    });
    std::unique_ptr<ArchiveSession> loaded(LoadObject<ArchiveSession>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSchema(), 1u);
    ArchiveFileMap files;
    loaded->GetFileMap(files, FALSE, FALSE);
    EXPECT_TRUE(files.empty());
    // A session loaded from the first form is stored in the current one, so its schema goes from 1
    // to 2 after one more round trip.
    std::unique_ptr<ArchiveSession> again(LoadObject<ArchiveSession>(StoreObject(loaded.get())));
    EXPECT_EQ(again->GetSchema(), 2u);
}

TEST(ArchiveSessionRecordTest, ASessionListedTwiceIsRefused)
{
    const Bytes bytes = Store([](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "ArchiveHistory", 1);
        ar << DWORD(1) << 2;
        ArchiveSession session;
        ar.WriteObject(&session);
        // CArchive writes an object it has already stored as a reference to the first copy, so on
        // loading both entries would name one and the same session. The load must end with
        // badIndex.
        ar.WriteObject(&session);
    });
    // The delete matters only if the load does succeed; the history is then freed and the missing
    // exception fails the test.
    EXPECT_EQ(ArchiveFailure([&] { delete LoadObject<ArchiveHistory>(bytes); }), CArchiveException::badIndex);
}

TEST(ArchiveSessionRecordTest, CopyFromMakesItsOwnItems)
{
    ArchiveSession source;
    source.AddItemRecord(GUID_NULL, u"/x.jpg");
    source.AddStoredFile(u"/x.jpg", 0, u"x.jpg");
    ArchiveSession copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.GetItemCount(), 1);
    // The pointers are compared, not the contents: sharing one item between two sessions would tie
    // the lifetime of the copy to its source.
    EXPECT_NE(copy.GetItem(0), source.GetItem(0));
    EXPECT_EQ(copy.GetItem(0)->GetPath(), u"/x.jpg");
    EXPECT_EQ(copy.GetSessionId(), source.GetSessionId());
}

} // namespace
