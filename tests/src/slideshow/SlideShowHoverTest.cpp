// What the hover previews and the import preview hand the slideshow player: a slideshow item's
// members prepared one by one (a JPEG in place, a JPEG 2000 through a temporary PNG drawn as the
// album shows it, a camera raw file as the clip placeholder), and a player that repeats and
// never waits paused.
#include "tests/src/slideshow/SlideShowPlayerFixture.h"

#include "platform/core/FileSystem.h"
#include "src/controls/SlideShowPlayerSeam.h"
#include "src/import/ImportPreview.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/slideshow/SlideShowPlayerHost.h"
#include "src/views/ItemHoverPreview.h"
#include "tests/platform/imaging/StillFormatFixtures.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestClips.h"

#include <filesystem>

namespace SlideShowTests {
namespace {

// Checks what reaches the slideshow player on three routes: members prepared by ItemHoverPreview,
// a show played through SlideShowPlayerSeam, and a movie shown by ImportPreview. HoverTest
// installs the player host after the base set-up, before a player is asked for. PrepareSlideFile
// gives back a file and a transform and appends any temporary picture to the caller's list, and
// whoever holds that list deletes the files: the first test does it by hand, the preview does it
// in ClosePlayer.
const bool qtHost = TestSupport::UseQtHost();

// A photo member of that kind of file (FileInfoCode) at the path, whatever the file holds.
Kernel::CPtr<AlbumItem> CodedItem(int code, const CString& path)
{
    // The status is filled in by hand and the file is not opened here, so the path may name a
    // missing file or one whose bytes do not fit the code.
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    AlbumItemStatus* status = item->CreateStatus();
    status->SetKind(0x4);
    status->SetFileInfoCode(code);
    status->SetPath(path);
    return item;
}

// Gives the size of the first picture the loader decodes, or 0 x 0 when the file cannot be read or
// holds none. A width above 0 therefore also shows that the file is a readable picture.
CSize PictureSize(const CString& path)
{
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return CSize();
    return CSize(pictures[0]->GetWidth(), pictures[0]->GetHeight());
}

class HoverTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // From here on SlideShowPlayerSeam::Get is expected to return a seam.
        SlideShowPlayerHost::Install();
    }
    Kernel::CPtr<AlbumItem> FileItem(const std::string& name, const std::string& bytes)
    {
        const CString path = FileSystem::FromNative(m_folder.Write(name, bytes).string());
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(item->SetFile(path), 0) << name;
        return item;
    }
};

