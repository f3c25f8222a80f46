// The hover previews of the photowell cells and the calendar days: what opens after the delay
// for sound, video and photos, a second hover that does not restart it, leaving early, a click
// through a playing preview, write-locked items, the setting, GIF frames and the one-item days.
#include "tests/src/views/PhotowellSelectFixture.h"
#include "tests/src/views/SectionedModeFixture.h"

#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeItemHoverPreview.h"
#include "src/views/photowell/PhotowellModeItemHoverPreview.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "platform/core/FileSystem.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"

#include <QCursor>

namespace ViewTests {
namespace {

// The photowell tests rest the pointer on a cell, advance the test clock past a two-second delay
// and look at what became of the preview window: armed, open, visible or playing. The preview
// belongs to the select tool, so hovering drives it, while some tests call ShowForItem themselves
// and pass a null item to close it. The album item's lock flags show whether a preview still holds
// its item. The calendar test at the end uses a preview of its own and checks only whether a day
// arms it.
constexpr DWORD StatusParts =
    AlbumItemStatus::SetFileExifDate | AlbumItemStatus::SetFileHeader | AlbumItemStatus::SetFileClassify;

// Album items hold their paths as CString, so the native path is converted before it is handed to
// one.
CString PathOf(const std::filesystem::path& path)
{
    return FileSystem::FromNative(path.string());
}

// Gives the item the file and the kind bits.
void PointAt(AlbumItem* item, const CString& path, DWORD kind)
{
    AlbumItemStatus* status = item->GetStatus();
    // The file is set first and the kind afterwards, so the caller's kind bits stand whatever
    // SetFile derived from the file. The GIF test relies on this to have its picture treated as a
    // video.
    status->SetFile(item, path, nullptr, TRUE, TRUE, StatusParts);
    status->SetKind(kind);
}

// Provides an album of six items in which the second is a real clip and the third a real sound
// file, with the preview setting switched on.
class HoverPreviewTest : public PhotowellSelectFixture {
protected:
    void SetUp() override
    {
        PhotowellSelectFixture::SetUp();
        m_document.GetUser()->SetHoverPreview(TRUE);
        // The setting counts in seconds, and Delay below is the same time in milliseconds, so the
        // two have to change together.
        m_document.GetUser()->SetHoverPreviewDelay(2);
        ASSERT_TRUE(WriteTestClip(m_folder.Path() / "clip.mkv", {.width = 64, .height = 48, .frames = 20}));
        ASSERT_TRUE(WriteTestClip(m_folder.Path() / "sound.wav", {.frames = 0, .soundSeconds = 1}));
        // The album must be shown before the rest: the tool, its preview and the items that Album
        // looks up are all reached through the shown mode.
        ASSERT_NE(ShowAlbum(6), nullptr);
        ASSERT_NE(m_tool, nullptr);
        m_preview = m_tool->GetHoverPreview();
        ASSERT_NE(m_preview, nullptr);
        PointAt(Album(Video), PathOf(m_folder.Path() / "clip.mkv"), AlbumItemKind::Video);
        PointAt(Album(Audio), PathOf(m_folder.Path() / "sound.wav"), AlbumItemKind::Audio);
    }

    // These are cell indices in the shown mode, and they match the two PointAt calls in SetUp.
    enum { Photo = 0, Video = 1, Audio = 2 };
    AlbumItem* Album(int index) const { return m_mode->GetItem(index)->GetAlbumItem(); }
    CPoint Picture(int index) const
    {
        BOOL pending = FALSE;
        int placeholder = PlaceholderNone;
        // The picture's rectangle depends on which placeholder, if any, stands in for the
        // thumbnail, so that is asked first and passed on to the layout.
        m_mode->GetItem(index)->GetThumbnail(pending, placeholder);
        CRect picture;
        ItemLayout(index)->GetPictureRect(picture, placeholder);
        return Part(index, picture).CenterPoint();
    }
    // Rests the pointer on the picture, where the show timer looks for it too; false when this
    // display cannot place the pointer.
    bool RestOn(CPoint client)
    {
        POINT screen = client;
        ::ClientToScreen(m_view->GetSafeHwnd(), &screen);
        // Both the real cursor and the hover message are needed, because the message starts the
        // preview and the timer later asks where the cursor is. The position is read back since a
        // display may ignore the request.
        QCursor::setPos(screen.x, screen.y);
        Hover(client);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        return cursor.x == screen.x && cursor.y == screen.y;
    }
    // An armed preview already has a window that waits for its delay, so the existence of the
    // window alone does not mean that the preview has opened. Sound counts as open here although
    // its window stays hidden.
    bool Open() const { return m_preview->GetSafeHwnd() != nullptr && !m_preview->IsArmed(); }
    bool Visible() const { return m_preview->GetSafeHwnd() != nullptr && m_preview->IsWindowVisible(); }
    static constexpr ULONGLONG Delay = 2000;

