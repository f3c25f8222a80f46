// The Flash player host and what plays through it: the renderer that makes its player afresh
// for every movie and refuses what is no Flash movie, our own player stepping through the
// folder's slides, the full-screen frame closing on Esc and leaving no folder behind, and the
// hover preview of a Flash slideshow item.
#include "tests/src/slideshow/SlideShowPlayerFixture.h"

#include "outside/common/AppRegistry.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "src/commandtargets/FlashSlideShowCT.h"
#include "src/controls/SlideShowPlayerSeam.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/settings/ShockPreset.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/FlashPreview.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFrame.h"
#include "src/slideshow/ShockRenderWnd.h"
#include "src/slideshow/ShockSlidePlayer.h"
#include "src/slideshow/SlideShowPlayerHost.h"
#include "src/views/ItemHoverPreview.h"
#include "src/views/LumivaultView.h"
#include "tests/src/items/ItemFixtures.h"

#include <filesystem>

namespace SlideShowTests {
namespace {

// Initialising a namespace-scope constant makes the call run at program start, before gtest runs a
// test or a fixture creates a window.
const bool qtHost = TestSupport::UseQtHost();

void Pump() { PumpProgramMessages(); }

CString Native(const std::filesystem::path& path) { return FileSystem::FromNative(path.string()); }

// The first part is built with an explicit length of 8 because it holds zero bytes: from the
// literal alone the string would end after its fifth byte. With the seven zeros added the file is
// 15 bytes long and starts with FWS, the signature of an uncompressed Flash movie, but holds no
// real content.
const std::string MovieHeader = std::string("FWS\x0a\x0f\0\0\0", 8) + std::string(7, '\0');
// Each bracketed field carries a type, a label and a default. A folder written from this text
// unchanged therefore gives a player with 4 seconds a slide and no automatic start, which the
// player test checks.
constexpr const char16_t* StyleText =
    u"<gallery><player autoPlay=\"[{bool|Auto Play|false||}]\" seconds=\"[{int|Seconds per slide|4|1|30}]\"/></gallery>";

// Gives the colour of one pixel so that tests can compare it with RGB values. The bitmap must not
// be null, x and y must lie inside it, and a pixel must have at least three bytes.
COLORREF PixelAt(LtUserMemBitmap* bitmap, int x, int y)
{
    // The column offset is in bytes: at 24 bits a pixel, x = 100 starts 300 bytes into the scan
    // line.
    const BYTE* pixel = bitmap->GetScanLine(y) + x * (bitmap->GetBitsPerPixel() / 8);
    // The bytes lie in blue, green, red order, so they are read backwards to build the COLORREF.
    return RGB(pixel[2], pixel[1], pixel[0]);
}

// Sets up a gallery folder with one style, so that slide shows made by Show() find their movie.
// The target maker and the preset folders are static settings that outlive a test, which is why
// TearDown puts them back.
class FlashPlayerTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // Set before a frame is created, as the frame test expects its frame to have a command
        // target.
        FlashSlideShowFrame::SetTargetMaker(&FlashSlideShowCT::Make);
        MainFrameTest::SetUp();
        std::filesystem::create_directories(m_folder / "galleries");
        std::filesystem::create_directories(m_folder / "music");
        // The file name has to match the template name given in Show(). The test of a style
        // without its movie deletes exactly this file.
        m_folder.Write("galleries/Style.swf", MovieHeader);
        ShockPreset::SetFolders(Native(m_folder / "galleries"), Native(m_folder / "music"));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the folders, then the main frame, and last
        // the target maker.
        ShockPreset::SetFolders(CString(), CString());
        MainFrameTest::TearDown();
        FlashSlideShowFrame::SetTargetMaker(nullptr);
    }
    Kernel::CPtr<FlashSlideShow> Show()
    {
        Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
        show->SetTemplate(u"Style", StyleText);
        return show;
    }
    // A folder of the two slides, red then green, written as the frame writes one.
    Kernel::CPtr<ShockObject> Folder(const std::string& name)
    {
        std::filesystem::create_directories(m_folder / name);
        CStringArray pictures;
        CStringArray thumbnails;
        pictures.Add(Still("red.bmp", kRed));
        thumbnails.Add(Still("red-t.bmp", kRed, 100, 100));
        pictures.Add(Still("green.bmp", kGreen));
        thumbnails.Add(Still("green-t.bmp", kGreen, 100, 100));
        // The target folder must exist already, and its path is passed with a closing slash. The
        // last argument pairs each picture with its own thumbnail.
        return WriteFlashSlideShowFolder(nullptr, Native(m_folder / name) + u"/", *Show(), pictures, thumbnails,
                                         {{pictures[0], thumbnails[0]}, {pictures[1], thumbnails[1]}});
    }
};