TEST_F(HoverTest, MembersArePreparedAsThePlayerReadsThem)
{
    // Swaps width and height, so a 40 x 20 picture drawn through it comes out 20 x 40.
    const O2DLtGeneral quarterTurn(0, 1, 0, -1, 0, 0);
    // The same list goes through the four calls and only grows: 0 entries after the JPEG, 1 after
    // the JPEG 2000, 2 after the raw file, and still 2 after the unreadable one.
    CStringArray temporary;
    CString file;
    O2DLtGeneral transform;

    const Kernel::CPtr<AlbumItem> jpeg = FileItem("a.jpg", ItemFixtures::Jpeg(40, 20, 0, ""));
    ASSERT_EQ(ItemHoverPreview::PrepareSlideFile(jpeg.GetPtr(), quarterTurn, file, transform, temporary), 1);
    EXPECT_EQ(file, jpeg->GetStatus()->GetFileName());
    EXPECT_EQ(transform, quarterTurn) << "the player turns a file it reads itself";
    EXPECT_EQ(temporary.GetSize(), 0);

    const StillFixtures::Bytes j2k = StillFixtures::MakeJpeg2000(40, 20, true);
    const Kernel::CPtr<AlbumItem> jpeg2000 = FileItem("b.jp2", std::string(j2k.begin(), j2k.end()));
    ASSERT_EQ(ItemHoverPreview::PrepareSlideFile(jpeg2000.GetPtr(), quarterTurn, file, transform, temporary), 1);
    ASSERT_EQ(temporary.GetSize(), 1);
    EXPECT_EQ(file, temporary[0]);
    EXPECT_TRUE(file.Right(4).CompareNoCase(u".png") == 0) << file.ToUtf8();
    // Drawn turned, so the player gets the identity and does not turn it twice.
    EXPECT_EQ(PictureSize(file), CSize(20, 40));
    EXPECT_EQ(transform, O2DLtGeneral());

    // No file exists at this path, so the picture that comes back cannot have been made from its
    // contents; the member still counts as prepared.
    const Kernel::CPtr<AlbumItem> raw = CodedItem(-8, u"/nowhere/c.cr2");
    ASSERT_EQ(ItemHoverPreview::PrepareSlideFile(raw.GetPtr(), O2DLtGeneral(), file, transform, temporary), 1);
    ASSERT_EQ(temporary.GetSize(), 2);
    EXPECT_EQ(file, temporary[1]);
    EXPECT_GT(PictureSize(file).cx, 0) << "the clip placeholder";

    // Takes the code of the real JPEG 2000 member, so it follows the same route through a
    // temporary picture and fails only when the bytes are decoded.
    const Kernel::CPtr<AlbumItem> gone = CodedItem(
        jpeg2000->GetStatus()->GetFileInfoCode(), FileSystem::FromNative(m_folder.Write("d.jp2", "not a picture").string()));
    EXPECT_EQ(ItemHoverPreview::PrepareSlideFile(gone.GetPtr(), O2DLtGeneral(), file, transform, temporary), 0);
    // Before this call the variable still held the raw member's picture; a failure has to clear
    // it, or a caller could play the previous member's file again.
    EXPECT_TRUE(file.IsEmpty());
    EXPECT_EQ(temporary.GetSize(), 2) << "nothing is left behind for a member that cannot be read";
    for (INT_PTR i = 0; i < temporary.GetSize(); ++i)
        DeleteFile(temporary[i]);
}

// A hover preview of its own, so the test can play an item in it and close it as the views do.
class PlayingPreview : public ItemHoverPreview {
public:
    using ItemHoverPreview::ClosePlayer;
    using ItemHoverPreview::ShowThroughPlayer;

protected:
    // The test hands its item straight to ShowThroughPlayer, so the preview has no current item of
    // its own to offer.
    AlbumItem* CurrentAlbumItem() override { return nullptr; }
    void ClearTarget() override {}
    DWORD GetEraseColour() const override { return 0; }
};

TEST_F(HoverTest, ClosingThePreviewRemovesTheTemporaryPicturesItsPlayerRead)
{
    const StillFixtures::Bytes j2k = StillFixtures::MakeJpeg2000(40, 20, true);
    const Kernel::CPtr<AlbumItem> jpeg = FileItem("a.jpg", ItemFixtures::Jpeg(40, 20, 0, ""));
    const Kernel::CPtr<AlbumItem> jpeg2000 = FileItem("b.jp2", std::string(j2k.begin(), j2k.end()));
    // The array holds plain pointers and no references; the two CPtr variables above keep the
    // items alive while it is in use.
    CPtrArray members;
    members.Add(jpeg.GetPtr());
    members.Add(jpeg2000.GetPtr());
    Kernel::CPtr<SlideShow> settings(ThreeStills());
    Kernel::CPtr<SlideShowItem> show(new SlideShowItem);
    ASSERT_TRUE(show->SetContents(settings.GetPtr(), members));

    PlayingPreview preview;
    ASSERT_TRUE(preview.Create(AfxRegisterWndClass(0), u"HoverPreview", WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 120),
                               &m_parent, ItemHoverPreview::WindowId));
    ASSERT_TRUE(preview.ShowThroughPlayer(show.GetPtr()));
    ASSERT_NE(preview.GetPlayer(), nullptr);
    ASSERT_EQ(preview.GetTemporaryFiles().GetSize(), 1) << "the JPEG 2000 member goes through a PNG";
    // Copied before ClosePlayer, which empties the list; afterwards the path could no longer be
    // looked up to check that the file is gone.
    const std::filesystem::path picture = FileSystem::NativePath(preview.GetTemporaryFiles()[0]);
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));

    preview.ClosePlayer();
    EXPECT_EQ(preview.GetPlayer(), nullptr);
    EXPECT_EQ(preview.GetTemporaryFiles().GetSize(), 0);
    EXPECT_FALSE(std::filesystem::exists(picture)) << picture;
    EXPECT_TRUE(std::filesystem::is_regular_file(FileSystem::NativePath(jpeg->GetStatus()->GetFileName())))
        << "the member's own file stays";
    // The window is destroyed while the preview object is still whole, before it leaves scope.
    preview.DestroyWindow();
}

