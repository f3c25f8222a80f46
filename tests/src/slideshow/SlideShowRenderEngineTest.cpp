/*
 * Checks the slideshow engine without a player window: how stills and clips are laid on one time
 * line, how transport commands move along it, and which pictures and sound come out. The fixture
 * writes media into its folder, wraps the paths in SlideShow objects and opens an engine on one or
 * more of them. Tests then read the slide spans, render a picture or a second of sound at a chosen
 * millisecond, or let the engine play and take what its thread has made. One engine can be opened
 * again and again, each Open replacing what was there.
 */
#include "src/slideshow/SlideShowRenderEngine.h"

#include "src/items/ItemTransforms.h"
#include "src/slideshow/SlideShow.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// Opaque colours with the alpha in the top byte, as the pixels of a rendered frame are compared.
constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlack = 0xFF000000u;

class SlideShowRenderEngineTest : public ::testing::Test {
protected:
    CString Still(const std::string& name, int width, int height, std::uint32_t colour)
    {
        // The bitmap gets its colour without the alpha byte: kRed goes in as 0xFF0000 and is
        // expected back from a frame as 0xFFFF0000. The lambda cannot turn into a number, so this
        // call picks the overload below and does not call itself.
        return Still(name, width, height, [colour](int, int) { return colour & 0xFFFFFF; });
    }
    CString Still(const std::string& name, int width, int height, const std::function<std::uint32_t(int, int)>& colour)
    {
        return CString::FromUtf8(m_folder.Write(name, TestSupport::BitmapFile(width, height, colour)).string());
    }
    CString Clip(const std::string& name, const TestClipShape& shape)
    {
        const std::string path = (m_folder / name).string();
        // A failed write is reported but the test goes on, since ASSERT_TRUE cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(WriteTestClip(path, shape)) << name;
        return CString::FromUtf8(path);
    }
    SlideShow* Show(const std::vector<CString>& paths, int transitionType = 1, BOOL stretch = FALSE,
                    BOOL slideAudio = TRUE, const CString& background = u"")
    {
        CStringArray files;
        for (const CString& path : paths)
            files.Add(path);
        auto* show = new SlideShow;
        // Slides last 5 seconds and transitions 1 second in all these tests; the expected times
        // below are built on that. The background flag is worked out from the path, so the two
        // cannot disagree.
        show->Set(u"Test", files, stretch, 5, transitionType, 1, slideAudio, !background.IsEmpty(), background, FALSE,
                  FALSE, OrvelAV::CTPos(), 0);
        m_shows.emplace_back(show);
        return show;
    }
    BOOL Open(SlideShowRenderEngine& engine, const std::vector<SlideShow*>& shows,
              const std::vector<O2DLtGeneral>& firstTransforms = {}, CSize output = CSize(320, 240),
              double pixelAspect = 1.0)
    {
        SlideShowRenderEngine::Transforms transforms;
        // The engine takes one list of transforms for each show, with one entry for each file; the
        // entries start as defaults.
        for (SlideShow* show : shows)
            transforms.emplace_back(static_cast<std::size_t>(show->GetFileCount()));
        // Only the first show can be given transforms. The list may be shorter than that show's
        // files, the rest keeping their defaults, but must not be longer.
        for (std::size_t i = 0; i < firstTransforms.size() && !transforms.empty(); ++i)
            transforms[0][i] = firstTransforms[i];
        return engine.Open(shows, transforms, CRect(0, 0, output.cx, output.cy), pixelAspect);
    }
    static OrvelAV::Frame FrameAt(SlideShowRenderEngine& engine, LONGLONG ms)
    {
        OrvelAV::Frame frame;
        // The picture is made on request for the time given, so the result does not hang on the
        // playing thread or on how fast the test runs.
        EXPECT_TRUE(engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(ms), frame));
        return frame;
    }
    static std::uint32_t Pixel(const OrvelAV::Frame& frame, int x, int y)
    {
        // Rows follow each other from the top without padding: in a frame 320 wide, (160, 120) is
        // entry 120 * 320 + 160 = 38560.
        return frame.pixels[static_cast<std::size_t>(y) * frame.width + x];
    }
    static std::vector<std::pair<LONGLONG, LONGLONG>> SpansOf(const SlideShowRenderEngine& engine, int show)
    {
        std::vector<SlideShowPlayerFrame*> frames;
        EXPECT_TRUE(engine.GetFrames(show, frames));
        std::vector<std::pair<LONGLONG, LONGLONG>> spans;
        // Pairs of start and end in milliseconds on the time line of the whole engine, not of the
        // show: a second show's first slide starts where the first show ends.
        for (const SlideShowPlayerFrame* frame : frames)
            spans.emplace_back(frame->Start, frame->Start + frame->Duration);
        return spans;
    }

    TestSupport::TestFolder m_folder;
    std::vector<Kernel::CPtr<SlideShow>> m_shows;
};

