// The file choosers' preview: upright stills, icons at their own size, video playing in the
// preview, sound in the invisible player, no reload of the file already shown, and the plain
// face of files it cannot show.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>


#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/import/ImportPreview.h"
#include "src/import/MediaPreview.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"

namespace {

// Initialised during program start, ahead of the test bodies, so the Qt host is already chosen
// when SetUp creates the first window.
const bool qtHost = TestSupport::UseQtHost();

// Every test has its own folder, a 400 x 300 popup standing in for the file chooser, and a
// MediaPreview. Tests write a file, call Show, and call Settle before they look at decoded frames,
// because loading runs on a timer and needs messages to be pumped.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), u"Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        // Show hands the dialog to the preview, so the preview has to go while the dialog's window
        // still exists. Members are destroyed only after TearDown, so without this reset
        // DestroyWindow would run first.
        preview.reset();
        dialog.DestroyWindow();
    }
    CString File(const std::string& name, const std::string& bytes)
    {
        return ItemFixtures::PathOf(folder.Write(name, bytes));
    }
    int Show(const CString& path) { return preview->Show(&dialog, path, frame, O2DLtGeneral()); }
    // Runs messages until the preview's load timer has done its work.
    void Settle()
    {
        // The window is read once, before pumping, so a later Show that brings a new window needs
        // its own Settle. With no window the condition is true at once and nothing is waited for.
        ImportPreview* window = preview->GetPreviewWindow();
        TestSupport::PumpMessagesUntil([&] { return !window || !window->IsLoadPending(); });
    }

    TestSupport::TestFolder folder;
    CWnd dialog;
    std::unique_ptr<MediaPreview> preview = std::make_unique<MediaPreview>();
    // 300 x 200 in the dialog's client coordinates, with its centre at (170, 120). The rectangles
    // expected in the tests are worked out from that centre.
    const CRect frame{20, 20, 320, 220};
};

TEST_F(Preview, ATurnedPhotoIsShownUprightAtPreviewSize)
{
    const CString path = File("turned.jpg", ItemFixtures::Jpeg(400, 200, 6, "2001:02:03 04:05:06"));
    ASSERT_EQ(Show(path), 1);
    const CRect rect = preview->GetPreviewRect(frame);
    // The quarter turn makes 400 x 200 into 200 x 400. In the 300 x 200 frame the height is the
    // limit, so the scale is 200 / 400 = 0.5 and the picture is 100 x 200. Centred on x = 170 it
    // runs from 120 to 220.
    EXPECT_EQ(rect, CRect(120, 20, 220, 220)) << "stored 400 x 200, shown 100 x 200, centred";
    ImportPreview* window = preview->GetPreviewWindow();
    ASSERT_NE(window, nullptr);
    CRect placed;
    window->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates while the preview rectangle is relative to the
    // dialog, so one must be converted before they can be compared.
    dialog.ScreenToClient(&placed);
    EXPECT_EQ(placed, rect);
    Settle();
    ASSERT_EQ(window->GetFrameCount(), 1);
    const LtUserMemBitmap* decoded = window->GetFrame(0);
    // Half the stored size without the turn would be 200 x 100, so the two sizes together show
    // both the scaling and the turn.
    EXPECT_EQ(decoded->GetWidth(), 100) << "decoded at the window's size, then turned";
    EXPECT_EQ(decoded->GetHeight(), 200);
}

TEST_F(Preview, ThePictureAlreadyShownIsNotLoadedAgain)
{
    const CString path = File("photo.jpg", ItemFixtures::Jpeg(64, 48, 1, ""));
    ASSERT_EQ(Show(path), 1);
    Settle();
    const HWND first = preview->GetPreviewWindow()->GetSafeHwnd();
    // Two null handles would also compare equal below, so the first one must be real for the
    // comparison to mean anything.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Show(path), 1);
    EXPECT_EQ(preview->GetPreviewWindow()->GetSafeHwnd(), first) << "the same window, not a new load";
    // Another file, even one whose name differs only in case, is a new show.
    const CString other = File("PHOTO.jpg", ItemFixtures::Jpeg(64, 48, 1, ""));
    EXPECT_EQ(Show(other), 1);
    EXPECT_EQ(preview->GetShownStatus().GetFileName(), other);
}

