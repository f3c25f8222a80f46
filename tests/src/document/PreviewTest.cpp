// The preview saved with an album: a composite of the first items' thumbnails, or none.
#include "src/document/LumivaultDoc.h"

#include "src/base/NewGuid.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "outside/common/FFStorage.h"
#include "tests/support/StoredPictureIcon.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        cache = doc.GetCompressedBitmapCache();
        ASSERT_NE(cache, nullptr);
        ASSERT_TRUE(cache->CreateCache(CString::FromUtf8((folder / "thumbs.cache").string())));
    }

    // An item; with a thumbnail of its own colour in the album's cache when withThumbnail is set.
    void AddItem(bool withThumbnail)
    {
        auto* item = new AlbumItem;
        item->SetID(NewGuid());
        item->SetAlbumPosition(doc.GetItemCount());
        const GUID key = NewGuid();
        item->CreatePosterFrame()->SetThumbnailKey(key);
        if (withThumbnail) {
            Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
            ASSERT_TRUE(picture->Create(CSize(40, 30), 24, 0, 0));
            const int n = doc.GetItemCount();
            FillRect24(picture.GetPtr(), nullptr, RGB(20 * n, 255 - 20 * n, (n % 2) * 255));
            std::vector<BYTE> data;
            int format = 0;
            ASSERT_TRUE(cache->CompressThumbnail(picture.GetPtr(), data, format));
            ASSERT_TRUE(cache->AddCompressed(key, picture.GetPtr(), data, format));
        }
        CPtrArray list;
        list.Add(item);
        doc.AppendItems(list);
    }

    std::vector<BYTE> PreviewBytes()
    {
        const OCFFBitmapPreview* preview = doc.GetPreview();
        return preview ? std::vector<BYTE>(preview->GetBitmap().begin(), preview->GetBitmap().end()) : std::vector<BYTE>();
    }

    TestSupport::TestFolder folder;
    LumivaultDoc doc;
    CompressedBitmapCache* cache = nullptr;
};

TEST_F(PreviewTest, SeveralItemsComposeAPreviewOfTheFirstNine)
{
    AddItem(true);
    std::vector<std::vector<BYTE>> previews;
    for (int n = 2; n <= 10; ++n) {
        AddItem(true);
        doc.UpdateThumbnails();
        ASSERT_EQ(doc.GetPreviewKind(), LumivaultDoc::PreviewComposite) << n;
        EXPECT_EQ(doc.GetSummaryInfo()->GetThumbNail(), nullptr);
        previews.push_back(PreviewBytes());
        ASSERT_GE(previews.back().size(), 8u) << n;
        EXPECT_EQ(previews.back()[1], 'P');
    }
    // Each item up to the ninth changes the picture; the tenth is left out of it.
    for (size_t i = 1; i < 8; ++i)
        EXPECT_NE(previews[i], previews[i - 1]) << "items " << i + 2;
    EXPECT_EQ(previews[8], previews[7]);
}

TEST_F(PreviewTest, ItemsWithoutThumbnailsAreLeftOut)
{
    AddItem(true);
    AddItem(true);
    doc.UpdateThumbnails();
    const std::vector<BYTE> two = PreviewBytes();
    AddItem(false);
    doc.UpdateThumbnails();
    ASSERT_EQ(doc.GetPreviewKind(), LumivaultDoc::PreviewComposite);
    EXPECT_EQ(PreviewBytes(), two);
}

TEST_F(PreviewTest, NoThumbnailAtAllKeepsThePreviousPreview)
{
    AddItem(false);
    AddItem(false);
    // No resource picture is registered here either, so nothing replaces the preview.
    doc.UpdateThumbnails();
    EXPECT_EQ(doc.GetPreviewKind(), LumivaultDoc::PreviewNone);
    EXPECT_EQ(doc.GetPreview(), nullptr);
}

// The preview and the summary's thumbnail travel in the album file; what a reader of the file
// takes from them must be no larger than a preview the program composes, with room to spare.
TEST_F(PreviewTest, AStoredPreviewLargerThanAnyComposedOneIsDroppedUnread)
{
    const CString path = CString::FromUtf8((folder / "previews.lmv").string());
    ASSERT_TRUE(doc.DoSave(path, TRUE));
    struct Case {
        const char* what;
        CSize size;
        bool kept;
    };
    for (const Case& c : {Case{"as large as composed", CSize(240, 180), true},
                          Case{"the largest kept", CSize(480, 360), true},
                          Case{"one column wider", CSize(481, 360), false},
                          Case{"11000 x 11000", CSize(11000, 11000), false}}) {
        SCOPED_TRACE(c.what);
        const std::vector<BYTE> picture = TestSupport::BlankOneBitPng(c.size.cx, c.size.cy);
        {
            OCFFStorage storage(path, OCFFStorage::modeOpenReadWrite);
            ASSERT_TRUE(storage.IsOpen());
            OCFFBitmapPreview preview;
            preview.SetBitmap(picture);
            preview.Write(*storage.GetStorage());
            OCFFSummaryInfo summary;
            summary.SetThumbNail(&picture);
            summary.Write(*storage.GetStorage());
            storage.Commit(1);
        }
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.GetPreview() != nullptr, c.kept);
        EXPECT_EQ(doc.GetSummaryInfo()->GetThumbNail() != nullptr, c.kept);
    }
}

}  // namespace
