/*
 * Runs the metadata sync dialog against a real queue of photo files, with a writer slowed and
 * counted so that a run can be interrupted at a known point. The fixture ties the queue to a
 * document and fills it without starting the service; a dialog run by DoModal then drains the
 * queue and closes itself. A stop is pressed by a message that the dialog keeps posting to itself
 * until the writer has begun its first record. The tests then compare the dialog's result with
 * what is left in the queue and in the result list.
 */
#include "src/dialogs/MetaDataSyncDlg.h"

#include "platform/core/FileSystem.h"
#include "src/archive/MetaDataSync.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace {

// A writer that takes its time, so that a run can be stopped in the middle.
class SlowSync : public MetaDataSync {
public:
    using MetaDataSync::MetaDataSync;
    // Atomic because the write may run on another thread while the dialog's window procedure polls
    // the count.
    std::atomic<int> started{0};
    DWORD delayMs = 0;

protected:
    BOOL WriteRecord(const MetaDataSyncItem& record, ImageMetaData::MetaDataCollection& written, BOOL& retry) override
    {
        // Counted before the delay, so the poll sees the write as begun while it is still
        // sleeping. Counting afterwards would let the first record finish before "Stop" could be
        // pressed.
        ++started;
        Sleep(delayMs);
        return MetaDataSync::WriteRecord(record, written, retry);
    }
};

// Notes the file it shows at first, and presses "Stop" once the writer is busy when asked.
class WatchedDlg : public MetaDataSyncDlg {
public:
    WatchedDlg(SlowSync& sync, const CArray<GUID>& ids, const CStringArray& paths, bool stop)
        : MetaDataSyncDlg(sync, ids, paths, FALSE), m_sync(sync), m_stop(stop)
    {
    }
    CString firstFile;
    bool shown = false;

protected:
    BOOL OnInitDialog() override
    {
        // The base class has to run first: it sets up the controls that the file name is read
        // from.
        const BOOL result = MetaDataSyncDlg::OnInitDialog();
        shown = true;
        GetDlgItemText(1028, firstFile);
        // Posted, not sent, so the first poll is handled after OnInitDialog has returned.
        if (m_stop)
            PostMessage(WM_APP);
        return result;
    }
    // WM_APP is the poll. While no write has begun it posts itself again, so the dialog's other
    // messages are still handled in between; once one has begun it sends the click of button 7 and
    // the polling ends.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return MetaDataSyncDlg::WindowProc(message, wParam, lParam);
        if (m_sync.started > 0) {
            SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), 0);
        } else {
            // The short pause keeps the repost from turning into a busy loop.
            Sleep(5);
            PostMessage(WM_APP);
        }
        return 0;
    }

private:
    SlowSync& m_sync;
    bool m_stop;
};

class MetaDataSyncDlgFixture : public ::testing::Test {
protected:
    MetaDataSyncDlgFixture() { doc.SetMetaDataQueue(&sync); }
    // The queue is detached here because members are destroyed in reverse order: sync goes before
    // doc, and doc must not be left with a pointer to it.
    ~MetaDataSyncDlgFixture() override { doc.SetMetaDataQueue(nullptr); }

    // Queues photos without starting the service's own thread, as a flush finds them.
    void QueuePhotos(int count)
    {
        CPtrArray items;
        CDWordArray masks;
        for (int i = 0; i < count; ++i) {
            const auto file = folder / ("photo" + std::to_string(i) + ".jpg");
            std::ofstream(file, std::ios::binary) << ItemFixtures::Jpeg(16, 8, 1, "2020:01:02 03:04:05");
            Kernel::CPtr<AlbumItem> item(new AlbumItem);
            ASSERT_EQ(item->SetFile(ItemFixtures::PathOf(file)), 0);
            items.Add(item.GetPtr());
            masks.Add(MetaDataSyncItem::Title);
            ids.Add(item->GetID());
            paths.Add(item->GetStatus()->GetFileName(FALSE));
            // The arrays passed on below hold raw pointers and the local reference ends with each
            // pass, so this list keeps the items alive for the test.
            kept.push_back(item);
        }
        doc.AppendItems(items);
        sync.Queue(items, masks);
    }

    TestSupport::TestFolder folder;
    LumivaultDoc doc;
    // Declared after doc, whose address it takes at construction.
    SlowSync sync{&doc};
    CArray<GUID> ids;
    CStringArray paths;
    std::vector<Kernel::CPtr<AlbumItem>> kept;
};

TEST_F(MetaDataSyncDlgFixture, OneItemShowsItsFileAndClosesWithOkAfterTheWrite)
{
    QueuePhotos(1);
    WatchedDlg dialog(sync, ids, paths, false);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_LT(GetTickCount64() - start, 5000u);
    EXPECT_EQ(dialog.firstFile, CString(u"photo0.jpg"));
    EXPECT_EQ(sync.GetQueueCount(), 0);
    EXPECT_EQ(sync.GetResultCount(), 1);
}

TEST_F(MetaDataSyncDlgFixture, StopFinishesTheItemInHandAndLeavesTheRestQueued)
{
    QueuePhotos(5);
    // Long enough for the 5 ms poll to press "Stop" during the first write. One of the five
    // records is then written and four remain queued.
    sync.delayMs = 400;
    WatchedDlg dialog(sync, ids, paths, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(sync.started.load(), 1);
    EXPECT_EQ(sync.GetResultCount(), 1) << "the item in hand was written";
    EXPECT_EQ(sync.GetQueueCount(), 4);
    // Starts at 1 because the item at index 0, the first one queued, is the one that was written.
    for (INT_PTR i = 1; i < ids.GetSize(); ++i)
        EXPECT_TRUE(sync.IsQueued(ids[i]));
}

TEST_F(MetaDataSyncDlgFixture, NoItemsCloseWithOkOnTheFirstTick)
{
    WatchedDlg dialog(sync, ids, paths, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(dialog.firstFile.IsEmpty());
}

TEST_F(MetaDataSyncDlgFixture, FlushPendingRunsTheDialogThroughTheInstalledRunner)
{
    QueuePhotos(3);
    MetaDataSyncDlg::InstallFlushRunner();
    // Running, the service has the window its reports go to.
    sync.Start();
    EXPECT_TRUE(sync.FlushPending(FALSE));
    // The runner is set through the class and not on an object, so it would outlive this test if
    // it were not removed.
    MetaDataSync::SetFlushRunner(nullptr);
    EXPECT_EQ(sync.GetQueueCount(), 0);
    EXPECT_EQ(sync.GetResultCount(), 0) << "reported as the dialog ended";
    // A remaining field bit, such as the Title bit queued for each photo, would mean that the item
    // still counts as modified after its write.
    for (const auto& item : kept)
        EXPECT_EQ(item->GetModifiedMetaDataFields(), 0u);
}

} // namespace