TEST_F(Preview, SoundShowsTheSpeakerAtItsOwnSizeCentredUntilAPictureComes)
{
    const std::string sound = (folder / "tune.wav").string();
    ASSERT_TRUE(WriteTestClip(sound, {.frames = 0, .soundSeconds = 0.5}));
    ASSERT_EQ(Show(CString::FromUtf8(sound)), 1);
    // A 100 x 100 icon reaches 50 to each side of (170, 120), which gives 120 to 220 across and 70
    // to 170 down.
    EXPECT_EQ(preview->GetPreviewRect(frame), CRect(120, 70, 220, 170)) << "a 100 x 100 icon, centred";
    EXPECT_NE(preview->GetShownStatus().GetFileName(), CString::FromUtf8(sound)) << "the icon stands in";
    Settle();
    ImportPreview* window = preview->GetPreviewWindow();
    ASSERT_EQ(window->GetFrameCount(), 1);
    EXPECT_EQ(window->GetFrame(0)->GetWidth(), 100);
    EXPECT_EQ(window->GetFrame(0)->GetHeight(), 100);
    // The clip window plays sound without an output device too (it drops it), so the player
    // starts either way.
    ImportPreview* player = preview->GetAudioPlayer();
    ASSERT_NE(player, nullptr) << "the sound plays in the invisible player";
    {
        EXPECT_TRUE(player->IsAudioOnly());
        EXPECT_EQ(player->GetPlayState(), AnimWnd::Running);
        CRect hidden;
        player->GetClientRect(&hidden);
        EXPECT_TRUE(hidden.IsRectEmpty()) << "the player shows nothing";
    }

    // A stand-in icon is shown afresh every time; a picture ends any sound.
    EXPECT_EQ(Show(CString::FromUtf8(sound)), 1);
    EXPECT_NE(preview->GetPreviewWindow()->GetSafeHwnd(), nullptr);
    ASSERT_EQ(Show(File("photo.jpg", ItemFixtures::Jpeg(64, 48, 1, ""))), 1);
    EXPECT_EQ(preview->GetAudioPlayer(), nullptr);
}

TEST_F(Preview, AVideoPlaysInThePreviewAtItsOwnSizeAndLoops)
{
    const std::string clip = (folder / "clip.mkv").string();
    ASSERT_TRUE(WriteTestClip(clip, {.width = 64, .height = 48, .framesPerSecond = 10, .frames = 5}));
    ASSERT_EQ(Show(CString::FromUtf8(clip)), 1);
    EXPECT_EQ(preview->GetShownStatus().GetFileName(), CString::FromUtf8(clip)) << "no film icon";
    // Half of 64 x 48 is 32 x 24, so around (170, 120) the clip covers 138 to 202 and 96 to 144.
    // The frame has room for more, which is how enlarging would show up.
    EXPECT_EQ(preview->GetPreviewRect(frame), CRect(138, 96, 202, 144)) << "64 x 48, centred, not enlarged";
    EXPECT_EQ(preview->GetAudioPlayer(), nullptr);
    ImportPreview* window = preview->GetPreviewWindow();
    ASSERT_NE(window->GetVideoWindow(), nullptr);
    EXPECT_TRUE(window->IsLooping());
    EXPECT_EQ(window->GetPlayState(), AnimWnd::Running);
    // Frames reach the screen, and the clip starts again after its fifth.
    long highest = 0;
    bool wrapped = false;
    TestSupport::PumpMessagesUntil([&] {
        const long now = window->GetFrameCounter();
        // A wrap counts only once the counter has been seen at 5 and is then lower but above zero:
        // 3, 4, 5, 1 qualifies, while 5 followed by 0 does not yet, since that could be a clip
        // that merely stopped. If a poll misses the fifth frame, highest stays at 4 and a later
        // round gets another chance.
        wrapped = wrapped || (highest == 5 && now > 0 && now < highest);
        highest = std::max(highest, now);
        return wrapped;
    });
    EXPECT_TRUE(wrapped);
    const QImage shown = RenderWindowImage(window->GetVideoWindow()->GetSafeHwnd());
    std::set<QRgb> colours;
    // One row through the middle is enough: a blank window would give a single colour, whereas the
    // gradient gives many.
    for (int x = 0; x < shown.width(); ++x)
        colours.insert(shown.pixel(x, shown.height() / 2));
    EXPECT_GT(colours.size(), 10u) << "the clip's gradient, not a blank window";
}

