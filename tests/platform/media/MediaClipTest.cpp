// Clips the test writes: what their headers tell, read frame by frame and by media time (sound
// converted to the rate asked for), and played on the worker thread into a window.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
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

// A failed write is only an EXPECT, since ASSERT cannot be used in a function that returns a
// value; the path comes back either way and the caller's own Open check then stops the test.
std::string Clip(const TestSupport::TestFolder& folder, const std::string& name, const TestClipShape& shape)
{
    const std::string path = (folder / name).string();
    EXPECT_TRUE(WriteTestClip(path, shape)) << name;
    return path;
}

TEST(MediaReaderStreams, TellsRatesCountsAndDurations)
{
    TestSupport::TestFolder folder;
    // The second row agrees with itself: 50 frames at 25 a second last 2 seconds, as long as its
    // sound. With `frames = 0` no video stream is expected, so the frame rate and count must read
    // as zero.
    const struct {
        std::string name;
        TestClipShape shape;
        bool video;
        double frameRate;
        long long frames;
        int sampleRate;
        double audioSeconds;
    } cases[] = {
        {"ten.mkv", {.framesPerSecond = 10, .frames = 30}, true, 10, 30, 0, 0},
        {"talk.mkv", {.framesPerSecond = 25, .frames = 50, .soundSeconds = 2}, true, 25, 50, 8000, 2},
        {"sound.wav", {.frames = 0, .soundSeconds = 1.5}, false, 0, 0, 8000, 1.5},
    };
    for (const auto& c : cases) {
        MediaReader reader;
        ASSERT_TRUE(reader.Open(Clip(folder, c.name, c.shape))) << c.name;
        const Media::StreamInfo info = reader.GetStreamInfo();
        // The stream is an index that is negative when there is none, so the comparison turns it
        // into the yes or no of the table.
        EXPECT_EQ(info.videoStream >= 0, c.video) << c.name;
        EXPECT_NEAR(info.frameRate, c.frameRate, 0.01) << c.name;
        // The count may be one frame off and the sound's length 0.05 seconds, as a header need not
        // give either exactly.
        EXPECT_NEAR(static_cast<double>(info.frameCount), static_cast<double>(c.frames), 1.0) << c.name;
        EXPECT_FALSE(info.variableRate) << c.name;
        EXPECT_EQ(info.sampleRate, c.sampleRate) << c.name;
        EXPECT_NEAR(info.audioSeconds, c.audioSeconds, 0.05) << c.name;
    }
    EXPECT_EQ(MediaReader().GetStreamInfo().videoStream, -1) << "nothing open";
}

TEST(MediaReaderPosition, GivesThePictureOfTheMomentForwardsAndAfterAJumpBack)
{
    TestSupport::TestFolder folder;
    MediaReader reader;
    Media::ReadOptions options;
    options.audio = false;
    ASSERT_TRUE(reader.Open(Clip(folder, "clip.mkv", {.framesPerSecond = 10, .frames = 30}), options));
    EXPECT_FALSE(reader.HasAudio());
    // The order matters: the times first run forwards, then 0.2 after 2.95 forces a jump back, and
    // 2.0 jumps ahead again. 0.05 and 0.35 fall between frame starts.
    for (double at : {0.0, 0.05, 0.35, 1.0, 2.95, 0.2, 2.0}) {
        const Media::VideoFrame* frame = reader.VideoFrameAt(at);
        ASSERT_NE(frame, nullptr) << at;
        // Together the two bounds allow one frame only. At 0.35 the time must lie above 0.25 and
        // not above 0.35, which fits the frame at 0.3 alone; the 1e-6 takes up rounding in the
        // stored times.
        EXPECT_LE(frame->time, at + 1e-6) << at;
        EXPECT_GT(frame->time, at - 0.1 - 1e-6) << at << ": the last frame that starts by then";
        EXPECT_EQ(frame->width, 64);
    }
    // Past the end the last frame stays; before the start the first.
    ASSERT_NE(reader.VideoFrameAt(10.0), nullptr);
    // Thirty frames at ten a second start at 0.0, 0.1 and so on up to 2.9, so 2.9 is the last
    // start there is.
    EXPECT_NEAR(reader.VideoFrameAt(10.0)->time, 2.9, 1e-6);
    EXPECT_NEAR(reader.VideoFrameAt(-1.0)->time, 0.0, 1e-6);
    // NaN fails every ordered comparison, so it lies neither before the start nor past the end;
    // the reader must answer null and not pick one of the two end frames.
    EXPECT_EQ(reader.VideoFrameAt(std::nan("")), nullptr);
}

