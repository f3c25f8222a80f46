// The clip window over clips the test writes: opening, the play states, looping past the end,
// replacing one clip by another, and the placeholder picture.
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"
#include "src/controls/AnimWnd.h"
#include "src/settings/TempFolder.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"

namespace {

// Being defined above the tests of its own file, this is initialised before they register, so
// UseQtHost has run by the time one of them starts.
const bool qtHost = TestSupport::UseQtHost();

// Each test gets its own folder, parent window and clip window. A failed ASSERT in SetUp skips the
// test body, but TearDown still runs.
class ClipWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150,
                                    nullptr, nullptr));
        // The rectangle is 170 - 10 = 160 wide and 130 - 10 = 120 high. The looping test counts on
        // both numbers, so change them together.
        ASSERT_TRUE(clip.Create(AfxRegisterWndClass(0), u"Clip", WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 130),
                                &parent, 1));
    }
    void TearDown() override
    {
        // The clip is closed first because destroying the parent takes its child windows along.
        clip.Close();
        parent.DestroyWindow();
    }
    // Returns the path even if the clip could not be written. The failure is recorded here, and
    // the Open that follows gets a path with no good clip behind it.
    CString Write(const std::string& name, const TestClipShape& shape)
    {
        const std::string path = (folder / name).string();
        EXPECT_TRUE(WriteTestClip(path, shape)) << name;
        return CString::FromUtf8(path);
    }
    // Declared first, so it is destroyed last, after the clip window that may still have one of
    // its files open.
    TestSupport::TestFolder folder;
    CWnd parent;
    AnimWnd clip;
};

TEST_F(ClipWindow, WhatCannotBeDecodedNeitherOpensNorPlays)
{
    folder.Write("noise.avi", std::string(3000, '\x11'));
    folder.Write("text.mkv", "just some words");
    // Only missing.mkv is never written, so the loop covers unreadable content as well as an
    // absent file.
    for (const char* name : {"noise.avi", "text.mkv", "missing.mkv"}) {
        EXPECT_FALSE(clip.Open(CString::FromUtf8((folder / name).string()), TRUE)) << name;
        EXPECT_FALSE(clip.Play()) << name;
        EXPECT_FALSE(clip.Pause()) << name;
        EXPECT_FALSE(clip.Stop()) << name;
        EXPECT_EQ(clip.GetPlayState(), AnimWnd::Stopped) << name;
        // Open was asked to loop, so this shows that a failed open does not keep the request.
        EXPECT_FALSE(clip.IsLooping()) << name;
        EXPECT_EQ(clip.GetVideoWindow(), nullptr) << name;
    }
}

TEST_F(ClipWindow, ASoundOnlyFileOpensWithNoVideoAttached)
{
    ASSERT_TRUE(clip.Open(Write("sound.wav", {.frames = 0, .soundSeconds = 0.5}), FALSE));
    EXPECT_TRUE(clip.IsAudioOnly());
    EXPECT_EQ(clip.GetVideoWindow(), nullptr);
    EXPECT_EQ(clip.GetPlayState(), AnimWnd::Stopped) << "an opened clip waits for Play";
    EXPECT_TRUE(clip.Play());
    EXPECT_EQ(clip.GetPlayState(), AnimWnd::Running);
}

TEST_F(ClipWindow, PlayStatesChangeOnlyWhenTheyDiffer)
{
    ASSERT_TRUE(clip.Open(Write("clip.mkv", {}), FALSE));
    // Pairs a call with the state expected after it. A call that asks for the state already held
    // must still return TRUE.
    struct Step {
        BOOL (AnimWnd::*call)();
        int state;
    };
    // The list ends with Play, so the Close below meets a running clip.
    for (const Step& step : {Step{&AnimWnd::Play, AnimWnd::Running}, Step{&AnimWnd::Play, AnimWnd::Running},
                             Step{&AnimWnd::Pause, AnimWnd::Paused}, Step{&AnimWnd::Pause, AnimWnd::Paused},
                             Step{&AnimWnd::Stop, AnimWnd::Stopped}, Step{&AnimWnd::Stop, AnimWnd::Stopped},
                             Step{&AnimWnd::Play, AnimWnd::Running}}) {
        EXPECT_TRUE((clip.*step.call)());
        EXPECT_EQ(clip.GetPlayState(), step.state);
    }
    EXPECT_TRUE(clip.Close());
    EXPECT_EQ(clip.GetPlayState(), AnimWnd::Stopped);
    EXPECT_FALSE(clip.Play()) << "closed";
}