    TestSupport::TestFolder m_folder;
    // The tool owns the preview; this is only a borrowed pointer.
    PhotowellModeItemHoverPreview* m_preview = nullptr;
};

TEST_F(HoverPreviewTest, OnlySoundAndVideoOpenAndOnlyAfterTheDelay)
{
    struct Case {
        const char* what;
        int index;
        bool armed;
        bool visible;
        bool playing;
    };
    const Case cases[] = {
        {"a photo gets none", Photo, false, false, false},
        {"a video plays in a shown window", Video, true, true, true},
        {"sound is heard from a hidden window", Audio, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!RestOn(Picture(c.index)))
            GTEST_SKIP() << "this display cannot place the pointer";
        EXPECT_EQ(m_preview->IsArmed() == TRUE, c.armed);
        if (c.armed) {
            EXPECT_EQ(m_preview->GetDlgCtrlID(), static_cast<int>(ItemHoverPreview::WindowId));
            EXPECT_FALSE(m_preview->IsWindowVisible()) << "nothing shows before the delay";
            EXPECT_TRUE(Album(c.index)->GetLockFlags() & AlbumItem::ReadLock) << "read-locked while it lives";
            CString name;
            m_preview->GetWindowText(name);
            EXPECT_EQ(name, CString(u"HoverPreview"));
        }
        // The clock stops at 1999 ms and then moves to 2000, which pins the opening to the exact
        // end of the delay.
        Advance(Delay - 1);
        EXPECT_FALSE(Open()) << "one millisecond early";
        Advance(1);
        EXPECT_EQ(Open(), c.armed);
        EXPECT_EQ(Visible(), c.visible);
        EXPECT_EQ(m_preview->GetPlayState() == AnimWnd::Running, c.playing);
        // Away from the cells the tool closes it and the lock goes.
        Hover(CPoint(890, 490));
        // Closing destroys the window, so each case starts without one left by the case before.
        EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr);
        EXPECT_EQ(Album(c.index)->GetLockFlags(), 0u);
    }
}

// A video whose first picture cannot be decoded (here its index points past the end of the file)
// still shows where the pointer rests: the clip placeholder, not an empty window.
TEST_F(HoverPreviewTest, AVideoThatCannotBePlayedShowsTheClipPlaceholder)
{
    ASSERT_TRUE(WriteTestClip(m_folder.Path() / "cut.mp4", {.samplesCut = true}));
    PointAt(Album(Video), PathOf(m_folder.Path() / "cut.mp4"), AlbumItemKind::Video);
    // The expected picture comes from the same loader that the preview class offers, so the check
    // holds whatever size that picture has.
    const Kernel::CPtr<LtUserMemBitmap> placeholder = AnimWnd::LoadPlaceholderImage();
    ASSERT_TRUE(placeholder);
    if (!RestOn(Picture(Video)))
        GTEST_SKIP() << "this display cannot place the pointer";
    Advance(Delay);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Visible());
    EXPECT_NE(m_preview->GetPlayState(), AnimWnd::Running) << "nothing plays";
    // The placeholder takes the form of a single frame, so it is read through the same calls as
    // the frames of an animation.
    ASSERT_EQ(m_preview->GetFrameCount(), 1);
    EXPECT_EQ(m_preview->GetFrame(0)->GetWidth(), placeholder->GetWidth());
    EXPECT_EQ(m_preview->GetFrame(0)->GetHeight(), placeholder->GetHeight());
    Hover(CPoint(890, 490));
    EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr);
}

TEST_F(HoverPreviewTest, HoveringTheSameItemAgainDoesNotRestartIt)
{
    if (!RestOn(Picture(Video)))
        GTEST_SKIP() << "this display cannot place the pointer";
    // Half the delay passes before the second hover, one pixel further on, and half after it: 1000
    // + 1000 = 2000 ms. Had the second hover restarted the timer, 1000 ms would still be missing.
    Advance(Delay / 2);
    ASSERT_TRUE(RestOn(Picture(Video) + CPoint(1, 1)));
    Advance(Delay / 2);
    ASSERT_TRUE(Open()) << "the first hover's timer still counts";
    const HWND window = m_preview->GetSafeHwnd();
    ASSERT_TRUE(RestOn(Picture(Video)));
    Advance(Delay);
    // An unchanged window handle shows that the preview was left alone and not closed and opened
    // again.
    EXPECT_EQ(m_preview->GetSafeHwnd(), window);
    EXPECT_EQ(m_preview->GetPlayState(), AnimWnd::Running);
}