using Spans = std::vector<std::pair<LONGLONG, LONGLONG>>;

TEST_F(SlideShowRenderEngineTest, SlidesLieEndToEndWithOverlappingTransitions)
{
    const CString a = Still("a.bmp", 64, 48, kRed), b = Still("b.bmp", 64, 48, kGreen), c = Still("c.bmp", 64, 48, kBlue);
    // A slide keeps its 5 full seconds and gains one for each transition it takes part in: the
    // middle one of three runs from 5000 to 12000, which is 1 + 5 + 1 seconds. Its nominal start
    // is where the fade into it is over, 5000 + 1000 = 6000. Without transitions the two starts
    // are the same, and a single slide has no neighbour to fade to, whatever the type.
    const struct {
        int transitionType;
        std::vector<CString> files;
        Spans spans;
        std::vector<LONGLONG> nominalStarts;
    } cases[] = {
        {1, {a, b, c}, {{0, 6000}, {5000, 12000}, {11000, 17000}}, {0, 6000, 12000}},
        {0, {a, b, c}, {{0, 5000}, {5000, 10000}, {10000, 15000}}, {0, 5000, 10000}},
        {4, {a}, {{0, 5000}}, {0}},
    };
    for (const auto& c : cases) {
        SlideShowRenderEngine engine;
        ASSERT_TRUE(Open(engine, {Show(c.files, c.transitionType)}));
        EXPECT_EQ(SpansOf(engine, 0), c.spans) << "type " << c.transitionType;
        std::vector<SlideShowPlayerFrame*> frames;
        engine.GetFrames(0, frames);
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i]->NominalStart, c.nominalStarts[i]);
        // The total is the end of the last span, not the sum of the lengths, which would count
        // each overlap twice: 17000, not 6000 + 7000 + 6000 = 19000.
        EXPECT_EQ(engine.GetTotalDuration(), c.spans.back().second);
    }
}

TEST_F(SlideShowRenderEngineTest, AVideoSlideLastsItsWholeSecondsOrTheSlideDuration)
{
    // At 10 frames a second, 30 frames are 3 seconds, less than the slide's 5, so the slide
    // duration holds. 126 frames are 12.6 seconds, and the part of a second is dropped, not
    // rounded up: 12000.
    const struct {
        int frames;
        LONGLONG duration;
    } cases[] = {{30, 5000}, {126, 12000}};
    for (const auto& c : cases) {
        const CString clip = Clip("clip" + std::to_string(c.frames) + ".mkv", {.framesPerSecond = 10, .frames = c.frames});
        SlideShowRenderEngine engine;
        ASSERT_TRUE(Open(engine, {Show({clip})}));
        EXPECT_EQ(engine.GetTotalDuration(), c.duration) << c.frames;
    }
}