TEST_F(ClipWindow, ALoopingClipPlaysOnPastItsEndAndShowsItsFrames)
{
    // Ten frames at ten a second last one second, so the wrap comes soon. 64 x 48 has the same 4:3
    // shape as the 160 x 120 window.
    ASSERT_TRUE(clip.Open(Write("second.mkv", {.width = 64, .height = 48, .framesPerSecond = 10, .frames = 10}), TRUE));
    EXPECT_FALSE(clip.IsAudioOnly());
    CWnd* video = clip.GetVideoWindow();
    ASSERT_NE(video, nullptr);
    CRect client;
    video->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 160, 120)) << "the video covers the whole window";
    ASSERT_TRUE(clip.Play());
    long highest = 0;
    bool wrapped = false;
    // A wrap counts once the counter has reached 10 and then reads 1 to 9: readings of 9, 10, 3
    // set it at the 3. A reading of 0 is not enough, as a counter merely put back to the start
    // would show that too.
    TestSupport::PumpMessagesUntil([&] {
        const long now = clip.GetFrameCounter();
        wrapped = wrapped || (highest == 10 && now > 0 && now < highest);
        highest = std::max(highest, now);
        return wrapped;
    });
    // Exactly 10 means the counter starts over with the clip instead of adding up across rounds.
    EXPECT_EQ(highest, 10);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(clip.GetPlayState(), AnimWnd::Running);

    // The gradient of the clip reaches the screen: the row across the middle is not one colour.
    TestSupport::PumpMessages();
    const QImage shown = RenderWindowImage(video->GetSafeHwnd());
    ASSERT_EQ(shown.width(), 160);
    std::set<QRgb> colours;
    // Row 60 is the middle of the 120 rows. A picture that never arrived would leave a single
    // colour in the set.
    for (int x = 0; x < shown.width(); ++x)
        colours.insert(shown.pixel(x, 60));
    EXPECT_GT(colours.size(), 10u);
}

TEST_F(ClipWindow, ASecondOpenReplacesTheFirst)
{
    ASSERT_TRUE(clip.Open(Write("first.mkv", {}), TRUE));
    ASSERT_TRUE(clip.Play());
    CWnd* firstVideo = clip.GetVideoWindow();
    ASSERT_NE(firstVideo, nullptr);
    // The handle is kept because the second Open may delete the object behind firstVideo, while
    // IsWindow can still be asked about a handle whose window is gone.
    const HWND firstVideoHandle = firstVideo->GetSafeHwnd();
    // The first clip loops and runs while this one is opened without looping, so the checks below
    // show that neither the loop flag, the state nor the frame count is carried over.
    ASSERT_TRUE(clip.Open(Write("second.wav", {.frames = 0, .soundSeconds = 0.3}), FALSE));
    EXPECT_FALSE(::IsWindow(firstVideoHandle)) << "the first clip's video is gone";
    EXPECT_EQ(clip.GetVideoWindow(), nullptr);
    EXPECT_TRUE(clip.IsAudioOnly());
    EXPECT_FALSE(clip.IsLooping());
    EXPECT_EQ(clip.GetPlayState(), AnimWnd::Stopped);
    EXPECT_EQ(clip.GetFrameCounter(), 0);
}

TEST_F(ClipWindow, ThePlaceholderIsWrittenOrNotNamedAtAll)
{
    CString path;
    const CString written = clip.WritePlaceholderImage(path);
    EXPECT_EQ(written, path);
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_TRUE(path.Right(4) == u".PNG");
    const QImage saved(QString::fromStdString(path.ToUtf8()));
    EXPECT_EQ(saved.size(), QSize(100, 100));

    // Without the temporary folder nothing can be saved, and no path is given.
    const std::filesystem::path temporary = TempFolder::Instance().GetFolder().ToUtf8();
    std::filesystem::remove_all(temporary);
    // Starts with text in it so that the test can tell a cleared path from one left untouched.
    CString failed = u"stale";
    EXPECT_TRUE(clip.WritePlaceholderImage(failed).IsEmpty());
    EXPECT_TRUE(failed.IsEmpty());
    // The folder belongs to the shared TempFolder instance, so it is put back for whatever uses it
    // later in the same process. The checks above are EXPECTs, so a failure there still gets here.
    std::filesystem::create_directories(temporary);
}

} // namespace