TEST_F(FlashPlayerTest, EveryMovieMakesANewPlayerAndANonMovieIsRefused)
{
    ShockRenderWnd renderer;
    renderer.SetBackgroundColour(RGB(1, 2, 3));
    ASSERT_TRUE(renderer.Create(&m_parent, CRect(0, 0, 320, 240)));
    // The renderer hands out its player through a more general type. The cast gives null for
    // another kind of player, so the assertion also proves that our own player is the one in use.
    auto* empty = dynamic_cast<ShockSlidePlayer*>(renderer.GetPlayer());
    ASSERT_NE(empty, nullptr) << "a player exists before any movie";
    EXPECT_EQ(empty->GetBGColor(), CString()) << "a colour set before the player is not remembered";
    EXPECT_EQ(renderer.GetMovieUrl(), CString());
    EXPECT_FALSE(renderer.SetShockObject(nullptr));

    const Kernel::CPtr<ShockObject> movie = Folder("show");
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(renderer.SetShockObject(movie));
    auto* player = dynamic_cast<ShockSlidePlayer*>(renderer.GetPlayer());
    ASSERT_NE(player, nullptr);
    // The address is the movie's path with the description's name as a query. The player later
    // resolves that name against the movie's own folder.
    EXPECT_EQ(renderer.GetMovieUrl(), movie->GetMovie() + u"?flashvar1=desc.xml");
    EXPECT_EQ(player->GetMovie(), renderer.GetMovieUrl());
    EXPECT_EQ(player->GetTotalFrames(), 2);
    EXPECT_EQ(player->GetFrameNum(), 0) << "loaded at its first frame";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetScale(), CString(u"ShowAll"));
    EXPECT_EQ(player->GetQuality(), CString(u"High"));
    EXPECT_EQ(player->GetAlign(), CString(u"C"));

    renderer.SetBackgroundColour(RGB(240, 240, 240));
    EXPECT_EQ(player->GetBGColor(), CString(u"#f0f0f0"));
    renderer.SetBackgroundColour(RGB(0, 0, 0));
    // Each channel is written as two hexadecimal digits padded with a space, not a zero. So 240
    // gives "f0", 0 gives " 0", and RGB(10, 0, 255) becomes "# a 0ff".
    EXPECT_EQ(player->GetBGColor(), CString(u"# 0 0 0"));
    EXPECT_EQ(ShockRenderWnd::ColourText(RGB(10, 0, 255)), CString(u"# a 0ff"));

    // Moves off the first frame, so that frame 0 after the reload shows a fresh start and not a
    // position that never changed.
    player->SetFrameNum(1);
    ASSERT_TRUE(renderer.SetShockObject(movie)) << "the same movie again";
    // The player has to be fetched again, because the earlier pointer belongs to the player that
    // the reload replaced.
    player = dynamic_cast<ShockSlidePlayer*>(renderer.GetPlayer());
    EXPECT_EQ(player->GetBGColor(), CString()) << "a new player, not the old one set up again";
    EXPECT_EQ(player->GetFrameNum(), 0);

    // The name ends in .swf but the content begins with GIF89a, so the refusal has to come from
    // the bytes and not from the extension.
    const CString notAMovie = Native(m_folder.Write("fake.swf", "GIF89a not a movie"));
    Kernel::CPtr<ShockObject> fake(new ShockObject);
    fake->SetMovie(notAMovie);
    fake->SetFlashVar1(u"desc.xml");
    EXPECT_FALSE(renderer.SetShockObject(fake));
    EXPECT_EQ(renderer.GetPlayer(), player) << "the previous movie stays";
    EXPECT_EQ(renderer.GetShockObject(), movie);
}

