// The device thumbnail commands: a card's photos loaded for the dialog and never into the album
// (a picture the album holds is left out, twins on the card are both kept), and the refresh that
// takes a photo's EXIF thumbnail without decoding its picture.
#include "src/import/CmdUSBItemThumbnailAdd.h"
#include "src/import/CmdUSBItemThumbnailStatusRefresh.h"

#include "resources/ResourceIds.h"
#include "src/base/StatusInfo.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/CmdStack.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/src/import/RecordingOwner.h"
#include "tests/src/import/RevertHistoryRefreshRun.h"

#include <algorithm>

namespace {

// Counts the pictures decoded for want of an embedded thumbnail.
class CountingWorker : public CmdUSBItemThumbnailStatusInfo {
public:
    // The list belongs to the refresh and is only referred to here, so the names can still be read
    // once the worker is gone.
    CountingWorker(CmdUSBItemThumbnailStatusRefresh* owner, std::vector<CString>& decoded)
        : CmdUSBItemThumbnailStatusInfo(owner), m_decoded(decoded)
    {
    }
    // Notes the name and then passes the call on unchanged, so the thumbnails come out as they
    // would without the counting.
    Kernel::CPtr<LtUserMemBitmap> LoadPictureThumbnail(const CString& name,
                                                       const ImageMetaData::MetaDataCollection& metaData, CSize size,
                                                       HANDLE stop) override
    {
        m_decoded.push_back(name); // the worker's thread alone writes it until it ends
        return CmdUSBItemThumbnailStatusInfo::LoadPictureThumbnail(name, metaData, size, stop);
    }

private:
    std::vector<CString>& m_decoded;
};

class CountingRefresh : public CmdUSBItemThumbnailStatusRefresh {
public:
    CountingRefresh(RevertHistoryOwner* owner, const CPtrArray& items)
        : CmdUSBItemThumbnailStatusRefresh(owner, IDS_ALBUM_ITEMS, FALSE, items)
    {
    }
    // The worker gets a reference to this object's own list. The test reads that list only after
    // RunRefreshToEnd has waited for the worker's thread, so no lock is needed.
    CmdRevertHistoryThumbnailStatusInfo* CreateWorker() override { return new CountingWorker(this, decoded); }
    std::vector<CString> decoded;
};

class USBHintDoc : public HintRecordingDoc {
public:
    void OnHint(UINT code, Hint* hint) override
    {
        // The base class sees every hint first, so its own recording goes on as before; only the
        // device thumbnail hints are also counted by batch size.
        HintRecordingDoc::OnHint(code, hint);
        if (auto* refreshed = dynamic_cast<USBThumbnailItemHint*>(hint)) {
            CPtrArray items;
            refreshed->GetItems(items);
            EXPECT_EQ(refreshed->GetHintId(), HintUSBThumbnailStatus);
            batches.push_back(static_cast<int>(items.GetSize()));
        }
    }
    std::vector<int> batches;
};

// Adds to the item-add fixture a window that records what the commands deliver and a way to make
// device items by hand. The fixture holds one reference to each item made and returns it in the
// destructor.
class USBThumbnailCommandsTest : public ItemAddTest {
protected:
    ~USBThumbnailCommandsTest() override
    {
        for (AlbumItem* item : made)
            item->Release();
    }
    // Builds an item that knows its path but has no thumbnail yet, which is the state the refresh
    // starts from.
    AlbumItem* DeviceItem(const CString& path)
    {
        auto* item = new USBThumbnailItem;
        item->AddRef();
        item->CreateStatus();
        item->SetFilePath(path);
        made.push_back(item);
        return item;
    }
    // The name comes back in the same form as the paths in the card list and the names given to
    // the worker, so the tests can compare them directly.
    static CString NameOf(void* item)
    {
        return static_cast<AlbumItem*>(item)->GetStatus()->GetFileName(FALSE);
    }

