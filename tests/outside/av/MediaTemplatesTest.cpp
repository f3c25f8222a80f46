/*
 * Tests the text format for media templates: a header line with a version, then blocks from
 * "template" to "end" that give codecs, stream formats and options named by GUID. Valid text is
 * parsed and read back field by field, and faulty text must keep the templates completed before
 * the fault. The last test uses the parsed list to pick a template for burning and to estimate
 * export sizes and bit rates.
 */
#include "outside/av/MediaTemplates.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvelAV;

const std::string kTwoTemplates = "lumivault-media-templates 1\n"
                                  "# comment\n"
                                  "template \"MPEG1\"\n"
                                  "burn 4 0 1\n"
                                  "codec mpeg mpeg1video mp2\n"
                                  "video 352 288 25\n"
                                  "audio 44100 2\n"
                                  "real {2715BCA3-8305-4A15-B4B6-435EA91CE59C} 1150000 64000 2000000\n"
                                  "size {274a46e6-b81d-4fec-8fe8-9f660739925d} 352 288\n"
                                  "int {277ABF67-F3E6-489F-8216-5E62FDBD01E6} 2\n"
                                  "string {B466F2C3-00AF-4EB7-84F2-C1EB0A99E151} \"say \\\"hi\\\" \\\\ there\"\n"
                                  "end\n"
                                  "\r\n"
                                  "template \"PCM\"\r\n"
                                  "codec wav - pcm_s16le\r\n"
                                  "audio 48000 1\r\n"
                                  "end\r\n";

TEST(MediaTemplates, ReadsTemplatesWithTheirStreamsAndOptions)
{
    MediaTemplateList templates;
    ASSERT_TRUE(CPersistentMediaTemplates::ParseTemplates(kTwoTemplates, templates));
    ASSERT_EQ(templates.size(), 2u);
    const CMediaTemplate& mpeg = *templates[0];
    EXPECT_EQ(mpeg.name, CString(u"MPEG1"));
    // From "burn 4 0 1": the first number is the type and the last one the flag.
    EXPECT_EQ(mpeg.mpegType, 4);
    EXPECT_TRUE(mpeg.flag);
    EXPECT_EQ(mpeg.videoCodec, "mpeg1video");
    EXPECT_EQ(mpeg.video.frameSize, CSize(352, 288));
    EXPECT_DOUBLE_EQ(mpeg.video.frameRate, 25);
    double rate = 0, low = 0, high = 0;
    ASSERT_TRUE(mpeg.options.GetReal(TemplateOption::VideoBitRate, rate));
    EXPECT_DOUBLE_EQ(rate, 1150000);
    // A real option carries its value and then its bounds: 1150000 within 64000 to 2000000.
    ASSERT_TRUE(mpeg.options.GetRealRange(TemplateOption::VideoBitRate, low, high));
    EXPECT_DOUBLE_EQ(high, 2000000);
    CSize size;
    EXPECT_TRUE(mpeg.options.GetSize(TemplateOption::FrameSize, size)) << "ids are found whatever their case";
    int format = 0;
    EXPECT_TRUE(mpeg.options.GetInt(TemplateOption::AudioFormat, format));
    EXPECT_EQ(format, 2);
    EXPECT_FALSE(mpeg.options.GetReal(TemplateOption::AudioFormat, rate)) << "an option has one kind";
    CString text;
    ASSERT_TRUE(mpeg.options.GetString(TemplateOption::WindowsMediaProfile, text));
    EXPECT_EQ(text, CString(u"say \"hi\" \\ there"));

    const CMediaTemplate& pcm = *templates[1];
    // A "-" in place of a codec name means there is none, and it is stored as an empty string.
    EXPECT_TRUE(pcm.videoCodec.empty());
    EXPECT_EQ(pcm.audio.channels, 1);
    EXPECT_DOUBLE_EQ(pcm.audio.sampleRate, 48000);
    EXPECT_TRUE(pcm.options.IsEmpty());
}