TEST_F(HoverPreviewTest, LeavingBeforeTheDelayOpensNothing)
{
    // The pointer leaves once to empty space and once to a photo, which gets no preview of its own
    // but must still end the one waiting.
    for (CPoint away : {CPoint(890, 490), Picture(Photo)}) {
        if (!RestOn(Picture(Video)))
            GTEST_SKIP() << "this display cannot place the pointer";
        Advance(Delay / 2);
        RestOn(away);
        // By now 3000 ms have passed since the first hover, so a timer left running would have
        // fired.
        Advance(Delay);
        EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr);
        EXPECT_EQ(Album(Video)->GetLockFlags(), 0u);
    }
}

TEST_F(HoverPreviewTest, AClickOnAPlayingPreviewSelectsTheThumbnailUnderItAndClosesIt)
{
    // Another item is selected first, so the final check proves that the click moved the
    // selection.
    Select({Photo});
    if (!RestOn(Picture(Video)))
        GTEST_SKIP() << "this display cannot place the pointer";
    Advance(Delay);
    ASSERT_TRUE(Visible());
    // The video covers the preview: the click lands on the clip's own window.
    CWnd* video = m_preview->GetVideoWindow();
    ASSERT_NE(video, nullptr);
    // The point counts from the corner of the video window, not of the view.
    InputTo(video->GetSafeHwnd(), WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
    Pump();
    EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr) << "the press closes the preview";
    // The press has destroyed the window it landed on, so the release goes to the view, over the
    // same picture.
    Input(WM_LBUTTONUP, Picture(Video));
    Pump();
    EXPECT_EQ(Selected(), std::vector<int>{Video});
    EXPECT_EQ(Album(Video)->GetLockFlags(), 0u);
}

TEST_F(HoverPreviewTest, AWriteLockedItemOrTheSettingOffGetsNone)
{
    ASSERT_TRUE(Album(Video)->AddWriteLock());
    RestOn(Picture(Video));
    EXPECT_FALSE(m_preview->IsArmed());
    EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr);
    // The flags hold the write lock alone: the refused preview has added no read lock beside it.
    EXPECT_EQ(Album(Video)->GetLockFlags(), static_cast<DWORD>(AlbumItem::WriteLock));
    ASSERT_TRUE(Album(Video)->RemoveWriteLock());
    Hover(CPoint(890, 490));

    // Turned off while sound plays: the tool's closing call still closes it.
    RestOn(Picture(Audio));
    Advance(Delay);
    ASSERT_EQ(m_preview->GetPlayState(), AnimWnd::Running);
    m_document.GetUser()->SetHoverPreview(FALSE);
    // A null item closes the preview even with the setting off. If the setting were tested before
    // that, the sound would play on with nothing to stop it.
    EXPECT_EQ(m_preview->ShowForItem(m_view.get(), nullptr), 0);
    EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr);
    EXPECT_NE(m_preview->GetPlayState(), AnimWnd::Running);
    EXPECT_EQ(Album(Audio)->GetLockFlags(), 0u);

    RestOn(Picture(Audio));
    EXPECT_FALSE(m_preview->IsArmed());
    // The direct call shows that the preview itself honours the setting, whatever the tool does
    // before calling it.
    EXPECT_EQ(m_preview->ShowForItem(m_view.get(), m_mode->GetItem(Audio)), 0);
}