    RecordingOwner dialog;
    std::vector<AlbumItem*> made;
};

TEST_F(USBThumbnailCommandsTest, CardPhotosGoToTheDialogAndThePicturesTheAlbumHoldsStayOut)
{
    // The size decides which pictures are the same: this 40 x 30 photo matches IMG_1, while the
    // two 20 x 20 photos match only each other.
    const CString inAlbum = Jpeg("album/in-album.jpg", 40, 30);
    auto* existing = new AlbumItem;
    ASSERT_EQ(existing->SetFile(inAlbum), AlbumItem::SetFileDone);
    CPtrArray album;
    album.Add(existing);
    doc.AppendItems(album);
    // Counted after the album photo is in, so the checks at the end measure the effect of the add
    // alone.
    const int albumCount = doc.GetItemCount();
    const int sessions = doc.GetImportSessionCount();

    CStringArray card;
    card.Add(Jpeg("card/DCIM/IMG_1.JPG", 40, 30)); // the album's picture again
    card.Add(Jpeg("card/DCIM/IMG_2.JPG", 20, 20));
    card.Add(Jpeg("card/DCIM/IMG_3.JPG", 20, 20)); // IMG_2's twin
    card.Add(Write("card/DCIM/IMG_4.JPG", "not a picture"));
    Kernel::CPtr<CmdUSBItemThumbnailAdd> add =
        new CmdUSBItemThumbnailAdd(&dialog, IDS_ALBUM_ITEMS, FALSE, card, FALSE, CString(), FALSE, ImportSessionInfo());
    add->Do();
    Finish(add);

    std::vector<CString> shown;
    for (void* item : dialog.items) {
        EXPECT_NE(dynamic_cast<USBThumbnailItem*>(static_cast<AlbumItem*>(item)), nullptr);
        shown.push_back(NameOf(item));
    }
    // The order in which the photos arrive is not under test, so the names are sorted before they
    // are compared.
    std::sort(shown.begin(), shown.end());
    // Of the four files, IMG_1 drops out because the album holds its picture and IMG_4 because it
    // is no picture. The twins both stay: duplicates are judged against the album, not within the
    // card.
    EXPECT_EQ(shown, (std::vector<CString>{card[1], card[2]}));
    EXPECT_EQ(doc.GetItemCount(), albumCount);
    EXPECT_EQ(doc.GetImportSessionCount(), sessions);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_FALSE(dialog.Statuses().empty());
}

TEST_F(USBThumbnailCommandsTest, TheRefreshUsesEmbeddedThumbnailsWithoutDecodingThePictures)
{
    USBHintDoc hints;
    // The picture is 400 x 300 and its embedded thumbnail 40 x 30. The sizes differ so that the
    // checks below can tell which of the two a value was taken from.
    AlbumItem* withThumbnail = DeviceItem(Write("card/a.jpg", ItemFixtures::JpegWithThumbnail(400, 300, 40, 30)));
    AlbumItem* unreadable = DeviceItem(Write("card/b.jpg", "damaged"));
    AlbumItem* plain = DeviceItem(Jpeg("card/c.jpg", 64, 48));
    CPtrArray items;
    for (AlbumItem* item : {withThumbnail, unreadable, plain})
        items.Add(item);
    Kernel::CPtr<CountingRefresh> refresh = new CountingRefresh(&dialog, items);
    refresh->Do();
    RunRefreshToEnd(*refresh);

    // The names are counted one by one and the total is left alone, so whether a decode is tried
    // for the damaged file stays open.
    EXPECT_EQ(std::count(refresh->decoded.begin(), refresh->decoded.end(), NameOf(withThumbnail)), 0)
        << "the embedded thumbnail spares decoding the picture";
    EXPECT_EQ(std::count(refresh->decoded.begin(), refresh->decoded.end(), NameOf(plain)), 1);
    const Kernel::CPtr<LtUserMemBitmap>& embedded = withThumbnail->GetPosterFrame()->GetHeldThumbnail();
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->GetWidth(), 40);
    EXPECT_EQ(embedded->GetHeight(), 30);
    EXPECT_EQ(withThumbnail->GetStatus()->GetPixelSize().cx, 400) << "the status is the picture's own";
    ASSERT_TRUE(plain->GetPosterFrame() && plain->GetPosterFrame()->GetHeldThumbnail());
    // The damaged file must end without a thumbnail, whether or not a poster frame was made for
    // it.
    EXPECT_TRUE(!unreadable->GetPosterFrame() || !unreadable->GetPosterFrame()->GetHeldThumbnail());
    int announced = 0;
    // Each batch must hold something, where the revert-history refresh closes with an empty one.
    // The sum is 2 because the damaged item is never announced, however the other two are split.
    for (int batch : hints.batches) {
        EXPECT_GT(batch, 0) << "the end of the refresh announces nothing";
        announced += batch;
    }
    EXPECT_EQ(announced, 2);

    // The view draws the held thumbnail even with no album cache behind it.
    BOOL pending = TRUE;
    int placeholder = 0;
    // The null argument is the absent cache. Comparing pointers shows that the held bitmap itself
    // is returned and not a copy, and since pending started as TRUE, the FALSE below must have
    // been set by this call.
    EXPECT_EQ(AlbumItemPosterFrame::GetThumbnail(nullptr, withThumbnail, pending, placeholder).GetPtr(),
              embedded.GetPtr());
    EXPECT_FALSE(pending);
}

} // namespace
