/*
 * Writes short movies with `MediaWriter` and checks them by reading the results back. One test
 * goes through `MediaReader` and compares frame count, picture and loudness; another asks ffprobe
 * for the header fields that disc players depend on. A third covers refusals and what they leave
 * on disk. A writer is used in the order Open, write calls, Finish, and the file is read only
 * after Finish has succeeded. `Options` supplies the common settings, which a test then changes
 * where it needs to.
 */
#include "platform/media/MediaWriter.h"

#include "platform/media/MediaReader.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The container is named in the options as well as by the file's ending, so the two have to be
// kept in step by hand.
struct Kind {
    const char* name;
    Media::WriterOptions options;
};

// `audioRate` is the encoder's bit rate, not the sample rate. Fields not set here, such as
// `frameRate` and `sampleRate`, keep the defaults of `WriterOptions`; the disc test sets them
// itself.
Media::WriterOptions Options(const char* container, const char* video, const char* audio, long long audioRate)
{
    Media::WriterOptions options;
    options.container = container;
    options.videoCodec = video;
    options.audioCodec = audio;
    options.width = 96;
    options.height = 64;
    options.audioBitRate = audioRate;
    return options;
}

// Two seconds of red with a 440 Hz tone, written and read back frame by frame.
TEST(MediaWriter, WritesMoviesThatReadBackWithTheirFramesPictureAndSound)
{
    const Kind kinds[] = {{"movie.mpg", Options("mpeg", "mpeg1video", "mp2", 224000)},
                          {"movie.wmv", Options("asf", "wmv2", "wmav2", 64000)}};
    for (const Kind& kind : kinds) {
        TestSupport::TestFolder folder;
        const std::string path = (folder / kind.name).string();
        Media::MediaWriter writer;
        ASSERT_TRUE(writer.Open(path, kind.options)) << kind.name;
        const std::vector<std::uint32_t> red(96 * 64, 0xFFFF0000u);
        // This holds the sound of one frame: 44100 / 25 is 1764 samples for each of two channels,
        // 3528 values with left and right alternating.
        std::vector<std::int16_t> tone(44100 / 25 * 2);
        for (int frame = 0; frame < 50; ++frame) {
            // The sample index runs on through the frames, so frame 1 starts at 1764. A frame
            // holds 17.6 periods of the tone, so restarting the sine each time would put a jump at
            // every frame border.
            for (std::size_t i = 0; i < tone.size() / 2; ++i)
                tone[2 * i] = tone[2 * i + 1] = static_cast<std::int16_t>(
                    8000 * std::sin(2 * M_PI * 440 * (frame * 1764 + static_cast<double>(i)) / 44100));
            ASSERT_TRUE(writer.WriteVideo(red.data()));
            // The count is per channel, so 1764 is passed, not the 3528 values in the vector.
            ASSERT_TRUE(writer.WriteAudio(tone.data(), static_cast<int>(tone.size() / 2)));
        }
        ASSERT_TRUE(writer.Finish()) << kind.name;

        Media::MediaReader reader;
        ASSERT_TRUE(reader.Open(path)) << kind.name;
        EXPECT_EQ(reader.VideoWidth(), 96);
        EXPECT_EQ(reader.VideoHeight(), 64);
        ASSERT_TRUE(reader.HasAudio()) << kind.name;
        EXPECT_EQ(reader.AudioRate(), 44100);
        EXPECT_EQ(reader.AudioChannels(), 2);
        int frames = 0, loudest = 0;
        std::uint32_t middle = 0;
        Media::VideoFrame video;
        Media::AudioBlock audio;
        // The reader hands out video and sound in whatever order the file interleaves them, so the
        // loop runs to End and sorts by result; stopping at the first sound block would lose
        // frames.
        for (Media::MediaReader::Result got; (got = reader.Next(video, audio)) != Media::MediaReader::Result::End;) {
            if (got == Media::MediaReader::Result::Video) {
                ++frames;
                // Row 32, column 48 is index 3120, the centre of the 96 by 64 picture. Each frame
                // overwrites the value, so the last one is checked.
                middle = video.pixels[32 * 96 + 48];
            } else {
                for (std::int16_t sample : audio.samples)
                    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
            }
        }
        EXPECT_EQ(frames, 50) << kind.name;
        // Both codecs lose detail, so the checks leave room: half of the tone's peak of 8000 must
        // survive, and red and green may be off by less than or about 12 steps of 255.
        EXPECT_GT(loudest, 4000) << kind.name;
        EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), 255, 12) << kind.name;
        EXPECT_LT(static_cast<int>((middle >> 8) & 0xFF), 12) << kind.name;
    }
}

