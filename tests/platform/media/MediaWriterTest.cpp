#include "platform/media/MediaWriter.h"

#include "platform/media/MediaReader.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct Kind {
    const char* name;
    Media::WriterOptions options;
};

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
        std::vector<std::int16_t> tone(44100 / 25 * 2);
        for (int frame = 0; frame < 50; ++frame) {
            for (std::size_t i = 0; i < tone.size() / 2; ++i)
                tone[2 * i] = tone[2 * i + 1] = static_cast<std::int16_t>(
                    8000 * std::sin(2 * M_PI * 440 * (frame * 1764 + static_cast<double>(i)) / 44100));
            ASSERT_TRUE(writer.WriteVideo(red.data()));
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
        for (Media::MediaReader::Result got; (got = reader.Next(video, audio)) != Media::MediaReader::Result::End;) {
            if (got == Media::MediaReader::Result::Video) {
                ++frames;
                middle = video.pixels[32 * 96 + 48];
            } else {
                for (std::int16_t sample : audio.samples)
                    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
            }
        }
        EXPECT_EQ(frames, 50) << kind.name;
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
    std::ifstream kept(existing);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");

    const std::string fresh = (folder / "new.mpg").string();
    Media::WriterOptions huge = Options("mpeg", "mpeg1video", "mp2", 224000);
    huge.width = 4112; // MPEG-1 carries 12-bit sizes
    EXPECT_FALSE(writer.Open(fresh, huge));
    EXPECT_FALSE(writer.Open(fresh, Options("mpeg", "no-such-codec", "mp2", 224000)));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_FALSE(writer.WriteVideo(nullptr));
    EXPECT_FALSE(writer.Finish());
}

} // namespace
