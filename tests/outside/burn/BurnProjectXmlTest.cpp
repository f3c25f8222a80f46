// The disc project's two saved texts: chapters and settings come back as written, titles with
// markup characters stay text, and texts that are not ours change nothing.
#include <gtest/gtest.h>

#include "outside/burn/BurnProjectXml.h"

namespace {

// Shorthand for positions in milliseconds, the unit the tests below state their times in.
OrvelAV::CTPos Ms(LONGLONG ms) { return OrvelAV::CTBase::FromMilliseconds(ms); }

TEST(BurnProjectXmlTest, ChaptersAndSettingsComeBackAsWritten)
{
    ChapterPointList chapters;
    // The title holds markup characters, both kinds of quote and letters outside ASCII; the second
    // chapter's empty title must come back too.
    chapters.emplace_back(new ChapterPoint(Ms(0), Ms(0), u"Summer <&> \"days\" 'n' \u00e9t\u00e9", Ms(1500), 2));
    chapters.emplace_back(new ChapterPoint(Ms(4000), Ms(0), u"", Ms(0), 0));
    const CString content = BurnProjectXml::WriteContent(chapters);
    // The three characters in a row could be in the text only if the title had been written raw.
    EXPECT_EQ(content.Find(u"<&>"), -1) << "markup in a title is escaped";

    ChapterPointList read;
    ASSERT_TRUE(BurnProjectXml::ReadContent(content, read));
    // Stops the test on a wrong count, since the loop indexes both lists up to 1.
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i]->GetText(), chapters[i]->GetText()) << i;
        EXPECT_EQ(read[i]->GetPosition(), chapters[i]->GetPosition()) << i;
        EXPECT_EQ(read[i]->GetPosterFramePosition(), chapters[i]->GetPosterFramePosition()) << i;
        EXPECT_EQ(read[i]->GetProgress(), chapters[i]->GetProgress()) << i;
    }

    BurnInfo info;
    info.SetDocSize(DocSize::NtscDvdWide);
    // Not a whole number of seconds, so a time rounded to seconds would come back as 12000 and
    // fail.
    info.SetEndTime(Ms(12345));
    info.GetPrefs().SetMinChapterLength(2000);
    BurnInfo back;
    ASSERT_TRUE(BurnProjectXml::ReadSettings(BurnProjectXml::WriteSettings(info), back));
    EXPECT_EQ(back.GetDocSize(), DocSize::NtscDvdWide);
    EXPECT_EQ(back.GetEndTime().GetMilliseconds(), 12345);
    EXPECT_EQ(back.GetPrefs().GetMinChapterLength(), 2000);
}

TEST(BurnProjectXmlTest, TextsThatAreNotOursChangeNothing)
{
    ChapterPointList kept;
    kept.emplace_back(new ChapterPoint(Ms(0), Ms(0), u"Kept", Ms(0), 0));
    // The last three have the right root and version and fail on one number each: a negative
    // position, a letter after the digits, and a progress of 99999999999, beyond the 2147483647 a
    // 32-bit int holds.
    const char16_t* contents[] = {
        u"",
        u"<discContent version=\"1\"><chapter position=\"0\"",                      // cut short
        u"<discContent version=\"2\"/>",                                              // a later version
        u"<discSettings version=\"1\" format=\"5\" endTime=\"0\" minChapterLength=\"0\"/>", // the other text
        u"<discContent version=\"1\"><chapter position=\"-5\" posterFrame=\"0\" progress=\"0\"/></discContent>",
        u"<discContent version=\"1\"><chapter position=\"12x\" posterFrame=\"0\" progress=\"0\"/></discContent>",
        u"<discContent version=\"1\"><chapter position=\"0\" posterFrame=\"0\" progress=\"99999999999\"/></discContent>",
    };
    for (const char16_t* text : contents) {
        // A new copy for each text, so a change made by one cannot hide or cause a failure in the
        // next.
        ChapterPointList chapters = kept;
        EXPECT_FALSE(BurnProjectXml::ReadContent(text, chapters)) << CString(text).ToUtf8();
        // A refused text must leave the list as it was, neither emptied nor added to, even when
        // the fault lies in a chapter inside a good root.
        ASSERT_EQ(chapters.size(), 1u);
        EXPECT_EQ(chapters[0]->GetText(), CString(u"Kept"));
    }

    BurnInfo info;
    info.SetDocSize(DocSize::PalDvd);
    // The end time and the minimum chapter length are absent, so the whole text is refused and its
    // format is not applied either.
    EXPECT_FALSE(BurnProjectXml::ReadSettings(u"<discSettings version=\"1\" format=\"5\"/>", info));
    EXPECT_EQ(info.GetDocSize(), DocSize::PalDvd);
    // A format number that is no disc format keeps the one the project has.
    EXPECT_TRUE(BurnProjectXml::ReadSettings(
        u"<discSettings version=\"1\" format=\"42\" endTime=\"10\" minChapterLength=\"0\"/>", info));
    // Unlike the refused text above, this one is accepted as a whole, and its unknown format alone
    // is passed over.
    EXPECT_EQ(info.GetDocSize(), DocSize::PalDvd);
}

} // namespace