TEST_F(SlideShowRenderEngineTest, TransportStepsSeeksAndRewinds)
{
    const CString a = Still("a.bmp", 64, 48, kRed);
    SlideShowRenderEngine engine;
    EXPECT_FALSE(engine.Play()) << "nothing to play while closed";
    EXPECT_FALSE(engine.IsCommandEnabled(ID_SLIDESHOW_PLAY));
    ASSERT_TRUE(Open(engine, {Show({a, a, a})}));
    int index = -1;
    // Between 5000 and 6000 the first two slides overlap, and the earlier one still counts as
    // current. So at 5500 there is no previous slide, and Next goes to 6000, the second slide's
    // nominal start, not to 5000 where its span begins.
    EXPECT_TRUE(engine.SlideAt(0, 5500, index));
    EXPECT_EQ(index, 0);
    engine.Seek(5500);
    EXPECT_TRUE(engine.IsCommandEnabled(ID_SLIDESHOW_NEXT));
    EXPECT_FALSE(engine.IsCommandEnabled(ID_SLIDESHOW_PREVIOUS));
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_NEXT));
    EXPECT_EQ(engine.GetTime(), 6000);
    // Half a second into the second slide, Previous goes to the slide before it, not back to the
    // second slide's own start.
    engine.Seek(6500);
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_PREVIOUS));
    EXPECT_EQ(engine.GetTime(), 0);
    // Seek clamps to the range from 0 to the total less one millisecond: three slides last 17000,
    // so the last place is 16999.
    engine.Seek(-5);
    EXPECT_EQ(engine.GetTime(), 0);
    engine.Seek(1000000);
    EXPECT_EQ(engine.GetTime(), 16999);
    EXPECT_FALSE(engine.IsCommandEnabled(ID_SLIDESHOW_NEXT));
    // End goes to the last millisecond of the show, not to the start of the last slide, which is
    // already the current one here.
    engine.Seek(12500);
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_END));
    EXPECT_EQ(engine.GetTime(), 16999);
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_HOME));
    EXPECT_EQ(engine.GetTime(), 0);

    // Home while paused keeps the place: Play continues from it, as it does after Pause.
    engine.Seek(3000);
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_PLAY));
    EXPECT_EQ(engine.GetRenderEngine()->GetState(), OrvelAV::CPlayable::Playing);
    EXPECT_FALSE(engine.IsCommandEnabled(ID_SLIDESHOW_PLAY));
    // The clock may already have moved on since Play, so only a lower bound can be checked.
    EXPECT_GE(engine.GetTime(), 3000);
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_PAUSE));
    const LONGLONG paused = engine.GetTime();
    EXPECT_TRUE(engine.IsPaused());
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_PLAY_PAUSE));
    EXPECT_GE(engine.GetTime(), paused);
    EXPECT_TRUE(engine.OnCommand(ID_SLIDESHOW_STOP));
    EXPECT_TRUE(engine.Play());
    // The bound leaves room for the time that passes between Play and the reading, yet lies well
    // below the place where playing had stopped.
    EXPECT_LT(engine.GetTime(), 1000) << "after Stop, Play starts at 0";
    engine.Close();
    EXPECT_FALSE(engine.IsOpen());
}

TEST_F(SlideShowRenderEngineTest, ShowsFollowEachOtherAndOneUnreadableFileFailsTheOpen)
{
    const CString a = Still("a.bmp", 64, 48, kRed);
    SlideShowRenderEngine engine;
    // The first show lasts 5 + 1 + 5 = 11 seconds and the second 5. No transition joins the shows,
    // so the second starts right at 11000 and the total is 16000.
    ASSERT_TRUE(Open(engine, {Show({a, a}), Show({a})}));
    EXPECT_EQ(engine.GetShowEnd(0), 11000);
    EXPECT_EQ(engine.GetShowDuration(1), 5000);
    EXPECT_EQ(SpansOf(engine, 1), (Spans{{11000, 16000}}));
    EXPECT_EQ(engine.GetTotalDuration(), 16000);

    const CString broken = CString::FromUtf8(m_folder.Write("broken.jpg", "not a picture").string());
    EXPECT_FALSE(Open(engine, {Show({a, broken})}));
    // Two shows were open before this call, so the checks also prove that a failed Open leaves
    // nothing of them behind.
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_EQ(engine.GetShowCount(), 0);
    EXPECT_FALSE(Open(engine, {Show({})})) << "a show without files";
}

// A photo whose file was cut short opens, as its header is whole, but its slide stays black, as an
// unreadable picture's does, and the whole photo after it shows.
TEST_F(SlideShowRenderEngineTest, APhotoCutShortLeavesItsSlideBlack)
{
    const std::string whole = ItemFixtures::Jpeg(640, 480, 0, "");
    const CString cut = CString::FromUtf8(m_folder.Write("cut.jpg", whole.substr(0, whole.size() / 2)).string());
    const CString green = Still("green.bmp", 640, 480, kGreen);
    SlideShowRenderEngine engine;
    ASSERT_TRUE(Open(engine, {Show({cut, green})}));
    const OrvelAV::Frame first = FrameAt(engine, 1000);
    // The upper points matter as much as the lower ones: rows that could be read before the cut
    // must not show either.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {160, 60}, {160, 120}, {160, 200}, {319, 239}})
        EXPECT_EQ(Pixel(first, x, y), kBlack) << x << "," << y;
    // The fade between the slides ends at 6000, so at 8000 the green is not mixed with the black
    // slide.
    EXPECT_EQ(Pixel(FrameAt(engine, 8000), 160, 120), kGreen);
}