TEST_F(FlashPlayerTest, OurPlayerShowsTheSlidesInTurnAndPlaysWhenTheStyleSaysSo)
{
    const Kernel::CPtr<ShockObject> movie = Folder("show");
    ShockSlidePlayer player;
    ASSERT_TRUE(player.CreateControl(CRect(0, 0, 200, 100), &m_parent, 0));
    player.SetBGColor(u"# 0 0 0");
    player.SetMovie(movie->GetMovie() + u"?flashvar1=desc.xml");
    ASSERT_EQ(player.GetTotalFrames(), 2);
    EXPECT_EQ(player.GetSeconds(), 4);
    EXPECT_FALSE(player.GetAutoPlay());
    // Fitted 4:3 into 2:1, the slide is centred with black at the sides.
    Kernel::CPtr<LtUserMemBitmap> frame = player.Render(CSize(200, 100));
    ASSERT_NE(frame, nullptr);
    // A 4:3 slide in a 200 x 100 area is about 133 wide and leaves some 33 pixels at each side. So
    // x = 100 falls on the slide and x = 5 on the background.
    EXPECT_EQ(PixelAt(frame.GetPtr(), 100, 50), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(frame.GetPtr(), 5, 50), RGB(0, 0, 0));
    player.Step();
    frame = player.Render(CSize(200, 100));
    EXPECT_EQ(PixelAt(frame.GetPtr(), 100, 50), RGB(0, 255, 0));
    // The player stands on frame 1 of 2 here, so this step goes past the end and wraps to frame 0.
    player.Step();
    EXPECT_EQ(player.GetFrameNum(), 0) << "it starts over after the last";

    // A description naming a file outside its folder gives no slides, and no picture is read.
    player.SetMovie(movie->GetMovie() + u"?flashvar1=../desc.xml");
    EXPECT_EQ(player.GetTotalFrames(), 0);

    Kernel::CPtr<FlashSlideShow> show = Show();
    int index = -1;
    ShockPresetCustomParam param;
    // The style spells the label "Auto Play", so finding it in lower case also shows that the
    // lookup ignores case.
    ASSERT_TRUE(show->FindParam(u"auto play", ShockParamBool, index));
    show->GetParam(index, param);
    // The value is changed in the local parameter and takes effect in the show when SetParam hands
    // it back under the same index.
    param.SetBool(true);
    show->SetParam(index, param);
    std::filesystem::create_directories(m_folder / "auto");
    CStringArray pictures;
    pictures.Add(Still("red.bmp", kRed));
    // One picture list serves as the thumbnails too, and no pairs are given, since this part looks
    // at the automatic start and not at the images.
    const Kernel::CPtr<ShockObject> automatic =
        WriteFlashSlideShowFolder(nullptr, Native(m_folder / "auto") + u"/", *show, pictures, pictures, {});
    ASSERT_NE(automatic, nullptr);
    player.SetMovie(automatic->GetMovie() + u"?flashvar1=desc.xml");
    // A stop straight after loading must not cancel the automatic start. The start is seen once
    // the waiting messages have been pumped.
    player.StopPlay();
    Pump();
    EXPECT_TRUE(player.IsPlaying()) << "it starts by itself once its host has set it up";
}

using FlashFrameTest = FlashPlayerTest;