// The loudest sample of the converted block.
int Loudest(const std::vector<std::int16_t>& samples)
{
    int loudest = 0;
    // Each sample is widened to int before `abs`, so -32768 counts as 32768, a value sixteen bits
    // cannot hold. An empty block gives 0.
    for (std::int16_t sample : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

TEST(MediaReaderPosition, GivesSoundConvertedToTheAskedRateWithSilenceBeyondTheFile)
{
    TestSupport::TestFolder folder;
    MediaReader reader;
    Media::ReadOptions options;
    options.video = false;
    options.audioRate = 44100;
    options.audioChannels = 2;
    ASSERT_TRUE(reader.Open(Clip(folder, "sound.wav", {.frames = 0, .soundSeconds = 1}), options));
    // The rate asked for shapes only the blocks that `AudioAt` fills; `AudioRate` goes on telling
    // the 8000 of the file, while `AudioChannels` tells the two asked for.
    EXPECT_EQ(reader.AudioRate(), 8000) << "the file's own rate";
    EXPECT_EQ(reader.AudioChannels(), 2);
    std::vector<std::int16_t> samples;
    // The file lasts one second, so 1.5 lies beyond it. Going from 0.5 to 0.2 reads backwards, and
    // the last row checks that sound returns after a read past the end.
    const struct {
        double at;
        bool sound;
    } cases[] = {{0.0, true}, {0.1, true}, {0.5, true}, {0.2, true}, {1.5, false}, {0.0, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(reader.AudioAt(c.at, 4410, samples)) << c.at;
        // 4410 is a count per channel, a tenth of a second at 44100, so two channels make 8820
        // values. The block has its full size past the end too, where it holds silence.
        ASSERT_EQ(samples.size(), 4410u * 2) << c.at;
        EXPECT_EQ(Loudest(samples) > 1000, c.sound) << c.at;
    }
    // With audio switched off in the options `AudioAt` returns false. That differs from the
    // silence above, which counts as a successful read.
    MediaReader silent;
    ASSERT_TRUE(silent.Open(Clip(folder, "quiet.mkv", {}), Media::ReadOptions{.audio = false}));
    EXPECT_FALSE(silent.AudioAt(0, 100, samples)) << "no sound to give";
}


TEST(MediaReader, OpensWhatHoldsAStreamAndRefusesTheRest)
{
    TestSupport::TestFolder folder;
    Clip(folder, "clip.mkv", {});
    Clip(folder, "sound.wav", {.frames = 0, .soundSeconds = 0.5});
    Clip(folder, "index-past-end.mp4", {.samplesCut = true});
    Clip(folder, "frames-cut.avi", {.samplesCut = true});
    // Equal bytes throughout form no container, so a name ending in .mkv must not be enough to
    // open the file.
    folder.Write("noise.mkv", std::string(4000, '\x5a'));
    folder.Write("empty.avi", "");
    // Containers that name other files: the named clip must not be opened through them.
    folder.Write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\nclip.mkv\n"
                              "#EXT-X-ENDLIST\n");
    // The clip named by both lists lies beside them and opens by itself, so a refusal cannot come
    // from a missing target.
    folder.Write("list.ffconcat", "ffconcat version 1.0\nfile clip.mkv\n");
    std::filesystem::create_directory(folder / "folder.mkv");

    // The stream flags default to false, so a row for a refused file also demands that the reader
    // reports neither picture nor sound after the failed Open.
    struct Case {
        const char* name;
        bool opens;
        bool video = false;
        bool audio = false;
    };
    // `missing.mkv` is never written above; its row covers a path that does not exist.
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

// The most memory the process has held at once, from the kernel's count.
std::size_t PeakResidentBytes()
{
    // The line reads like "VmHWM:   1234 kB". `substr(6)` drops the label, `stoul` skips the
    // blanks and stops at the unit, and the factor turns kilobytes into bytes. Without such a line
    // the answer is 0.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// Eighty bytes of a wave file whose data chunk claims 1.7 GB, in a list chunk the container's
// reader takes for text: opening it must not take that memory.
TEST(MediaReader, AWaveHeaderThatClaimsGigabytesTakesNoSuchMemory)
{
    const unsigned char header[] = {
        'R', 'I', 'F', 'F', 0x66, 0x03, 0x00, 0x00, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0x10, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x01, 0x00, 0x40, 0x1f, 0x00, 0x00, 0x80, 0x3e, 0x00, 0x00, 0x02, 0x00, 0x10, 0x00, 'L', 'I',
        'S', 'T', 0x1a, 0x00, 0x00, 0x80, 'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 0x0e, 0x00, 0x00, 0x00, 'L', 'a',
        'v', 'f', '5', '9', '.', '2', '7', '.', '1', '0', '0', 0x00, 'd', 'a', 't', 'a', 0x20, 0x03, 0xf4, 0x68,
        0xf4, 0xb8};
    static_assert(sizeof(header) == 80);
    TestSupport::TestFolder folder;
    // The length is given because the header contains zero bytes; built from the pointer alone,
    // the string would end at the first of them.
    folder.Write("claims.wav", std::string(reinterpret_cast<const char*>(header), sizeof(header)));
    // The kernel's peak does not fall when memory is released, so even a large block that Open
    // takes and frees again shows in the later reading.
    const std::size_t before = PeakResidentBytes();
    MediaReader reader;
    // The result of Open is left unchecked: the test accepts either answer and judges only the
    // memory taken.
    reader.Open((folder / "claims.wav").string());
    // 512 shifted by 20 bits is 512 MiB, well above what opening a tiny file needs and well below
    // the size claimed.
    EXPECT_LT(PeakResidentBytes() - before, std::size_t{512} << 20);
}

TEST(MediaReader, ANameIsAFileNeverAProtocol)
{
    TestSupport::TestFolder folder;
    Clip(folder, "clip.mkv", {});
    // FFmpeg reads a `concat:` prefix as a protocol that would lead to the real clip.mkv and
    // succeed. Taken as a plain file name it leads to this text, which is no clip, so a false
    // result shows which reading was used.
    folder.Write("concat:clip.mkv", "not a clip");
    const auto previous = std::filesystem::current_path();
    // The name has to stay relative, as a folder in front would hide the prefix. The working
    // directory belongs to the whole process, so it is put back before the result is checked.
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
        // The clip has no sound, so the first result other than Video is taken as the end. Both
        // buffers are reused from call to call.
        while (reader.Next(frame, audio) == MediaReader::Result::Video) {
            // Exactly width times height pixels, 512 here, means that rows follow each other
            // without padding.
            ASSERT_EQ(frame.pixels.size(), 32u * 16u);
            EXPECT_EQ(frame.pixels[0] >> 24, 0xffu) << "opaque";
            times.push_back(frame.time);
        }
        ASSERT_EQ(times.size(), 6u) << "pass " << pass;
        EXPECT_DOUBLE_EQ(times.front(), 0.0);
        // Six frames ending at 0.5 are a tenth of a second apart, the spacing the clip gets when
        // no rate is named.
        EXPECT_NEAR(times.back(), 0.5, 1e-6);
        // Rewind is called once the end has been reached; the second pass must then give the same
        // six frames, starting again from 0.0.
        ASSERT_TRUE(reader.Rewind());
    }
}

LPCTSTR ClipWindowClass()
{
    // The initialiser of a local static runs once, so the class is registered a single time
    // however many tests ask for it.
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
    // The steady clock is unaffected by changes to the system time, so the limit stays at 20
    // seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        MSG msg;
        // The same number as both ends of the range takes only the clip's message and leaves
        // others in the queue. PeekMessage does not wait, hence the short sleep when nothing is
        // there.
        if (!PeekMessage(&msg, window, kClipMessage, kClipMessage, PM_REMOVE)) {
            usleep(2000);
            continue;
        }
        long code = 0;
        // One message may stand for several events, so they are read until none is left. Looping
        // is done here, by the receiver: on completion it sends the clip back to its start.
        // Without `loop` the events are simply dropped.
        while (clip.GetEvent(code))
            if (code == Media::kEventComplete && loop)
                clip.SeekToStart();
    }
}

TEST(MediaClip, LoopingPlaysOnPastTheEndAndTheCounterWraps)
{
    TestSupport::TestFolder folder;
    // Ten frames at ten a second last as long as the one second of sound, so picture and sound end
    // together.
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
    // `now` is compared with the highest count of earlier calls before that is updated. Once 10
    // has been seen, a count of 3 means the clip started over; a count of 0 does not, since no
    // frame of the new round has been counted yet.
    PlayUntil(clip, window, true, [&] {
        const long now = clip.FrameCounter();
        wrapped = wrapped || (highest == 10 && now < highest && now > 0);
        highest = std::max(highest, now);
        return wrapped;
    });
    // Exactly 10 also shows that the counter does not run on past the clip's frame count in the
    // second round.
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
    // The counter stays at the last frame after completion; only a return to the start would bring
    // it down.
    EXPECT_EQ(clip.FrameCounter(), 5);
    DestroyWindow(window);
}

} // namespace