TEST_F(SlideShowRenderEngineTest, StillsArePlacedAtTheirSizeFittedOrStretched)
{
    SlideShowRenderEngine engine;
    // Twice the frame in both directions, so it is halved to 320 by 240 and reaches all four
    // corners.
    ASSERT_TRUE(Open(engine, {Show({Still("big.bmp", 640, 480, kGreen)})}));
    OrvelAV::Frame frame = FrameAt(engine, 1000);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {319, 0}, {0, 239}, {319, 239}, {160, 120}})
        EXPECT_EQ(Pixel(frame, x, y), kGreen) << x << "," << y;

    // At its own size the square is centred: (320 - 100) / 2 = 110 from the left and (240 - 100) /
    // 2 = 70 from the top. Stretched, it grows by 240 / 100 = 2.4 to 240 by 240, which leaves 40
    // on either side and nothing above or below.
    const struct {
        BOOL stretch;
        CRect shown;
    } cases[] = {{FALSE, CRect(110, 70, 210, 170)}, {TRUE, CRect(40, 0, 280, 240)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Open(engine, {Show({Still("small.bmp", 100, 100, kRed)}, 1, c.stretch)}));
        frame = FrameAt(engine, 1000);
        SCOPED_TRACE(c.stretch ? "stretched" : "natural size");
        EXPECT_EQ(Pixel(frame, c.shown.left, c.shown.top), kRed);
        // The right and bottom edges of a CRect lie just outside it, so the last red pixel is one
        // before them and the first black one is on the edge itself.
        EXPECT_EQ(Pixel(frame, c.shown.right - 1, c.shown.bottom - 1), kRed);
        EXPECT_EQ(Pixel(frame, c.shown.left - 1, 120), kBlack);
        EXPECT_EQ(Pixel(frame, c.shown.right, 120), kBlack);
        // The stretched picture starts at row 0, and there is no row above that to read.
        if (c.shown.top > 0) {
            EXPECT_EQ(Pixel(frame, 160, c.shown.top - 1), kBlack);
        }
    }

    // Left half red, right half blue, turned a quarter: 50 wide and 100 high, one colour above
    // the other.
    O2DLtGeneral turned;
    RotateTransform(90, turned);
    const CString halves = Still("halves.bmp", 100, 50, [](int x, int) { return x < 50 ? 0xFF0000u : 0x0000FFu; });
    ASSERT_TRUE(Open(engine, {Show({halves})}, {turned}));
    frame = FrameAt(engine, 1000);
    // The turned picture fills columns 135 to 184, as (320 - 50) / 2 = 135, and rows 70 to 169.
    // Columns 134 and 185 and row 69 are the first ones outside it.
    EXPECT_EQ(Pixel(frame, 134, 120), kBlack);
    EXPECT_EQ(Pixel(frame, 185, 120), kBlack);
    EXPECT_NE(Pixel(frame, 140, 75), kBlack);
    EXPECT_NE(Pixel(frame, 140, 165), kBlack);
    EXPECT_EQ(Pixel(frame, 160, 69), kBlack);
    // The halves meet at row 120. Either colour may be on top, so these checks prove the turn but
    // not its direction.
    EXPECT_NE(Pixel(frame, 160, 75), Pixel(frame, 160, 165));
    for (std::uint32_t colour : {Pixel(frame, 160, 75), Pixel(frame, 160, 165)})
        EXPECT_TRUE(colour == kRed || colour == kBlue) << std::hex << colour;
}

