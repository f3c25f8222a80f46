// The Flash slide files made on the action's worker: each item a JPEG picture with 800 pixels
// on its longer side and a 100 x 100 thumbnail beside it, handed to the wizard's preview in a
// map, and gone with the action.
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"

#include "src/document/CmdStack.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/slideshow/MovieAlbum.h"

#include <atomic>
#include <filesystem>
#include <fstream>

namespace {

// Initialised at namespace scope so that the call runs before the tests start; the call matters
// here, not the value.
const bool qtHost = TestSupport::UseQtHost();

CSize SizeOf(const CString& path)
{
    ImageFileInfo info;
    return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize();
}

// A JPEG stream opens with the bytes FF D8. The buffer starts zeroed, so a missing or too short
// file gives false instead of comparing leftover memory.
bool IsJpeg(const CString& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    unsigned char head[2] = {};
    in.read(reinterpret_cast<char*>(head), 2);
    return head[0] == 0xFF && head[1] == 0xD8;
}

class QuietPreviewAction : public CreateFlashSlideShowPreviewFilesAction {
public:
    using CreateFlashSlideShowPreviewFilesAction::CreateFlashSlideShowPreviewFilesAction;
    // Replaces just the creation of the worker; the prepare thread type is still the one for Flash
    // slide files.
    CmdAlbumItemCreateTempItemThread* CreateWorker() override
    {
        return QuietWorker<CreateFlashSlideShowFilesActionPrepareThread>(this);
    }
};

using FlashSlideFilesTest = MovieAlbum;

TEST_F(FlashSlideFilesTest, EverySlideIsAJpegOf800PixelsWithASquareThumbnailForThePreview)
{
    struct Case {
        const char* name;
        int width, height;
        CSize slide;
    };
    // The longer side becomes 800 and the other follows: 400 x 300 doubles, 1600 x 1200 halves,
    // and 3000 x 1000 gives 1000 x 800 / 3000 = 266.7, rounded to 267.
    const Case cases[] = {
        {"small.bmp", 400, 300, CSize(800, 600)}, // enlarged
        {"large.bmp", 1600, 1200, CSize(800, 600)},
        {"panorama.bmp", 3000, 1000, CSize(800, 267)},
    };
    CTypedPtrArray<CPtrArray, AlbumItem*> members;
    std::vector<AlbumItem*> items;
    for (const Case& c : cases) {
        items.push_back(AddStill(c.name, c.width, c.height, 0x3366CC));
        members.Add(items.back());
    }
    FlashSlideFileMap received;
    int calls = 0;
    std::vector<CString> thumbnails;
    {
        Kernel::CPtr<QuietPreviewAction> action(new QuietPreviewAction(
            [&](const FlashSlideFileMap& files) {
                // Copies the map, so the paths can still be read after the callback returns. Both
                // captured variables are declared outside the block and outlive the action that
                // holds the callback.
                received = files;
                ++calls;
            },
            members));
        RunAction(action.GetPtr());
        ASSERT_EQ(calls, 1);
        ASSERT_EQ(received.size(), std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            const auto found = received.find(items[i]);
            ASSERT_NE(found, received.end());
            const auto& [picture, thumbnail] = found->second;
            EXPECT_TRUE(IsJpeg(picture)) << "the players read JPEG slides";
            EXPECT_NE(picture, items[i]->GetStatus()->GetFileName()) << "the album's file is left alone";
            const CSize slide = SizeOf(picture);
            EXPECT_EQ(slide.cx, cases[i].slide.cx);
            // One pixel of slack for the shorter side, where 266.7 may be cut or rounded; the
            // longer side must be exact.
            EXPECT_NEAR(slide.cy, cases[i].slide.cy, 1);
            EXPECT_EQ(SizeOf(thumbnail), CSize(100, 100));
            EXPECT_TRUE(IsJpeg(thumbnail));
            thumbnails.push_back(thumbnail);
        }
    }
    // The document's stacks can keep the action alive after the local pointer is gone, so both are
    // emptied before its files are expected to be deleted.
    doc.GetUndoStack(FALSE)->RemoveAll();
    doc.GetUndoStack(TRUE)->RemoveAll();
    for (const CString& thumbnail : thumbnails)
        EXPECT_FALSE(std::filesystem::exists(thumbnail.ToUtf8())) << "the thumbnails go with the action";
}

// Stops its own run as the second slide is about to be saved, wherever that slide is made.
class StoppedPreviewAction : public QuietPreviewAction {
public:
    using QuietPreviewAction::QuietPreviewAction;
    // Runs the inherited step first, so the second slide is fully prepared for saving when the
    // stop arrives. Comparing with exactly 2 makes a single call cancel, however many follow.
    void OnBeforeSave(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, BOOL& ok) override
    {
        QuietPreviewAction::OnBeforeSave(tempItem, bitmaps, ok);
        if (++saves == 2)
            GetWorker()->Cancel();
    }
    // Atomic because slides are saved from several threads at once: each increment returns a
    // different number, so one caller and no other sees 2.
    std::atomic<int> saves{0};
};

TEST_F(FlashSlideFilesTest, AStopMidwayLeavesNoSlidePreparedAndNoFileBehind)
{
    // Slides are made several at once: those made past the stop go as the stopped one does.
    CTypedPtrArray<CPtrArray, AlbumItem*> members;
    // Twelve slides leave plenty unfinished when the second one stops the run. The colours stay
    // distinct and within 24 bits, up to 0x102030 x 12 = 0xC18240.
    for (int i = 0; i < 12; ++i)
        members.Add(AddStill("still" + std::to_string(i) + ".bmp", 1600, 1200, 0x102030 * (i + 1)));
    int calls = 0;
    std::vector<std::string> files;
    {
        Kernel::CPtr<StoppedPreviewAction> action(
            new StoppedPreviewAction([&](const FlashSlideFileMap&) { ++calls; }, members));
        RunAction(action.GetPtr());
        EXPECT_EQ(calls, 0) << "a stopped run hands the wizard nothing";
        CPtrArray prepared;
        action->CollectPreparedItems(prepared);
        EXPECT_EQ(prepared.GetSize(), 0);
        // The paths are copied out as strings while the action still exists, because the items
        // that hold them may not outlive it.
        CreatedTempItemMap created;
        action->CopyCreatedItems(created);
        ForEachTempItem(created, [&](AlbumItem*, CreatedTempItem* tempItem) {
            if (const auto* slide = dynamic_cast<CreateFlashSlideShowFilesActionTempItem*>(tempItem)) {
                files.push_back(slide->GetPreparedPath().ToUtf8());
                files.push_back(slide->GetThumbnailPath().ToUtf8());
            }
        });
    }
    doc.GetUndoStack(FALSE)->RemoveAll();
    doc.GetUndoStack(TRUE)->RemoveAll();
    // An empty path belongs to an item stopped before it got that file, and counts as nothing left
    // behind.
    for (const std::string& file : files)
        EXPECT_TRUE(file.empty() || !std::filesystem::exists(file)) << file;
}

TEST_F(FlashSlideFilesTest, WithoutTheTemporaryItemsThumbnailThereAreNoSlideFiles)
{
    // Both start non-empty so that the test can see them cleared: a failed call must not leave a
    // caller with paths from an earlier slide.
    CString picture = u"x";
    CString thumbnail = u"y";
    EXPECT_FALSE(GetFlashSlideFiles(nullptr, picture, thumbnail));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(thumbnail.IsEmpty());
}

} // namespace