TEST_F(Preview, WhatAVideoFileHoldsDecidesBetweenTheClipAndAnIcon)
{
    const CRect icon(120, 70, 220, 170);
    struct Case {
        const char* name;
        TestClipShape clip; // written as a clip when it has frames or sound
        bool player;
    };
    // Both names carry video extensions, so only the contents can tell the cases apart. The first
    // is a real clip with sound and no frames; the second has neither, so it is written below as
    // 300 equal bytes that form no clip.
    for (const Case& c : {Case{"sound-only.mkv", {.frames = 0, .soundSeconds = 0.5}, true},
                          Case{"broken.mp4", {.frames = 0}, false}}) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / c.name).string();
        if (c.clip.frames > 0 || c.clip.soundSeconds > 0)
            ASSERT_TRUE(WriteTestClip(path, c.clip));
        else
            folder.Write(c.name, std::string(300, '\x05'));
        ASSERT_EQ(Show(CString::FromUtf8(path)), 1);
        EXPECT_NE(preview->GetShownStatus().GetFileName(), CString::FromUtf8(path)) << "an icon stands in";
        EXPECT_EQ(preview->GetPreviewRect(frame), icon);
        ImportPreview* player = preview->GetAudioPlayer();
        // Compares presence, not the pointer itself: the sound-only clip must have a player and
        // the broken file must have none.
        EXPECT_EQ(player != nullptr, c.player);
        if (player) {
            EXPECT_TRUE(player->IsAudioOnly());
            EXPECT_EQ(player->GetPlayState(), AnimWnd::Running);
        }
    }
}

TEST_F(Preview, AnAnimationStepsThroughItsFramesAndWraps)
{
    const auto path = folder / "moving.gif";
    ASSERT_TRUE(ImageFixtures::WriteGif(path, 40, 30, 3));
    ASSERT_EQ(Show(ItemFixtures::PathOf(path)), 1);
    Settle();
    ImportPreview* window = preview->GetPreviewWindow();
    ASSERT_EQ(window->GetFrameCount(), 3);
    EXPECT_EQ(window->GetFrameIndex(), 0);
    // Starting at frame 0 of three, the steps lead to 1 and 2, wrap to 0 and go on to 1, so
    // stepping is also checked after the wrap.
    for (const int expected : {1, 2, 0, 1}) {
        // The timer message is sent directly, so the test does not wait for the animation's own
        // delays. SendMessage returns after the message is handled, and no messages are pumped
        // between the steps, so a real timer tick cannot slip in and add one.
        window->SendMessage(WM_TIMER, ImportPreview::kAnimationTimer, 0);
        EXPECT_EQ(window->GetFrameIndex(), expected);
    }
}

TEST_F(Preview, AFileItCannotShowPaintsOnlyTheButtonFace)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // One file has an extension that is not a picture's; the other has a picture's extension with
    // contents that cannot be decoded.
    for (const Case& c : {Case{"notes.xyz", "some words"}, Case{"broken.jpg", std::string(200, '\x07')}}) {
        SCOPED_TRACE(c.name);
        // The result is left unchecked because both outcomes are accepted: no window at all, or a
        // window painted plain.
        Show(File(c.name, c.bytes));
        Settle();
        ImportPreview* window = preview->GetPreviewWindow();
        if (!window->GetSafeHwnd())
            continue; // nothing shown at all is plain too
        const QImage shown = RenderWindowImage(window->GetSafeHwnd());
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the colour is
        // rebuilt channel by channel. The comparison masks off the top byte, which leaves alpha
        // out of it.
        const QRgb expected = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y) & 0xffffff, expected & 0xffffff) << x << "," << y;
    }
}

} // namespace