TEST(MediaTemplates, AFaultEndsTheReadingAndKeepsTheTemplatesBeforeIt)
{
    // A complete template that the faulty texts build on: A must survive whatever goes wrong in B.
    const std::string first = "lumivault-media-templates 1\ntemplate \"A\"\ncodec mpeg mpeg1video\nvideo 64 64 25\nend\n";
    const struct {
        const char* fault;
        std::string text;
        // The expected result of ParseTemplates. It turns false only when the header is missing or
        // of another version; a fault further down still returns true.
        bool file;
        // Counts the templates closed before the fault. B is dropped whole, even when only its
        // "end" is missing.
        std::size_t kept;
    } cases[] = {
        {"not a template file", "something else\n", false, 0},
        {"a later version", "lumivault-media-templates 2\n", false, 0},
        {"empty", "", false, 0},
        {"a sound-only template needs no video", first, true, 1},
        {"a bad GUID", first + "template \"B\"\ncodec mpeg x\nint {nope} 1\nend\n", true, 1},
        {"a size out of range", first + "template \"B\"\ncodec mpeg x\nvideo 99999 64 25\nend\n", true, 1},
        {"an unknown line", first + "template \"B\"\nfly away\nend\n", true, 1},
        {"an open quote", first + "template \"B\ncodec mpeg x\nend\n", true, 1},
        {"no end", first + "template \"B\"\ncodec mpeg x\n", true, 1},
        {"no codec", first + "template \"B\"\nend\n", true, 1},
        {"a range upside down", first + "template \"B\"\ncodec mpeg x\nreal {2715BCA3-8305-4A15-B4B6-435EA91CE59C} 5 9 1\nend\n", true, 1},
        {"a fraction where a count belongs", first + "template \"B\"\ncodec mpeg x\naudio 44100.5 2\nend\n", true, 1},
    };
    for (const auto& c : cases) {
        MediaTemplateList templates;
        // In the range case, 5 9 1 puts the lower bound 9 above the upper bound 1, which ends the
        // reading like a syntax fault.
        EXPECT_EQ(CPersistentMediaTemplates::ParseTemplates(c.text, templates), c.file) << c.fault;
        EXPECT_EQ(templates.size(), c.kept) << c.fault;
    }
    MediaTemplateList templates;
    // A file that cannot be opened gives false, not an exception.
    EXPECT_FALSE(CPersistentMediaTemplates::LoadTemplates(u"/nonexistent/templates.lvmt", templates));
}

TEST(MediaTemplates, MatchingAndEstimates)
{
    MediaTemplateList templates;
    ASSERT_TRUE(CPersistentMediaTemplates::ParseTemplates(kTwoTemplates, templates));
    CMediaTemplate fallback;
    // 4, 0 and true agree with "burn 4 0 1". The result points at the list's own template, so it
    // is valid only while the list holds it. Changing the flag leaves no match, and the fallback
    // comes back.
    EXPECT_EQ(CMatchBurningMediaTemplate::MatchTemplate(templates, 4, 0, true, nullptr, 1), templates[0].GetPtr());
    EXPECT_EQ(CMatchBurningMediaTemplate::MatchTemplate(templates, 4, 0, false, &fallback, 1), &fallback);

    // 1,150,000 bits of video a second for 8 s is 1,150,000 bytes, and two in a hundred more.
    EXPECT_EQ(EstimateMpegExportSize(templates[0], 8, true, false, -1, false), 1173000);
    // A rate of 0 or more replaces the template's own, which -1 selects: 800,000 bytes and two in
    // a hundred more make 816,000.
    EXPECT_EQ(EstimateMpegExportSize(templates[0], 8, true, false, 800000, false), 816000);
    // Without a template the estimate is 0, even with sound asked for.
    EXPECT_EQ(EstimateMpegExportSize(nullptr, 8, true, true, -1, false), 0);
    // Runs the first estimate backwards: 1,173,000 bytes less the extra two in a hundred, over 8
    // s, is 1,150,000 bits a second. The tolerance of 1 allows for rounding to whole numbers.
    EXPECT_NEAR(EstimateMpegExportVideoBitRate(1173000, templates[0], 8, true), 1150000, 1);
}

} // namespace