TEST_F(FlashFrameTest, PlaysTheSlidesInOrderClosesOnEscAndLeavesNoFolder)
{
    Kernel::CPtr<AlbumItem> first(new AlbumItem);
    Kernel::CPtr<AlbumItem> unprepared(new AlbumItem);
    Kernel::CPtr<AlbumItem> second(new AlbumItem);
    // The entries are listed second before first on purpose, and one item has none. Red before
    // green in the checks below therefore proves that the item list, not this map, decides the
    // order.
    const FlashPreparedFiles prepared{
        {second.GetPtr(), {Still("green.bmp", kGreen), Still("green-t.bmp", kGreen, 100, 100)}},
        {first.GetPtr(), {Still("red.bmp", kRed), Still("red-t.bmp", kRed, 100, 100)}},
    };
    FlashSlideShowFrame frame;
    ASSERT_TRUE(frame.Create(m_main, {first.GetPtr(), unprepared.GetPtr(), second.GetPtr()}, prepared, Show(),
                             CRect(0, 0, 400, 300)));
    ASSERT_NE(frame.GetCommandTarget(), nullptr);
    // Kept in a local because the frame forgets its folder in Cleanup, while the last check still
    // needs the path.
    const CString folder = frame.GetFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists((folder + u"desc.xml").ToUtf8()));
    auto* player = dynamic_cast<ShockSlidePlayer*>(frame.GetRenderer()->GetPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetBGColor(), CString(u"# 0 0 0"));
    ASSERT_EQ(player->GetTotalFrames(), 2) << "only the items that were prepared, in the items' order";
    EXPECT_EQ(PixelAt(player->Render(CSize(400, 300)).GetPtr(), 200, 150), RGB(255, 0, 0));
    player->Step();
    EXPECT_EQ(PixelAt(player->Render(CSize(400, 300)).GetPtr(), 200, 150), RGB(0, 255, 0));

    frame.SetFocus();
    // Posted and not sent, so the key waits in the queue until the modal loop picks it up. If Esc
    // did not end the loop, the test would hang here instead of failing.
    frame.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(frame.RunModalLoop(0), 0) << "Esc reaches the command target, whose message ends the loop";
    frame.DestroyWindow();
    frame.Cleanup();
    EXPECT_TRUE(frame.GetFolder().IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(folder.ToUtf8()));
}

TEST_F(FlashFrameTest, AStyleWithoutItsMovieIsNotShownAndTakesItsFolderAlong)
{
    // With the movie gone the frame cannot be created. The empty item and file lists do not matter
    // for that result.
    std::filesystem::remove(m_folder / "galleries" / "Style.swf");
    FlashSlideShowFrame frame;
    EXPECT_FALSE(frame.Create(m_main, {}, {}, Show(), CRect(0, 0, 200, 100)));
    EXPECT_TRUE(frame.GetFolder().IsEmpty());
}

// A hover preview over the parent window that previews one item.
class TestPreview : public ItemHoverPreview {
public:
    // Keeps the plain pointer without owning the item, so the item must outlive the preview. The
    // test below declares the item first, which destroys it last.
    explicit TestPreview(AlbumItem* item) : m_item(item) {}
    BOOL Open(CWnd* parent)
    {
        // The player is asked for only when the window was created, as it needs a window to sit
        // in.
        return Create(AfxRegisterWndClass(0), u"Preview", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 100), parent, 1) &&
               ShowThroughPlayer(m_item);
    }

protected:
    AlbumItem* CurrentAlbumItem() override { return m_item; }
    void ClearTarget() override {}
    DWORD GetEraseColour() const override { return 0; }

private:
    AlbumItem* m_item;
};

