// Clips the test writes, read frame by frame and played on the worker thread into a window.
#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

#include "platform/media/MediaClip.h"
#include "platform/media/MediaReader.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"

namespace {

using Media::MediaClip;
using Media::MediaReader;

constexpr UINT kClipMessage = WM_USER + 300;

std::string Clip(const TestSupport::TestFolder& folder, const std::string& name, const TestClipShape& shape)
{
    const std::string path = (folder / name).string();
    EXPECT_TRUE(WriteTestClip(path, shape)) << name;
    return path;
}

TEST(MediaReader, OpensWhatHoldsAStreamAndRefusesTheRest)
{
    TestSupport::TestFolder folder;
    Clip(folder, "clip.mkv", {});
    Clip(folder, "sound.wav", {.frames = 0, .soundSeconds = 0.5});
    Clip(folder, "index-past-end.mp4", {.samplesCut = true});
    Clip(folder, "frames-cut.avi", {.samplesCut = true});
    folder.Write("noise.mkv", std::string(4000, '\x5a'));
    folder.Write("empty.avi", "");
    // Containers that name other files: the named clip must not be opened through them.
    folder.Write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\nclip.mkv\n"
                              "#EXT-X-ENDLIST\n");
    folder.Write("list.ffconcat", "ffconcat version 1.0\nfile clip.mkv\n");
    std::filesystem::create_directory(folder / "folder.mkv");

    struct Case {
        const char* name;
        bool opens;
        bool video = false;
        bool audio = false;
    };
    for (const Case& c : {Case{"clip.mkv", true, true, false}, Case{"sound.wav", true, false, true},
                          Case{"index-past-end.mp4", false},
                          Case{"frames-cut.avi", false},
                          Case{"noise.mkv", false}, Case{"empty.avi", false}, Case{"missing.mkv", false},
                          Case{"folder.mkv", false}, Case{"list.m3u8", false}, Case{"list.ffconcat", false}}) {
        MediaReader reader;
        EXPECT_EQ(reader.Open((folder / c.name).string()), c.opens) << c.name;
        EXPECT_EQ(reader.HasVideo(), c.video) << c.name;
        EXPECT_EQ(reader.HasAudio(), c.audio) << c.name;
    }
}

TEST(MediaReader, ANameIsAFileNeverAProtocol)
{
    TestSupport::TestFolder folder;
    Clip(folder, "clip.mkv", {});
    folder.Write("concat:clip.mkv", "not a clip");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    MediaReader reader;
    const bool opened = reader.Open("concat:clip.mkv");
    std::filesystem::current_path(previous);
    EXPECT_FALSE(opened);
}

TEST(MediaReader, GivesEveryFrameInOrderAndAgainAfterRewind)
{
    TestSupport::TestFolder folder;
    const std::string path = Clip(folder, "clip.mkv", {.width = 32, .height = 16, .frames = 6});
    MediaReader reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.VideoWidth(), 32);
    EXPECT_EQ(reader.VideoHeight(), 16);
    for (int pass = 0; pass < 2; ++pass) {
        Media::VideoFrame frame;
        Media::AudioBlock audio;
        std::vector<double> times;
        while (reader.Next(frame, audio) == MediaReader::Result::Video) {
            ASSERT_EQ(frame.pixels.size(), 32u * 16u);
            EXPECT_EQ(frame.pixels[0] >> 24, 0xffu) << "opaque";
            times.push_back(frame.time);
        }
        ASSERT_EQ(times.size(), 6u) << "pass " << pass;
        EXPECT_DOUBLE_EQ(times.front(), 0.0);
        EXPECT_NEAR(times.back(), 0.5, 1e-6);
        ASSERT_TRUE(reader.Rewind());
    }
}

LPCTSTR ClipWindowClass()
{
    static LPCTSTR name = [] {
        WNDCLASS info;
        info.lpfnWndProc = &DefWindowProc;
        info.lpszClassName = u"ClipTestWindow";
        RegisterClass(&info);
        return u"ClipTestWindow";
    }();
    return name;
}

// Takes the clip's messages until `done` says so, draining its events each time; gives up after
// a long wait, which only a broken clip reaches.
template <typename Done>
void PlayUntil(MediaClip& clip, HWND window, bool loop, Done done)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        MSG msg;
        if (!PeekMessage(&msg, window, kClipMessage, kClipMessage, PM_REMOVE)) {
            usleep(2000);
            continue;
        }
        long code = 0;
        while (clip.GetEvent(code))
            if (code == Media::kEventComplete && loop)
                clip.SeekToStart();
    }
}

TEST(MediaClip, LoopingPlaysOnPastTheEndAndTheCounterWraps)
{
    TestSupport::TestFolder folder;
    const std::string path = Clip(folder, "second.mkv", {.framesPerSecond = 10, .frames = 10, .soundSeconds = 1});
    HWND window = CreateWindowEx(0, ClipWindowClass(), u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MediaClip clip;
    ASSERT_TRUE(clip.Open(path, window, kClipMessage));
    EXPECT_TRUE(clip.HasVideo());
    EXPECT_TRUE(clip.HasAudio());
    Media::VideoFrame frame;
    EXPECT_FALSE(clip.TakeFrame(frame)) << "stopped clips show nothing";
    ASSERT_TRUE(clip.Run());
    long highest = 0;
    bool wrapped = false;
    PlayUntil(clip, window, true, [&] {
        const long now = clip.FrameCounter();
        wrapped = wrapped || (highest == 10 && now < highest && now > 0);
        highest = std::max(highest, now);
        return wrapped;
    });
    EXPECT_EQ(highest, 10);
    EXPECT_TRUE(wrapped);
    ASSERT_TRUE(clip.TakeFrame(frame));
    EXPECT_EQ(frame.width, 64);
    DestroyWindow(window);
}

TEST(MediaClip, WithoutLoopTheClipStaysAtItsEnd)
{
    TestSupport::TestFolder folder;
    const std::string path = Clip(folder, "short.mkv", {.framesPerSecond = 25, .frames = 5});
    HWND window = CreateWindowEx(0, ClipWindowClass(), u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MediaClip clip;
    ASSERT_TRUE(clip.Open(path, window, kClipMessage));
    ASSERT_TRUE(clip.Run());
    bool complete = false;
    PlayUntil(clip, window, false, [&] { return clip.FrameCounter() == 5; });
    // The end arrives after the last frame; it is the only event left once drained.
    PlayUntil(clip, window, false, [&] {
        long code = 0;
        while (clip.GetEvent(code))
            complete = complete || code == Media::kEventComplete;
        return complete;
    });
    EXPECT_TRUE(complete);
    EXPECT_EQ(clip.FrameCounter(), 5);
    DestroyWindow(window);
}

} // namespace