TEST(MediaWriter, RefusesAnExistingFileAndLeavesNothingForOptionsTheEncoderRefuses)
{
    TestSupport::TestFolder folder;
    const std::string existing = folder.Write("old.mpg", "keep").string();
    Media::MediaWriter writer;
    EXPECT_FALSE(writer.Open(existing, Options("mpeg", "mpeg1video", "mp2", 224000)));
    // Reading the old text back shows that the refused Open neither emptied nor replaced the file.
    std::ifstream kept(existing);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");

    const std::string fresh = (folder / "new.mpg").string();
    Media::WriterOptions huge = Options("mpeg", "mpeg1video", "mp2", 224000);
    // Twelve bits end at 4095. 4112 is still a multiple of 16, so the size itself is the obstacle
    // and not its alignment.
    huge.width = 4112; // MPEG-1 carries 12-bit sizes
    EXPECT_FALSE(writer.Open(fresh, huge));
    // The same writer is tried again after a refusal, so a failed Open must leave it fit for
    // another one.
    EXPECT_FALSE(writer.Open(fresh, Options("mpeg", "no-such-codec", "mp2", 224000)));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // No Open has succeeded on this writer, so both calls have to report failure.
    EXPECT_FALSE(writer.WriteVideo(nullptr));
    EXPECT_FALSE(writer.Finish());
}

// ffprobe's value of one field of the movie's video stream.
std::string ProbedVideo(const std::string& path, const std::string& field)
{
    // The output options strip section marks and field names, leaving the bare value. The path
    // stands in single quotes and so must not contain one. Error text is discarded, and a failed
    // probe shows up as an empty string.
    const std::string command = "ffprobe -v error -select_streams v:0 -show_entries stream=" + field +
                                " -of default=noprint_wrappers=1:nokey=1 '" + path + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe))
            text += line;
        ::pclose(pipe);
    }
    // ffprobe ends its value with a line break, which would spoil the exact comparisons in the
    // test below.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The disc streams as players read them: the NTSC rate as the exact 30000/1001, the pixels' shape
// of the disc's frame (a video CD's from MPEG-1's table of shapes, its 625-line 4:3 entry) and a
// video CD's video at its constant rate.
TEST(MediaWriter, DiscStreamsCarryTheirExactFrameRatePixelShapeAndRate)
{
    // Each shape stretches its frame to 4:3: 720 * 8/9 is 640 by 480, 720 * 16/15 is 768 by 576,
    // and 352 * 12/11 is 384 by 288. The video CD's 12/11, about 1.0909, has to come back as the
    // near table entry 178:163, about 1.0920. A null bit rate means that it is not probed.
    const struct {
        const char* container;
        const char* codec;
        int width, height;
        double frameRate;
        double sampleAspect;
        int sampleRate;
        const char* probedRate;
        const char* probedAspect;
        const char* probedBitRate;
    } kinds[] = {
        {"dvd", "mpeg2video", 720, 480, 29.97, 8.0 / 9, 48000, "30000/1001", "8:9", nullptr},
        {"dvd", "mpeg2video", 720, 576, 25, 16.0 / 15, 48000, "25/1", "16:15", nullptr},
        {"vcd", "mpeg1video", 352, 288, 25, 12.0 / 11, 44100, "25/1", "178:163", "1150000"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.probedAspect);
        TestSupport::TestFolder folder;
        const std::string path = (folder / "disc.mpg").string();
        Media::WriterOptions options = Options(kind.container, kind.codec, "mp2", 224000);
        options.width = kind.width;
        options.height = kind.height;
        // 29.97 is only close to 30000/1001, which is about 29.97003; the writer must turn it into
        // the exact fraction.
        options.frameRate = kind.frameRate;
        options.sampleAspect = kind.sampleAspect;
        options.sampleRate = kind.sampleRate;
        options.videoBitRate = kind.probedBitRate ? 1150000 : 6000000;
        Media::MediaWriter writer;
        ASSERT_TRUE(writer.Open(path, options));
        const std::vector<std::uint32_t> grey(static_cast<std::size_t>(kind.width) * kind.height, 0xFF808080u);
        // Only pictures are written although the options name a sound codec, so Finish must cope
        // with a sound track that received nothing.
        for (int frame = 0; frame < 10; ++frame)
            ASSERT_TRUE(writer.WriteVideo(grey.data()));
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(ProbedVideo(path, "r_frame_rate"), kind.probedRate);
        EXPECT_EQ(ProbedVideo(path, "sample_aspect_ratio"), kind.probedAspect);
        if (kind.probedBitRate) {
            EXPECT_EQ(ProbedVideo(path, "bit_rate"), kind.probedBitRate);
        }
    }
}

} // namespace