TEST_F(HoverTest, TheSeamsPlayerRepeatsStartsAtOnceAndKeepsTheCursorModeGiven)
{
    SlideShowPlayerSeam* seam = SlideShowPlayerSeam::Get();
    ASSERT_NE(seam, nullptr);
    // The item's own show waits paused and does not repeat; its preview does both otherwise.
    Kernel::CPtr<SlideShow> stored(ThreeStills(1, TRUE, FALSE));
    CStringArray files;
    stored->GetFiles(files);
    std::unique_ptr<CWnd> window =
        seam->Play(&m_parent, CRect(0, 0, 160, 120), stored.GetPtr(), files, std::vector<O2DLtGeneral>(3), 1);
    auto* player = dynamic_cast<SlideShowPlayer*>(window.get());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->GetRepeat());
    EXPECT_FALSE(player->IsPaused());
    EXPECT_EQ(player->GetCursorMode(), SlideShowPlayer::CursorHiddenOverPlayer);
    EXPECT_FALSE(player->HasContextMenu());
    // Three stills of 5000 ms and two fades of 1000 ms: 15000 + 2000.
    EXPECT_EQ(player->GetTotalDuration(), 17000);
    // A file the engine cannot open gives no player.
    CStringArray missing;
    missing.Add(CString::FromUtf8((m_folder / "missing.mov").string()));
    EXPECT_EQ(seam->Play(&m_parent, CRect(0, 0, 160, 120), nullptr, missing, {O2DLtGeneral()}, 0), nullptr);
}

TEST_F(HoverTest, TheImportPreviewPlaysAQuickTimeMovieThroughTheRepeatingPlayer)
{
    const std::string path = (m_folder / "clip.mov").string();
    // 8 frames at 10 a second last 800 ms, short enough to wait for the end in a test.
    ASSERT_TRUE(WriteTestClip(path, TestClipShape{.width = 64, .height = 48, .framesPerSecond = 10, .frames = 8}));
    AlbumItemStatus status;
    status.SetKind(0x2);
    status.SetFileInfoCode(241);
    status.SetPath(CString::FromUtf8(path));
    ImportPreview preview;
    ASSERT_EQ(preview.Show(status, &m_parent, CRect(0, 0, 160, 120), O2DLtGeneral()), 1);
    auto* player = dynamic_cast<SlideShowPlayer*>(preview.GetPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetCursorMode(), SlideShowPlayer::CursorKept);
    EXPECT_TRUE(player->GetRepeat());
    // The 0.8-second clip plays through its end and starts again.
    PumpUntil([&] { return player->GetTime() >= player->GetTotalDuration(); });
    // Called by hand once the end is reached, so the restart does not depend on when the timer
    // next fires.
    player->OnSlideShowNotify(SlideShowPlayer::ProgressKey);
    // Without the restart the time would stay near 800; the margin allows for what has played
    // since.
    EXPECT_LT(player->GetTime(), 200);
    PumpUntil([&] { return player->GetFramesShown() > 0; });
    // 64 x 48 and 160 x 120 have the same shape, so the clip is scaled by 2.5 and fills the full
    // width: 64 x 2.5 = 160.
    EXPECT_EQ(player->GetShownFrame().width, 160);
}

} // namespace
} // namespace SlideShowTests