// Adds hover previews to the fixture: photos that exist, photos that are missing, and slide show
// items built from both.
class FlashHoverTest : public FlashPlayerTest {
protected:
    void SetUp() override
    {
        FlashPlayerTest::SetUp();
        SlideShowPlayerHost::Install();
    }
    Kernel::CPtr<AlbumItem> Photo(const std::string& name, std::uint32_t colour)
    {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        EXPECT_EQ(item->SetFile(Still(name, colour, 80, 60)), 0) << name;
        return item;
    }
    Kernel::CPtr<AlbumItem> Missing()
    {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        // Describes a photo whose file was never written: the status names a path in the test
        // folder and is flagged missing.
        AlbumItemStatus* status = item->CreateStatus();
        status->SetKind(0x4);
        status->SetPath(Native(m_folder / "gone.jpg"));
        status->SetMissing(TRUE);
        return item;
    }
    Kernel::CPtr<FlashSlideShowItem> Item(const std::vector<Kernel::CPtr<AlbumItem>>& members)
    {
        Kernel::CPtr<FlashSlideShowItem> item(new FlashSlideShowItem);
        CPtrArray list;
        // The array takes plain pointers and owns nothing, so the counted pointers in members keep
        // the photos alive during the call.
        for (const auto& member : members)
            list.Add(member.GetPtr());
        EXPECT_TRUE(item->SetContents(Show().GetPtr(), list));
        return item;
    }
    // Reads the centre colour of each slide by moving the player through its frames, which leaves
    // it on the last one.
    static std::vector<COLORREF> Slides(ShockSlidePlayer* player)
    {
        std::vector<COLORREF> centres;
        for (long i = 0; i < player->GetTotalFrames(); ++i) {
            player->SetFrameNum(i);
            centres.push_back(PixelAt(player->Render(CSize(80, 60)).GetPtr(), 40, 30));
        }
        return centres;
    }
};

TEST_F(FlashHoverTest, FiveMembersCycleThroughTheFirstThreePhotosAndPlayByThemselves)
{
    const Kernel::CPtr<FlashSlideShowItem> item = Item({Photo("r.bmp", kRed), Missing(), Photo("g.bmp", kGreen),
                                                        Photo("b.bmp", kBlue), Photo("w.bmp", 0xFFFFFF)});
    TestPreview preview(item.GetPtr());
    ASSERT_TRUE(preview.Open(&m_parent));
    // Read while the preview is open, because the folder is expected to be gone once it is hidden.
    const CString folder = preview.GetTemporaryFolder();
    ASSERT_FALSE(folder.IsEmpty());
    auto* renderer = dynamic_cast<ShockRenderWnd*>(preview.GetPlayer());
    ASSERT_NE(renderer, nullptr);
    auto* player = dynamic_cast<ShockSlidePlayer*>(renderer->GetPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->GetAutoPlay()) << "the preview sets the style's Auto Play";
    ASSERT_EQ(player->GetTotalFrames(), 5) << "one slide a member";
    const std::vector<COLORREF> slides = Slides(player);
    // Each channel may differ by up to 23, so small shifts from scaling or compression pass, while
    // two of the pure colours differ by 255 in two channels.
    const auto near = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
               std::abs(GetBValue(a) - GetBValue(b)) < 24;
    };
    // The missing second member is passed over, so the first three photos are red, green and blue.
    // Slides 3 and 4 start over at red and green, and the white fifth member is never seen.
    const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0)};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(near(slides[i], expected[i])) << "slide " << i << " is " << std::hex << slides[i];
    preview.Hide();
    EXPECT_FALSE(std::filesystem::exists(folder.ToUtf8())) << "the preview folder goes with it";
}

TEST_F(FlashHoverTest, WithEveryMemberMissingEachSlideIsThePlaceholder)
{
    const Kernel::CPtr<FlashSlideShowItem> item = Item({Missing(), Missing()});
    CString folder;
    const Kernel::CPtr<ShockObject> movie = BuildFlashPreview(item.GetPtr(), folder);
    ASSERT_NE(movie, nullptr);
    ShockSlidePlayer player;
    ASSERT_TRUE(player.CreateControl(CRect(0, 0, 80, 60), &m_parent, 0));
    player.SetMovie(movie->GetMovie() + u"?flashvar1=" + movie->GetFlashVar1());
    ASSERT_EQ(player.GetTotalFrames(), 2);
    EXPECT_EQ(player.GetSlides()[0], player.GetSlides()[1]) << "both slides show the one placeholder picture";
    // BuildFlashPreview returns its folder through the argument, and here the test, not a preview
    // window, has to delete it.
    TempFolder::DeleteFolder(folder);
}

} // namespace
} // namespace SlideShowTests