// A disc's pixels are not square on the screen: a square photo stretched to the frame's height
// is as many pixels narrower (or wider) as the pixels are wider (or narrower), so it shows square.
TEST_F(SlideShowRenderEngineTest, PicturesAreFittedAsTheyShowOnTheScreenWhereThePixelsAreNotSquare)
{
    // The picture is as high as the frame, and its width in pixels is that height divided by the
    // pixel aspect: 576 / (16 / 15) = 540, 480 / (8 / 9) = 540, 288 / (12 / 11) = 264.
    const struct {
        const char* format;
        CSize output;
        double pixelAspect;
        int width;
    } cases[] = {{"square pixels", {320, 240}, 1.0, 240},    {"PAL DVD 4:3", {720, 576}, 16.0 / 15, 540},
                 {"NTSC DVD 4:3", {720, 480}, 8.0 / 9, 540}, {"PAL video CD", {352, 288}, 12.0 / 11, 264},
                 {"NTSC video CD", {352, 240}, 10.0 / 11, 264}};
    const CString square = Still("square.bmp", 100, 100, kRed);
    // Takes any strong red, so that small differences from scaling do not spoil the count.
    const auto isRed = [](std::uint32_t pixel) {
        return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) < 60 && (pixel & 0xFF) < 60;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        SlideShowRenderEngine engine;
        ASSERT_TRUE(Open(engine, {Show({square}, 1, TRUE)}, {}, c.output, c.pixelAspect));
        const OrvelAV::Frame frame = FrameAt(engine, 1000);
        ASSERT_EQ(frame.width, c.output.cx);
        ASSERT_EQ(frame.height, c.output.cy);
        // Counting red pixels along the middle row and the middle column gives the picture's width
        // and height, with one pixel allowed for rounding.
        int across = 0, down = 0;
        for (int x = 0; x < frame.width; ++x)
            across += isRed(Pixel(frame, x, frame.height / 2)) ? 1 : 0;
        for (int y = 0; y < frame.height; ++y)
            down += isRed(Pixel(frame, frame.width / 2, y)) ? 1 : 0;
        EXPECT_NEAR(across, c.width, 1);
        EXPECT_NEAR(down, c.output.cy, 1);
        // The count alone would be the same for a picture pushed to one side, so a pixel just
        // inside the expected left edge is looked at too.
        EXPECT_TRUE(isRed(Pixel(frame, (frame.width - c.width) / 2 + 1, frame.height / 2))) << "centred";
    }
}

TEST_F(SlideShowRenderEngineTest, CrossFadeMixesTheTwoSlidesHalfWay)
{
    SlideShowRenderEngine engine;
    ASSERT_TRUE(Open(engine, {Show({Still("red.bmp", 320, 240, kRed), Still("blue.bmp", 320, 240, kBlue)})}));
    // The fade runs from 5000 to 6000, so 5500 is its middle: half of 255 is 127.5, and red and
    // blue may each be rounded either way.
    const OrvelAV::Frame frame = FrameAt(engine, 5500);
    const std::uint32_t pixel = Pixel(frame, 160, 120);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(static_cast<int>((pixel >> 8) & 0xFF), 0);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 127, 1);
    // One second before the fade and one second after it, the colours must be pure.
    EXPECT_EQ(Pixel(FrameAt(engine, 4000), 10, 10), kRed);
    EXPECT_EQ(Pixel(FrameAt(engine, 7000), 10, 10), kBlue);
}

// The loudest sample of a second of sound from the time on.
int Loudest(SlideShowRenderEngine& engine, LONGLONG ms)
{
    std::vector<std::int16_t> pcm;
    EXPECT_TRUE(engine.GetRenderEngine()->RenderAudio(OrvelAV::CTBase::FromMilliseconds(ms), 44100, pcm));
    // Two channels in turn, so 44100 moments make 88200 samples.
    EXPECT_EQ(pcm.size(), 44100u * 2);
    int loudest = 0;
    for (std::int16_t sample : pcm)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

TEST_F(SlideShowRenderEngineTest, SoundHoldsTheVideoTrackAndTheBackgroundInsideItsShow)
{
    const CString clip = Clip("talk.mkv", {.framesPerSecond = 10, .frames = 30, .soundSeconds = 3});
    SlideShowRenderEngine engine;
    // Picture and sound last 3 seconds but the slide lasts 5. The second from 3500 on is still
    // inside the slide and must be silent, not a repeat of the track.
    ASSERT_TRUE(Open(engine, {Show({clip})}));
    EXPECT_GT(Loudest(engine, 1000), 1000);
    EXPECT_EQ(Loudest(engine, 3500), 0) << "the track is over";

    const CString music = Clip("music.wav", {.frames = 0, .soundSeconds = 12});
    const CString still = Still("still.bmp", 64, 48, kRed);
    // The second show runs from 5000 to 10000. The first reading lies wholly in the show before it
    // and the second wholly within it, with 12 seconds of music to fill the 5.
    ASSERT_TRUE(Open(engine, {Show({still}), Show({still}, 1, FALSE, TRUE, music)}));
    EXPECT_EQ(Loudest(engine, 2000), 0) << "the first show has no background";
    EXPECT_GT(Loudest(engine, 6000), 1000);

    // The file has no pictures, so with the slide's sound off nothing is left to show or play, and
    // the same file opens once the sound is on.
    EXPECT_FALSE(Open(engine, {Show({music}, 1, FALSE, FALSE)})) << "sound only, and slide sound off";
    EXPECT_TRUE(Open(engine, {Show({music}, 1, FALSE, TRUE)}));
}

} // namespace