TEST_F(HoverPreviewTest, ItemsOnlyTheSlideshowPlayerCouldPlayOrAMissingFileGetNone)
{
    struct Case {
        const char* what;
        DWORD kind;
        int code;
        O2DLtGeneral transform;
        BOOL missing;
    };
    const Case cases[] = {
        {"a slideshow", AlbumItemKind::SlideShow | AlbumItemKind::Collection, FileInfoCode::Unknown, {}, FALSE},
        {"a Flash slideshow", AlbumItemKind::FlashSlideShow, FileInfoCode::Unknown, {}, FALSE},
        {"a turned video", AlbumItemKind::Video, FileInfoCode::Unknown, O2DLtGeneral(0, -1, 0, 1, 0, 0), FALSE},
        {"a QuickTime movie", AlbumItemKind::Video, FileInfoCode::Mov, {}, FALSE},
        {"a missing clip", AlbumItemKind::Video, FileInfoCode::Unknown, {}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumItem* item = Album(Video);
        // One item serves all the cases, so all four properties are set each time, or a value from
        // one case would decide the next. The item still points at a playable clip, which leaves
        // these properties as the reason for the refusal.
        item->GetStatus()->SetKind(c.kind);
        item->GetStatus()->SetFileInfoCode(c.code);
        item->GetStatus()->SetMissing(c.missing);
        item->SetDisplayTransform(c.transform);
        EXPECT_EQ(m_preview->ShowForItem(m_view.get(), m_mode->GetItem(Video)), 0);
        EXPECT_EQ(m_preview->GetSafeHwnd(), nullptr);
        EXPECT_EQ(item->GetLockFlags(), 0u);
        m_preview->ShowForItem(m_view.get(), nullptr);
    }
}

TEST_F(HoverPreviewTest, AnAnimatedGifStepsThroughFramesNoLargerThan150Pixels)
{
    const std::filesystem::path gif = m_folder.Path() / "moving.gif";
    ASSERT_TRUE(ImageFixtures::WriteGif(gif, 400, 200, 3));
    PointAt(Album(Video), PathOf(gif), AlbumItemKind::Video);
    // These two make sure that the file was recognised as a GIF of three frames, since otherwise
    // the checks on the frames would test something else.
    ASSERT_EQ(Album(Video)->GetStatus()->GetFileInfoCode(), FileInfoCode::Gif);
    ASSERT_EQ(Album(Video)->GetStatus()->GetFrameCount(), 3);
    if (!RestOn(Picture(Video)))
        GTEST_SKIP() << "this display cannot place the pointer";
    Advance(Delay);
    ASSERT_TRUE(Visible());
    ASSERT_EQ(m_preview->GetFrameCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The longer side is brought down to the limit and the other follows in proportion, so 400
        // x 200 becomes 150 x 75.
        EXPECT_EQ(m_preview->GetFrame(i)->GetWidth(), ItemHoverPreview::MaxFrameSide) << "400 x 200 decoded small";
        EXPECT_EQ(m_preview->GetFrame(i)->GetHeight(), ItemHoverPreview::MaxFrameSide / 2);
    }
    EXPECT_EQ(m_preview->GetPlayState(), AnimWnd::Stopped) << "frames play without a clip";
    EXPECT_EQ(m_preview->GetFrameIndex(), 0);
    // After the third frame the index returns to 0, so the animation runs in a loop.
    for (int step : {1, 2, 0}) {
        Advance(ItemHoverPreview::FramePeriod);
        EXPECT_EQ(m_preview->GetFrameIndex(), step);
    }
}

// The calendars: a day previews only its one item.
class MonthHoverPreviewTest : public SectionedModeTest<MonthMode, ViewModeId::Month> {
protected:
    void SetUp() override
    {
        SectionedModeTest::SetUp();
        // The delay is left as it is because this test looks at arming and never waits for the
        // preview to open.
        m_document.GetUser()->SetHoverPreview(TRUE);
    }
};

TEST_F(MonthHoverPreviewTest, ADayPreviewsOnlyWhenItHoldsExactlyOneItem)
{
    const COleDateTime one(2009, 2, 10, 12, 0, 0), two(2009, 2, 12, 12, 0, 0);
    AddAlbum({{one}, {two}, {two}});
    // All three items are of a kind that can have a preview, so the number of items in a day is
    // what decides.
    for (int i = 0; i < 3; ++i)
        Album(i)->GetStatus()->SetKind(AlbumItemKind::Audio);
    // The month is chosen before the mode is shown, so that the days looked up below are among
    // those it displays.
    m_document.GetUser()->SetMonthModeDate(one);
    Resize(800, 600);
    MonthMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    Pump();
    MonthModeItemHoverPreview preview;
    struct Case {
        const char* what;
        COleDateTime date;
        int result;
    };
    const Case cases[] = {
        {"one sound item", one, 1},
        {"two items", two, 0},
        {"an empty day", COleDateTime(2009, 2, 11, 12, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonthModeItemDay* day = mode->FindDayOfDate(c.date);
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(preview.ShowForItem(m_view.get(), day), c.result);
        EXPECT_EQ(preview.IsArmed() == TRUE, c.result == 1);
        EXPECT_EQ(preview.GetDlgCtrlID() == static_cast<int>(ItemHoverPreview::WindowId), c.result == 1);
        // This call closes the preview after each case, so an armed one is not carried into the
        // next day. The lock checked afterwards is that of the single item on the first date.
        preview.ShowForItem(m_view.get(), nullptr);
        EXPECT_EQ(preview.GetSafeHwnd(), nullptr);
        EXPECT_EQ(Album(0)->GetLockFlags(), 0u);
    }
}

} // namespace
} // namespace ViewTests
