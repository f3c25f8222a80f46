/*
 * Checks reading and writing of XMP packets directly in the segments of a JPEG file. Packet builds
 * a packet, WriteJpegXmpPacket puts it into a file, and the result is examined through the segment
 * list, the raw bytes or ReadJpegXmpPacket. Both functions return 1 on success and 0 on failure,
 * and set a separate flag when the file could not be opened. Refused writes must leave the file's
 * bytes as they were.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "src/metadata/JpegXmpPacket.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

using namespace ImageMetaData;
using namespace MetaDataTest;

namespace {

// Wraps the body in the packet header and trailer. The padding is spaces before the trailer, where
// XMP allows room for later edits.
std::vector<char> Packet(const std::string& body, size_t padding = 0)
{
    const std::string text = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">" + body + "</x:xmpmeta>"
        + std::string(padding, ' ') + "<?xpacket end=\"w\"?>";
    return {text.begin(), text.end()};
}

// Turns the segment list into text that is easy to compare. A JFIF segment followed by an XMP
// segment gives "E0 XE1 ", where the X tells XMP from an EXIF segment with the same marker E1.
std::string Markers(const std::string& jpeg)
{
    std::string layout;
    for (const Segment& segment : Segments(jpeg)) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%02X ", segment.xmp ? "X" : "", segment.marker);
        layout += name;
    }
    return layout;
}

class JpegXmpPacketTest : public ::testing::Test {
protected:
    // Uses the file as both source and destination, and returns its bytes afterwards whether or
    // not the write was expected to succeed.
    std::string Write(const std::filesystem::path& file, const std::vector<char>& packet, int expected = 1)
    {
        // Starts at -1, so the check for 0 also proves that the function sets the flag.
        int notOpened = -1;
        EXPECT_EQ(expected, WriteJpegXmpPacket(file.c_str(), file.c_str(), &packet, &notOpened));
        EXPECT_EQ(0, notOpened);
        return ReadBytes(file);
    }

    TestSupport::TestFolder folder;
};

} // namespace

TEST_F(JpegXmpPacketTest, NewSegmentLandsWhereTheLayoutSays)
{
    struct Case {
        const char* name;
        bool jfif;
        const char* exiv2;
        const char* before;
        const char* after;
    };
    // A new XMP segment goes behind the JFIF and EXIF segments but before the tables (DB). An XMP
    // segment that is already there is replaced where it stands.
    const Case cases[] = {
        {"jfif only", true, "", "E0 DB ", "E0 XE1 DB "},
        {"exif after jfif", true, "-M\"set Exif.Image.Artist Foo\"", "E0 E1 DB ", "E0 E1 XE1 DB "},
        {"xmp after exif", true, "-M\"set Exif.Image.Artist Foo\" -M\"set Xmp.dc.format image/jpeg\"",
         "E0 E1 XE1 DB ", "E0 E1 XE1 DB "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto file = folder / "photo.jpg";
        MakeJpeg(file, test.jfif);
        if (*test.exiv2)
            RunExiv2(test.exiv2, file);
        const std::string before = ReadBytes(file);
        // Confirms the starting layout first, so a change in the fixture isn't mistaken for a
        // fault in the writer. Only the start is compared, as more segments follow.
        EXPECT_EQ(test.before, Markers(before).substr(0, std::strlen(test.before)));
        const std::string after = Write(file, Packet("<x:new/>"));
        EXPECT_EQ(test.after, Markers(after).substr(0, std::strlen(test.after)));
        // Everything from the frame tables on is copied unchanged.
        const size_t tables = before.find("\xFF\xDB");
        EXPECT_EQ(before.substr(tables), after.substr(after.find("\xFF\xDB")));
        std::vector<char> read;
        int notOpened = -1;
        EXPECT_EQ(1, ReadJpegXmpPacket(file.c_str(), &read, &notOpened));
        EXPECT_EQ(Packet("<x:new/>"), read);
        // The next case uses the same name and must not inherit tags.
        std::filesystem::remove(file);
    }
}

TEST_F(JpegXmpPacketTest, ExiftoolViewOfTheLayout)
{
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    RunExiv2("-M\"set Exif.Image.Artist Foo\"", file);
    Write(file, Packet("<x:new/>"));
    const std::string layout = RunExiv2("-pS", file);
    const size_t exif = layout.find("APP1  |      ");
    const size_t xmp = layout.find("http://ns.adobe.com/xap/1.0/");
    ASSERT_NE(std::string::npos, exif) << layout;
    ASSERT_NE(std::string::npos, xmp) << layout;
    // Positions in the tool's listing follow the order in the file, so the smaller one is the
    // earlier segment.
    EXPECT_LT(exif, xmp);
    EXPECT_LT(layout.find("Exif"), xmp) << layout;
}

TEST_F(JpegXmpPacketTest, FilesWithoutAPlaceOrDamagedAreLeftAlone)
{
    const auto bare = folder / "bare.jpg";
    // Without JFIF and EXIF there is no segment to place the packet behind, so the write is
    // refused.
    MakeJpeg(bare, false);
    const std::string bareBytes = ReadBytes(bare);
    EXPECT_EQ(bareBytes, Write(bare, Packet(""), 0));

    const auto cut = folder / "cut.jpg";
    MakeJpeg(cut);
    RunExiv2("-M\"set Xmp.dc.format image/jpeg\"", cut);
    const std::string whole = ReadBytes(cut);
    // The cut falls 10 characters into the packet's id. The segment's length then points past the
    // end of the file.
    const std::string truncated = whole.substr(0, whole.find("W5M0MpCehiHzreSzNTczkc9d") + 10);
    WriteBytes(cut, truncated);
    EXPECT_EQ(truncated, Write(cut, Packet(""), 0));
    std::vector<char> read;
    int notOpened = -1;
    EXPECT_EQ(0, ReadJpegXmpPacket(cut.c_str(), &read, &notOpened));
    // A damaged file was still opened, so the flag stays 0. That separates it from the missing
    // file below.
    EXPECT_EQ(0, notOpened);

    const auto png = folder.Write("image.png", "\x89PNG\r\n\x1a\n rest");
    EXPECT_EQ("\x89PNG\r\n\x1a\n rest", Write(png, Packet(""), 0));
    EXPECT_EQ(0, ReadJpegXmpPacket(png.c_str(), &read, &notOpened));

    const auto missing = folder / "missing.jpg";
    EXPECT_EQ(0, ReadJpegXmpPacket(missing.c_str(), &read, &notOpened));
    EXPECT_EQ(1, notOpened);
    const std::vector<char> packet = Packet("");
    EXPECT_EQ(0, WriteJpegXmpPacket(missing.c_str(), missing.c_str(), &packet, &notOpened));
    EXPECT_EQ(1, notOpened);
    // A failed write must not create the destination.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(JpegXmpPacketTest, OversizedPacketsAreRefusedUnlessThePaddingMakesThemFit)
{
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    const std::string before = ReadBytes(file);
    // The body alone has the largest allowed size, so the wrapper pushes the packet over it, and
    // there is no padding to give up.
    const std::vector<char> tooLarge = Packet(std::string(LargestXmpPacket, 'a'));
    EXPECT_EQ(before, Write(file, tooLarge, 0));

    // This packet is too long as well, but only because of its padding. It is accepted, and reads
    // back without the padding.
    const std::vector<char> padded = Packet("<x:a/>", LargestXmpPacket);
    const std::string after = Write(file, padded, 1);
    const std::vector<Segment> segments = Segments(after);
    ASSERT_GE(segments.size(), 2u);
    // Index 0 is the JFIF segment, so the packet has to be at index 1.
    EXPECT_TRUE(segments[1].xmp);
    std::vector<char> read;
    int notOpened = 0;
    ASSERT_EQ(1, ReadJpegXmpPacket(file.c_str(), &read, &notOpened));
    EXPECT_EQ(Packet("<x:a/>"), read);
}

TEST_F(JpegXmpPacketTest, TwoPacketsReadInFileOrderAndTheFirstIsReplaced)
{
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    Write(file, Packet("<x:second/>"));
    // Put a second XMP segment in front of the first one.
    std::string bytes = ReadBytes(file);
    const Segment xmp = Segments(bytes)[1];
    // The segment's length leaves out the two marker bytes, hence the + 2 to copy it whole.
    std::string first = bytes.substr(xmp.offset, xmp.length + 2);
    const size_t at = first.find("second");
    // The new word has six characters like the old one, so the length stored in the copied segment
    // stays right.
    first.replace(at, 6, "first!");
    bytes.insert(xmp.offset, first);
    WriteBytes(file, bytes);

    std::vector<char> read;
    int notOpened = 0;
    ASSERT_EQ(1, ReadJpegXmpPacket(file.c_str(), &read, &notOpened));
    // Reading joins the packets of both segments in file order, without a separator.
    std::vector<char> both = Packet("<x:first!/>");
    const std::vector<char> second = Packet("<x:second/>");
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(both, read);

    // Only the first packet gives way to the new one. The second stays behind it.
    Write(file, Packet("<x:new/>"));
    read.clear();
    ReadJpegXmpPacket(file.c_str(), &read, &notOpened);
    std::vector<char> replaced = Packet("<x:new/>");
    replaced.insert(replaced.end(), second.begin(), second.end());
    EXPECT_EQ(replaced, read);
}

TEST_F(JpegXmpPacketTest, StrayBytesBeforeAMarkerAreSkipped)
{
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    Write(file, Packet("<x:a/>"));
    std::string bytes = ReadBytes(file);
    // The stray bytes lie between the end of the JFIF segment and the next marker, where the
    // reader has to search on for the marker.
    bytes.insert(Segments(bytes)[1].offset, "junk");
    WriteBytes(file, bytes);
    std::vector<char> read;
    int notOpened = 0;
    EXPECT_EQ(1, ReadJpegXmpPacket(file.c_str(), &read, &notOpened));
    EXPECT_EQ(Packet("<x:a/>"), read);
}

TEST_F(JpegXmpPacketTest, WritingToAnotherFileLeavesTheSource)
{
    const auto source = folder / "source.jpg";
    const auto destination = folder / "destination.jpg";
    MakeJpeg(source);
    const std::string before = ReadBytes(source);
    const std::vector<char> packet = Packet("<x:a/>");
    int notOpened = 0;
    // The destination doesn't exist yet, so the write has to create it.
    ASSERT_EQ(1, WriteJpegXmpPacket(source.c_str(), destination.c_str(), &packet, &notOpened));
    EXPECT_EQ(before, ReadBytes(source));
    std::vector<char> read;
    ReadJpegXmpPacket(destination.c_str(), &read, &notOpened);
    EXPECT_EQ(packet, read);
}

TEST_F(JpegXmpPacketTest, TheSameFileUnderAnotherSpellingIsRewrittenInPlace)
{
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    // The extra dot makes the two paths differ as text though they name one file, so comparing
    // strings would not show that source and destination are the same.
    const std::string otherSpelling = (folder.Path() / "." / "photo.jpg").string();
    const std::vector<char> packet = Packet("<x:a/>");
    int notOpened = 0;
    ASSERT_EQ(1, WriteJpegXmpPacket(file.c_str(), otherSpelling.c_str(), &packet, &notOpened));
    std::vector<char> read;
    ReadJpegXmpPacket(file.c_str(), &read, &notOpened);
    EXPECT_EQ(packet, read);
    // A single entry shows that no helper file was left in the folder.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()));
}

TEST_F(JpegXmpPacketTest, ALinkedFileIsRewrittenAndTheLinkStays)
{
    const auto file = folder / "photo.jpg";
    const auto link = folder / "link.jpg";
    MakeJpeg(file);
    std::filesystem::create_symlink(file, link);
    const std::vector<char> packet = Packet("<x:a/>");
    int notOpened = 0;
    ASSERT_EQ(1, WriteJpegXmpPacket(link.c_str(), link.c_str(), &packet, &notOpened));
    // Replacing the file under the link's own name would turn the link into a regular file and
    // leave the target old. The packet is therefore read through the target below.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::vector<char> read;
    ReadJpegXmpPacket(file.c_str(), &read, &notOpened);
    EXPECT_EQ(packet, read);
}