namespace {

TEST_F(SlideShowRenderEngineTest, TheFirstSlideOfALaterShowStartsItsMediaAtItsStart)
{
    // The clip's brightness moves with its frame number, so two media times give two pictures.
    const CString clip = Clip("moving.mkv", {.width = 64, .height = 48, .framesPerSecond = 10, .frames = 30});
    // Opened by itself the clip starts at 0, and its pictures serve as the measure for the same
    // clip placed later.
    SlideShowRenderEngine alone;
    ASSERT_TRUE(Open(alone, {Show({clip})}));
    SlideShowRenderEngine second;
    ASSERT_TRUE(Open(second, {Show({Still("first.bmp", 64, 48, kGreen)}), Show({clip})}));
    // The comparison below adds 5000 to each time, so it would mean nothing if the clip's show
    // began elsewhere.
    ASSERT_EQ(second.GetShowEnd(0), 5000);
    // The times lie near the start, in the middle and near the end of the 3-second clip. Were the
    // media time taken from the engine's time line, 5100 would be asked for in place of 100.
    for (LONGLONG at : {100LL, 1500LL, 2800LL})
        EXPECT_EQ(FrameAt(second, 5000 + at).pixels, FrameAt(alone, at).pixels) << at << " ms into the clip";
}

TEST_F(SlideShowRenderEngineTest, ThePlayingThreadMakesFramesOfTheOutputSize)
{
    SlideShowRenderEngine engine;
    ASSERT_TRUE(Open(engine, {Show({Still("red.bmp", 320, 240, kRed)})}));
    ASSERT_TRUE(engine.Play());
    OrvelAV::Frame frame;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Frames come from another thread, so the test asks again every 10 ms. After 10 seconds it
    // gives up, and the size checks that follow fail before any pixel of an empty frame is read.
    while (!engine.GetRenderEngine()->TakeFrame(frame) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    EXPECT_EQ(Pixel(frame, 160, 120), kRed);
    engine.Pause();

    // The sound it mixes ahead waits for the taker, at most two seconds of it.
    ASSERT_TRUE(Open(engine, {Show({Clip("talk.mkv", {.framesPerSecond = 10, .frames = 50, .soundSeconds = 5})})}));
    ASSERT_TRUE(engine.Play());
    // Longer than the two seconds that may wait, so the limit is really reached, and shorter than
    // the 5-second clip, so the sound does not run out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    std::vector<std::int16_t> pcm;
    engine.GetRenderEngine()->TakeAudio(pcm);
    // The lower bound, 22050 samples, is a quarter of a second in two channels; the upper one,
    // 176400, is two seconds. An even count means that no pair of left and right was split.
    EXPECT_GT(pcm.size(), 44100u / 2);
    EXPECT_LE(pcm.size(), 2u * 44100 * 2);
    EXPECT_EQ(pcm.size() % 2, 0u);
    engine.Close();
}

TEST_F(SlideShowRenderEngineTest, DamagedMediaFailsTheOpenOrRendersWithoutHarm)
{
    const CString cut = Clip("cut.mp4", {.samplesCut = true});
    // The name promises a video but the content is one byte repeated, so the file's extension
    // alone must not get it opened.
    const CString noise = CString::FromUtf8(m_folder.Write("noise.mkv", std::string(4000, '\x5a')).string());
    SlideShowRenderEngine engine;
    EXPECT_FALSE(Open(engine, {Show({cut})}));
    EXPECT_FALSE(Open(engine, {Show({noise})}));
    EXPECT_FALSE(engine.IsOpen());
    EXPECT_FALSE(engine.OnCommand(ID_SLIDESHOW_HOME)) << "nothing to do while closed";
}

} // namespace
