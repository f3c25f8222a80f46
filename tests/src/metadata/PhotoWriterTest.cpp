/*
 * Checks that metadata written into JPEG files can be read back and that a write touches no more
 * of the file than it must. Most tests build a photo with known EXIF, IPTC and XMP bytes, load it
 * through a MetaDataCollection or a single kind, change values, save, and then compare a fresh
 * read, the raw bytes or the exiv2 tool's view. A collection hands out its kinds, so a changed
 * kind is set back before the collection is saved. Inode and modification time tell a write in
 * place from a new file and from no write at all. The last test kills writing child processes and
 * checks that the three kinds still agree.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "src/metadata/MetaDataCollection.h"
#include "src/metadata/MetaDataLog.h"
#include "src/metadata/PhotoWriter.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

using namespace ImageMetaData;
using namespace MetaDataTest;

namespace {

const std::string RdfUri = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// The namespaces text lands inside the start tag of rdf:Description, so a caller can pass property
// attributes along with the declarations. With the wrapper, 300 spaces before the trailer are the
// room in which a packet can grow without changing its size; without it there is no such room.
std::string Wrapped(const std::string& namespaces, const std::string& body, bool wrapper = true)
{
    const std::string meta = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"" + RdfUri
        + "\">\n  <rdf:Description rdf:about=\"\"" + namespaces + ">\n   " + body
        + "\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>";
    if (!wrapper)
        return meta;
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n" + meta + "\n" + std::string(300, ' ')
        + "<?xpacket end=\"w\"?>";
}

std::vector<CString> Texts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> result;
    for (const char16_t* text : texts)
        result.emplace_back(text);
    return result;
}

std::string Packet(const std::filesystem::path& file)
{
    XmpMetaData xmp;
    xmp.Create(Wide(file));
    std::vector<char> raw;
    xmp.GetRawMetaData(raw);
    return {raw.begin(), raw.end()};
}

int XmpSegments(const std::filesystem::path& file)
{
    int count = 0;
    for (const Segment& segment : Segments(ReadBytes(file)))
        count += segment.xmp;
    return count;
}

// What tells the kinds of write apart: a replaced file has another inode, a file written in place
// has the same inode but a new time, and an untouched file keeps all three values.
struct FileState {
    ino_t inode;
    timespec modified;
    std::string bytes;
};

FileState StateOf(const std::filesystem::path& file)
{
    struct stat status {};
    ::stat(file.c_str(), &status);
    return {status.st_ino, status.st_mtim, ReadBytes(file)};
}

// Walks all records by index and so sees repeated keys one by one. The record type follows from
// the kind: ExifRecord for ExifMetaData, otherwise IptcRecord. The conditions are joined by && and
// add 0 or 1 for each record, and one that cannot be fetched counts as 0.
template <typename Kind, typename Record = std::conditional_t<std::is_same_v<Kind, ExifMetaData>, ExifRecord, IptcRecord>>
int CountKey(const Kind& kind, const char16_t* key)
{
    int count = 0;
    for (int index = 0; index < kind.GetNumRecords(); ++index) {
        Record record;
        CString found;
        count += kind.GetRecord(index, record) && record.GetDatum()->GetKey(found) && found == CString(key);
    }
    return count;
}

CString TextOf(const IptcMetaData& iptc, const char16_t* key)
{
    IptcRecord record;
    CString text;
    // Without a record of that key the text stays empty, so a missing property fails a comparison
    // with the expected text and does not stop the test.
    if (iptc.GetRecord(CString(key), record))
        record.GetDatum()->GetValue(text);
    return text;
}

class PhotoWriterTest : public ::testing::Test {
protected:
    // A photo holding EXIF with repeated tags, Latin-1 IPTC and the XMP packet.
    std::filesystem::path Photo(const std::string& packet, const std::string& name = "photo.jpg")
    {
        const auto file = folder / name;
        MakeJpeg(file);
        std::string bytes = ReadBytes(file);
        // WithSegment inserts right after the APP0 segments, so what is added last comes first in
        // the file: APP0, IPTC, XMP, EXIF.
        bytes = WithSegment(bytes, 0xE1, ExifWithRepeatedTags());
        if (!packet.empty())
            bytes = WithSegment(bytes, 0xE1, XmpSegmentData(packet));
        // The bytes FC and E9 are not valid UTF-8 where they stand here, so the caption reads as
        // Zürich only if it is taken as Latin-1.
        bytes = WithSegment(bytes, 0xED, IptcSegmentData({{2, 120, "Z\xFCrich"}, {2, 25, "caf\xE9"}}));
        WriteBytes(file, bytes);
        return file;
    }

    TestSupport::TestFolder folder;
};

} // namespace

// After a write, the library and the exiv2 tool read every old and every new property.
TEST_F(PhotoWriterTest, PacketsOfOtherWritersStayReadable)
{
    const std::string dc = " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    struct Case {
        const char* name;
        std::string packet;
        std::string titleBefore;
        std::string tagsBefore;
        std::vector<std::string> kept;    // text of the old packet that the new one still holds
        std::vector<std::string> absent;  // text the new packet must not hold
        std::vector<std::string> tool;    // what the exiv2 tool shows afterwards
    };
    // Each packet is valid but laid out differently, and the new values must fit into its layout.
    // A namespace already bound to another prefix is used under that prefix, so xap:Rating appears
    // and xmlns:xmp does not. Where dc stands for something else, Dublin Core gets the prefix dc1.
    // An rdf:Seq of keywords stays a Seq, a title changes only in its x-default entry, and a
    // packet without a wrapper does not gain one.
    const Case cases[] = {
        {"XMP basic under the prefix xap",
         Wrapped(" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\"",
                 "<xap:CreateDate>2020-01-02T03:04:05</xap:CreateDate>\n   <xap:CreatorTool>Editor 1</xap:CreatorTool>"),
         "", "", {"<xap:CreatorTool>Editor 1</xap:CreatorTool>", "<xap:Rating>4</xap:Rating>"}, {"xmlns:xmp="},
         {"Xmp.xmp.CreateDate", "Editor 1", "Xmp.xmp.Rating", "Xmp.dc.title", "New title", "alpha, beta"}},
        {"Dublin Core under another prefix",
         Wrapped(" xmlns:purl=\"http://purl.org/dc/elements/1.1/\"", "<purl:format>image/jpeg</purl:format>"), "", "",
         {"<purl:format>image/jpeg</purl:format>", "<purl:title>"}, {"xmlns:dc="},
         {"Xmp.dc.format", "image/jpeg", "Xmp.dc.title", "New title", "Xmp.dc.subject"}},
        {"another namespace under the prefix dc",
         Wrapped(" xmlns:dc=\"http://example.com/other/\"", "<dc:title>Not a title</dc:title>"), "", "",
         {"<dc:title>Not a title</dc:title>", "xmlns:dc1=\"http://purl.org/dc/elements/1.1/\""}, {}, {"New title"}},
        {"keywords in a sequence",
         Wrapped(dc, "<dc:subject>\n    <rdf:Seq>\n     <rdf:li>one</rdf:li>\n     <rdf:li>two</rdf:li>\n    </rdf:Seq>\n"
                     "   </dc:subject>"),
         "", "one|two", {"<rdf:Seq>\n     <rdf:li>alpha</rdf:li>\n     <rdf:li>beta</rdf:li>\n    </rdf:Seq>"},
         {"rdf:Bag"}, {"alpha, beta"}},
        {"x-default second",
         Wrapped(dc, "<dc:title><rdf:Alt><rdf:li xml:lang=\"de-DE\">Deutsch</rdf:li>"
                     "<rdf:li xml:lang=\"x-default\">Default</rdf:li></rdf:Alt></dc:title>"),
         "Default", "", {"<rdf:li xml:lang=\"de-DE\">Deutsch</rdf:li><rdf:li xml:lang=\"x-default\">New title</rdf:li>"},
         {">Default<"}, {"lang=\"de-DE\" Deutsch", "lang=\"x-default\" New title"}},
        {"no packet wrapper",
         Wrapped(dc, "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Bare</rdf:li></rdf:Alt></dc:title>", false),
         "Bare", "", {"<x:xmpmeta"}, {"<?xpacket"}, {"Xmp.dc.title", "New title", "alpha, beta"}},
        {"white space in values",
         Wrapped(dc + " xmlns:album=\"http://ns.adobe.com/album/1.0/\"",
                 "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">  two  spaces  </rdf:li></rdf:Alt>"
                 "</dc:description>\n   <album:Notes>   </album:Notes>\n   <dc:subject><rdf:Bag><rdf:li>   </rdf:li>"
                 "</rdf:Bag></dc:subject>"),
         "", "   ", {">  two  spaces  </rdf:li>", "<album:Notes>   </album:Notes>"}, {}, {"  two  spaces  "}},
    };
    // Asked once, because the answer holds for the whole table and each question starts a shell.
    const bool tool = HaveExiv2Tool();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto file = Photo(test.packet);
        MetaDataCollection collection;
        collection.Create(Wide(file));
        XmpMetaData xmp = collection.GetXmpMetaData();
        EXPECT_EQ(test.titleBefore, xmp.GetTitle().ToUtf8());
        EXPECT_EQ(test.tagsBefore, Join(xmp.GetTags()));
        // The copy is taken before the setters run; subject and notes are not set here, so they
        // must read the same after the save.
        const XmpMetaData before = xmp;
        xmp.SetTitle(CString(u"New title"));
        xmp.SetTags(Texts({u"alpha", u"beta"}));
        xmp.SetRating(4);
        collection.SetXmpMetaData(xmp);
        collection.Save(Wide(file));

        // A new object reads the file again, so the checks see what was written and not what the
        // setters left in memory.
        XmpMetaData read;
        ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
        EXPECT_EQ("New title", read.GetTitle().ToUtf8());
        EXPECT_EQ("alpha|beta", Join(read.GetTags()));
        EXPECT_EQ(4, read.GetRating());
        EXPECT_EQ(before.GetSubject(), read.GetSubject());
        EXPECT_EQ(before.GetNotes(), read.GetNotes());
        // The changed packet must take the old one's place; a second XMP segment beside it would
        // leave two answers to the same question.
        EXPECT_EQ(1, XmpSegments(file));
        const std::string packet = Packet(file);
        for (const std::string& text : test.kept)
            EXPECT_NE(std::string::npos, packet.find(text)) << text << "\n" << packet;
        for (const std::string& text : test.absent)
            EXPECT_EQ(std::string::npos, packet.find(text)) << text << "\n" << packet;
        if (!tool)
            continue;
        // The tool also reports damage on standard error, so silence there is checked apart from
        // the values it shows.
        EXPECT_EQ("", Exiv2Errors("-pa", file));
        const std::string shown = RunExiv2("-pa", file);
        for (const std::string& text : test.tool)
            EXPECT_NE(std::string::npos, shown.find(text)) << text << "\n" << shown;
        // Only XMP was changed, yet the maker note and the IPTC caption must have come through the
        // same save.
        EXPECT_NE(std::string::npos, shown.find("Exif.Canon.ModelID")) << shown;
        EXPECT_NE(std::string::npos, shown.find("Iptc.Application2.Caption")) << shown;
    }
    // The skip comes after the loop, so the checks made through the library have already run for
    // the table when the tool is missing.
    if (!tool)
        GTEST_SKIP() << "the exiv2 tool is not installed; its view was not checked";
}

// Sets values to what they already are and expects no write at all. The photo's IPTC is Latin-1
// without a named character set, which a real IPTC write turns into UTF-8, so even a
// harmless-looking rewrite would show up in the bytes.
TEST_F(PhotoWriterTest, ASaveThatChangesNothingLeavesTheFileAlone)
{
    const std::string packet = Wrapped(" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"",
                                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li></rdf:Alt></dc:title>"
                                       "<xmp:Rating>2</xmp:Rating>");
    for (const bool withPacket : {true, false}) {
        SCOPED_TRACE(withPacket ? "with a packet" : "without XMP");
        const auto file = Photo(withPacket ? packet : std::string());
        const FileState before = StateOf(file);

        // The program's write-back sets every value again, changed or not.
        MetaDataCollection collection;
        collection.Create(Wide(file));
        XmpMetaData xmp = collection.GetXmpMetaData();
        // Passes a copy, so that the argument cannot refer to text held by the very object it is
        // set on.
        xmp.SetTitle(CString(xmp.GetTitle()));
        xmp.SetTags(std::vector<CString>(xmp.GetTags()));
        xmp.SetRating(xmp.GetRating());
        collection.SetXmpMetaData(xmp);
        IptcMetaData iptc = collection.GetIptcMetaData();
        IptcRecord caption;
        ASSERT_EQ(1, iptc.GetRecord(CString(u"Iptc.Application2.Caption"), caption));
        // The record is added under a key that is already there with an equal value. The bytes
        // compared at the end show that this leaves no second caption in the file.
        ASSERT_EQ(1, iptc.AddRecord(caption));
        collection.SetIptcMetaData(iptc);
        collection.Save(Wide(file));

        // The same is asked of single kinds saved without a collection; xmp is loaded from the
        // file again first, so it no longer carries the values set above.
        ExifMetaData exif;
        ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
        EXPECT_EQ(MetaData::SaveSuccess, exif.Save(Wide(file)));
        EXPECT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(file)));
        EXPECT_EQ(MetaData::SaveSuccess, xmp.Save(Wide(file)));

        const FileState after = StateOf(file);
        EXPECT_EQ(before.bytes, after.bytes);
        // Equal bytes alone would also come from a rewrite with the same content. The inode rules
        // out a new file, and the time, down to nanoseconds, rules out a write in place.
        EXPECT_EQ(before.inode, after.inode);
        EXPECT_EQ(before.modified.tv_sec, after.modified.tv_sec);
        EXPECT_EQ(before.modified.tv_nsec, after.modified.tv_nsec);
    }
}

// As when a changed picture is saved as a new file: the metadata read from one file goes into
// another that holds none of it.
TEST_F(PhotoWriterTest, ACollectionOfOneFileIsWrittenIntoAnother)
{
    const auto source = Photo(Wrapped(" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"",
                                      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li></rdf:Alt></dc:title>"));
    const auto target = folder / "target.jpg";
    MakeJpeg(target);
    MetaDataCollection collection;
    collection.Create(Wide(source));
    collection.Save(Wide(target));

    MetaDataCollection read;
    read.Create(Wide(target));
    EXPECT_EQ(CString(u"T"), read.GetXmpMetaData().GetTitle());
    // Two, not one: the maker note repeats this tag, and both entries must reach a file that had
    // no EXIF before.
    EXPECT_EQ(2, CountKey(read.GetExifMetaData(), u"Exif.Canon.ModelID"));
    EXPECT_EQ(CString(u"Z\u00FCrich"), TextOf(read.GetIptcMetaData(), u"Iptc.Application2.Caption"));
}

// A packet that cannot be read is left as it is, and the collection's other kinds are written.
TEST_F(PhotoWriterTest, AnUnreadablePacketDoesNotStopTheOtherKinds)
{
    std::string broken = Wrapped("", "");
    // Turns the start tag into "<!x:xmpmeta", which no XML parser accepts, while the packet
    // wrapper around it stays intact.
    broken.replace(broken.find("<x:xmpmeta"), 1, "<!");
    const auto file = Photo(broken);
    MetaDataCollection collection;
    collection.Create(Wide(file));
    XmpMetaData xmp = collection.GetXmpMetaData();
    xmp.SetTitle(CString(u"T"));
    collection.SetXmpMetaData(xmp);
    ExifMetaData exif = collection.GetExifMetaData();
    ExifRecord artist;
    // The new EXIF record gives the collection something real to write, so the unreadable packet
    // is met in the middle of a save that must still go on.
    ASSERT_EQ(1, artist.CreateEmpty(CString(u"Exif.Image.Artist")));
    artist.GetDatum()->SetValue(CString(u"Ann"));
    ASSERT_EQ(1, exif.AddRecord(artist));
    collection.SetExifMetaData(exif);
    collection.Save(Wide(file));

    // The title set above must not reach the file: byte for byte the packet is still the broken
    // one.
    EXPECT_EQ(broken, Packet(file));
    ExifMetaData read;
    ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
    EXPECT_EQ(1, CountKey(read, u"Exif.Image.Artist"));
    // Saved by itself, the kind has nothing else to write, so the refusal shows as its result.
    EXPECT_EQ(MetaData::SaveFailure, xmp.Save(Wide(file)));
}

// Compared segment by segment, a new rating changes the rating's bytes and nothing else: the
// packet's padding takes up a change of length, so no segment moves.
TEST_F(PhotoWriterTest, ARatingChangesOnlyTheRatingsBytes)
{
    const std::string dc = " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
    struct Case {
        const char* name;
        std::string attributes;
        std::string body;
        std::string oldText;
        std::string newText;
    };
    // The last case puts the rating on a new line behind the existing element, with the same
    // indent of three spaces. That adds 4 + 26 = 30 characters, while the first two cases swap one
    // digit and keep the length.
    const Case cases[] = {
        {"element", "", "<dc:format>image/jpeg</dc:format><xmp:Rating>3</xmp:Rating>", "<xmp:Rating>3</xmp:Rating>",
         "<xmp:Rating>5</xmp:Rating>"},
        {"attribute", " xmp:Rating=\"3\"", "<dc:format>image/jpeg</dc:format>", "xmp:Rating=\"3\"", "xmp:Rating=\"5\""},
        {"not there before", "", "<dc:format>image/jpeg</dc:format>", "<dc:format>image/jpeg</dc:format>",
         "<dc:format>image/jpeg</dc:format>\n   <xmp:Rating>5</xmp:Rating>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string namespaces = dc + " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"" + test.attributes;
        const auto file = Photo(Wrapped(namespaces, test.body));
        const std::string before = ReadBytes(file);
        MetaDataCollection collection;
        collection.Create(Wide(file));
        XmpMetaData xmp = collection.GetXmpMetaData();
        xmp.SetRating(5);
        collection.SetXmpMetaData(xmp);
        collection.Save(Wide(file));
        const std::string after = ReadBytes(file);

        const std::vector<Segment> old = Segments(before), now = Segments(after);
        // The loop reads both lists with one index, so the counts must agree before it starts.
        ASSERT_EQ(old.size(), now.size());
        for (size_t index = 0; index < old.size(); ++index) {
            SCOPED_TRACE(index);
            ASSERT_EQ(old[index].marker, now[index].marker);
            ASSERT_EQ(old[index].offset, now[index].offset);
            ASSERT_EQ(old[index].length, now[index].length);
            // The two extra bytes are the marker, which the length does not count.
            std::string oldSegment = before.substr(old[index].offset, old[index].length + 2);
            const std::string newSegment = after.substr(now[index].offset, now[index].length + 2);
            // The expected packet is built from the old one, so that a single comparison below
            // covers changed and unchanged segments alike.
            if (old[index].xmp) {
                const size_t at = oldSegment.find(test.oldText);
                ASSERT_NE(std::string::npos, at);
                oldSegment.replace(at, test.oldText.size(), test.newText);
                // What the rating added came out of the padding before the trailer.
                const size_t grown = test.newText.size() - test.oldText.size();
                // The last "<?xpacket" is the trailer, searched after the replacement has moved
                // it. In the last case 30 of the 300 spaces before it are removed, which brings
                // the segment back to its old length; in the others nothing is erased.
                oldSegment.erase(oldSegment.rfind("<?xpacket") - grown, grown);
            }
            EXPECT_EQ(oldSegment, newSegment);
        }
        // Everything behind the last listed segment, the compressed picture included, must be the
        // same too.
        EXPECT_EQ(before.substr(old.back().offset + old.back().length + 2),
                  after.substr(now.back().offset + now.back().length + 2));
        XmpMetaData read;
        ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
        EXPECT_EQ(5, read.GetRating());
    }
}

// The EXIF data repeats a tag in its first directory and another in the maker note. A writer that
// keeps one value per key would lose one of each pair, so adding an unrelated artist must leave
// both counts at two.
TEST_F(PhotoWriterTest, RepeatedTagsAndMakerNoteEntriesAreWrittenBack)
{
    const auto file = Photo(std::string());
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    // Checked before the change as well; otherwise a reader that drops repeats would be mistaken
    // for a writer that does.
    ASSERT_EQ(2, CountKey(exif, u"Exif.Canon.ModelID"));
    ASSERT_EQ(2, CountKey(exif, u"Exif.Image.ImageDescription"));
    ExifRecord artist;
    ASSERT_EQ(1, artist.CreateEmpty(CString(u"Exif.Image.Artist")));
    artist.GetDatum()->SetValue(CString(u"Ann"));
    ASSERT_EQ(1, exif.AddRecord(artist));
    ASSERT_EQ(MetaData::SaveSuccess, exif.Save(Wide(file)));

    ExifMetaData read;
    ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
    EXPECT_EQ(2, CountKey(read, u"Exif.Canon.ModelID"));
    EXPECT_EQ(2, CountKey(read, u"Exif.Image.ImageDescription"));
    EXPECT_EQ(1, CountKey(read, u"Exif.Image.Artist"));
    if (!HaveExiv2Tool())
        GTEST_SKIP() << "the exiv2 tool is not installed";
    EXPECT_EQ("", Exiv2Errors("-pa", file));
    const std::string shown = RunExiv2("-pa", file);
    // The two maker note values are 0x1111 = 4369 and 0x2222 = 8738, which the tool shows in
    // parentheses. Finding both proves that the entries kept their own values and not just their
    // number.
    EXPECT_NE(std::string::npos, shown.find("(4369)")) << shown;
    EXPECT_NE(std::string::npos, shown.find("(8738)")) << shown;
    EXPECT_NE(std::string::npos, shown.find("BBB")) << shown;
}

// As the program turns a photo: the orientation is replaced, and only its bytes change.
TEST_F(PhotoWriterTest, ANewOrientationIsWrittenInPlace)
{
    const auto file = Photo(std::string());
    const std::string before = ReadBytes(file);
    ExifMetaData exif;
    ASSERT_EQ(MetaData::CreateSuccess, exif.Create(Wide(file)));
    ExifRecord orientation;
    ASSERT_EQ(1, orientation.CreateEmpty(CString(u"Exif.Image.Orientation")));
    orientation.GetDatum()->SetValue(3L);
    // The old record is removed before the new one is added, because EXIF may hold a key more than
    // once and both orientations could otherwise end up in the file.
    exif.DeleteRecord(CString(u"Exif.Image.Orientation"), 1);
    ASSERT_EQ(1, exif.AddRecord(orientation));
    ASSERT_EQ(MetaData::SaveSuccess, exif.Save(Wide(file)));
    const std::string after = ReadBytes(file);
    // The loop below indexes both strings by the first one's size, so they must be equally long.
    ASSERT_EQ(before.size(), after.size());
    std::vector<size_t> changed;
    for (size_t at = 0; at < before.size(); ++at) {
        if (before[at] != after[at])
            changed.push_back(at);
    }
    // The orientation is a little-endian 16-bit number: 06 00 becomes 03 00, so just one byte
    // differs. The assertion also guards the two accesses that follow.
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(6, before[changed[0]]);
    EXPECT_EQ(3, after[changed[0]]);
}

// Adds a keyword to files whose captions are encoded in different ways. The caption must be read
// by the named character set, or by what its bytes allow if none is named, and after the save the
// old and the new text must both be UTF-8 with that set named once.
TEST_F(PhotoWriterTest, IptcTextIsReadInItsCharacterSetAndWrittenAsUtf8)
{
    struct Case {
        const char* name;
        std::vector<IptcDataset> datasets;
        const char16_t* caption;
    };
    // The third and the last case hold the same letter bytes C3 BC. Without a named set they are
    // valid UTF-8 and read as ü; with Latin-1 named by ESC . A they are two letters, Ã and ¼,
    // although they would also pass as UTF-8.
    const Case cases[] = {
        {"Latin-1 without a character set", {{2, 120, "Z\xFCrich"}}, u"Z\u00FCrich"},
        {"Windows-1252 letters", {{2, 120, "\x80 5 \x93quoted\x94"}}, u"\u20AC 5 \u201Cquoted\u201D"},
        {"UTF-8 without a character set", {{2, 120, "Z\xC3\xBCrich"}}, u"Z\u00FCrich"},
        {"UTF-8 named", {{1, 90, "\x1B%G"}, {2, 120, "Z\xC3\xBCrich"}}, u"Z\u00FCrich"},
        {"Latin-1 named", {{1, 90, "\x1B.A"}, {2, 120, "Z\xC3\xBC"}}, u"Z\u00C3\u00BC"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto file = folder / "iptc.jpg";
        MakeJpeg(file);
        WriteBytes(file, WithSegment(ReadBytes(file), 0xED, IptcSegmentData(test.datasets)));
        IptcMetaData iptc;
        ASSERT_EQ(MetaData::CreateSuccess, iptc.Create(Wide(file)));
        EXPECT_EQ(CString(test.caption), TextOf(iptc, u"Iptc.Application2.Caption"));

        IptcRecord keyword;
        ASSERT_EQ(1, keyword.CreateEmpty(CString(u"Iptc.Application2.Keywords")));
        // A letter outside ASCII, so that its bytes in the file tell which encoding was written.
        keyword.GetDatum()->SetValue(CString(u"Stra\u00DFe"));
        ASSERT_EQ(1, iptc.AddRecord(keyword));
        ASSERT_EQ(MetaData::SaveSuccess, iptc.Save(Wide(file)));
        const std::string bytes = ReadBytes(file);
        // The dataset sought is the marker 1C, record 1, dataset 90 (5A), length 3 and ESC % G,
        // the name of UTF-8. The length 8 is passed because the text holds a zero byte, at which a
        // plain C string would end.
        EXPECT_NE(std::string::npos, bytes.find("\x1C\x01\x5A\x00\x03\x1B%G", 0, 8));
        // The literal is split before the e, which would otherwise be read as another hex digit of
        // the escape.
        EXPECT_NE(std::string::npos, bytes.find("Stra\xC3\x9F" "e"));
        EXPECT_NE(std::string::npos, bytes.find(CString(test.caption).ToUtf8()));

        IptcMetaData read;
        ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
        EXPECT_EQ(CString(test.caption), TextOf(read, u"Iptc.Application2.Caption"));
        EXPECT_EQ(CString(u"Stra\u00DFe"), TextOf(read, u"Iptc.Application2.Keywords"));
        // One even where the file already named a character set: the old name is replaced, not
        // joined by a second.
        EXPECT_EQ(1, CountKey(read, u"Iptc.Envelope.CharacterSet"));
        if (HaveExiv2Tool()) {
            EXPECT_EQ("", Exiv2Errors("-pa", file));
        }
    }
}

// Without a packet the new one makes the file longer, which a new file takes; with a packet whose
// padding takes up the change, only the packet's bytes are written where they lie.
TEST_F(PhotoWriterTest, AFileMovedIntoThePathMeanwhileIsNotOverwritten)
{
    for (const std::string& packet : {std::string(), Wrapped("", "")}) {
        SCOPED_TRACE(packet.empty() ? "new packet" : "packet written in place");
        const auto file = Photo(packet);
        // Another size gives this picture other bytes than the photo, so the comparison at the end
        // can tell which of the two is at the path.
        MakeJpeg(folder / "other.jpg", true, 8, 8);
        const std::string other = ReadBytes(folder / "other.jpg");
        XmpMetaData xmp;
        ASSERT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(file)));
        xmp.SetTitle(CString(u"T"));
        // The hook runs inside the save, after the file was read and before it is changed. Moving
        // other.jpg onto the path there stands for another program that replaces the photo at the
        // worst moment.
        SetBeforeReplaceForTesting([](const std::string& path) {
            std::filesystem::rename(std::filesystem::path(path).parent_path() / "other.jpg", path);
        });
        const MetaData::SaveResult result = xmp.Save(Wide(file));
        // The hook is cleared before the checks, so that it does not run in later saves, when
        // there is no other.jpg to move.
        SetBeforeReplaceForTesting(nullptr);
        EXPECT_EQ(MetaData::SaveFailure, result);
        EXPECT_EQ(other, ReadBytes(file));
        // other.jpg was moved away by the hook, so a second entry could only be a temporary that
        // the failed save left behind.
        EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()));
    }
}

// A change the packet's padding takes up is written into the file itself: same file, same size,
// the bytes outside the packet untouched. One that needs more room goes into a new file.
TEST_F(PhotoWriterTest, APacketThatKeepsItsSizeIsWrittenWhereItLies)
{
    const std::string xmpNamespace = " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"";
    const auto file = Photo(Wrapped(xmpNamespace, "<xmp:Rating>3</xmp:Rating>"));
    const FileState before = StateOf(file);
    // Reads the file afresh for each change, as separate runs of a program would, and returns the
    // save's result for the caller to assert.
    const auto rate = [&file](int rating, const CString& title) {
        MetaDataCollection collection;
        collection.Create(Wide(file));
        XmpMetaData xmp = collection.GetXmpMetaData();
        xmp.SetRating(rating);
        xmp.SetTitle(title);
        collection.SetXmpMetaData(xmp);
        return collection.Save(Wide(file));
    };
    ASSERT_EQ(MetaData::SaveSuccess, rate(4, CString(u"Beach")));
    const FileState inPlace = StateOf(file);
    EXPECT_EQ(before.inode, inPlace.inode);
    // Asserted before the comparison below, which cuts both files at the offsets found in the old
    // one.
    ASSERT_EQ(before.bytes.size(), inPlace.bytes.size());
    const std::vector<Segment> segments = Segments(before.bytes);
    for (const Segment& segment : segments) {
        // The XMP segment is left out because its text did change; only its place and size had to
        // stay.
        if (!segment.xmp) {
            EXPECT_EQ(before.bytes.substr(segment.offset, segment.length + 2),
                      inPlace.bytes.substr(segment.offset, segment.length + 2));
        }
    }
    // The first byte behind the last segment: its offset, the two marker bytes and its length.
    const size_t scan = segments.back().offset + segments.back().length + 2;
    EXPECT_EQ(before.bytes.substr(scan), inPlace.bytes.substr(scan));
    XmpMetaData read;
    ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
    EXPECT_EQ(4, read.GetRating());
    EXPECT_EQ(CString(u"Beach"), read.GetTitle());

    // A title longer than the padding's 300 characters.
    ASSERT_EQ(MetaData::SaveSuccess, rate(2, CString::FromUtf8(std::string(400, 'w'))));
    const FileState replaced = StateOf(file);
    // 400 characters cannot fit into the 300 spaces of padding, so the file has to grow, and the
    // growth goes into a new file with another inode.
    EXPECT_NE(inPlace.inode, replaced.inode);
    EXPECT_GT(replaced.bytes.size(), inPlace.bytes.size());
    ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
    EXPECT_EQ(2, read.GetRating());
    EXPECT_EQ(1, XmpSegments(file));
}

// Reads a file cut short and expects the decoder's complaint in the log and nothing on standard
// error. The redirection works on the file descriptor, so it also catches output that C code
// writes past the C++ streams.
TEST_F(PhotoWriterTest, DecoderMessagesGoToTheLibrarysLog)
{
    const auto file = Photo(Wrapped("", ""));
    const std::string whole = ReadBytes(file);
    // At 200 bytes the cut lies inside the XMP segment: only the APP0 and the short IPTC segment
    // of 50 bytes come before it, and the packet's padding alone is longer than 200.
    WriteBytes(file, whole.substr(0, whole.size() / 2 < 200 ? whole.size() / 2 : 200));
    const auto errors = folder / "stderr.txt";
    // Keeps a way back to the real standard error, which is restored before the first check so
    // that a failure is reported there and not into the file.
    const int saved = ::dup(2);
    const int redirected = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(redirected, 2);
    XmpMetaData xmp;
    const MetaData::CreateResult result = xmp.Create(Wide(file));
    ExifMetaData exif;
    exif.Create(Wide(file));
    ::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(redirected);
    EXPECT_EQ(MetaData::CreateFailure, result);
    EXPECT_EQ("", ReadBytes(errors));
    // The message must arrive somewhere: an empty standard error alone would also result if it
    // were lost.
    const std::vector<std::string> log = GetMetaDataLog();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "Premature EOF in JPEG file"));
}

// Each kill lands somewhere in a write of all three kinds; the file afterwards holds one round's
// values in all three, never a mix, and no temporary survives the next write.
TEST_F(PhotoWriterTest, KilledWritesLeaveTheOldOrTheNewFile)
{
    const auto file = folder / "large.jpg";
    // Noise compresses badly, so the file is large and a write lasts long enough for kills to land
    // within it; the next line makes sure of that size.
    MakeNoisyJpeg(file, 4000, 2700);
    ASSERT_GE(std::filesystem::file_size(file), 20'000'000u);
    // One round writes the same text as title, first keyword, artist and caption, so a file that
    // mixes two rounds shows it by texts that differ. It starts from what the file holds, just as
    // after a kill.
    auto round = [&file](int number) {
        const CString text = CString::FromUtf8("round " + std::to_string(number));
        MetaDataCollection collection;
        collection.Create(Wide(file));
        XmpMetaData xmp = collection.GetXmpMetaData();
        xmp.SetTitle(text);
        xmp.SetTags({text, CString(u"kept")});
        // Keeps the rating within 1 to 5: round 4 gives 5 and round 5 gives 1.
        xmp.SetRating(number % 5 + 1);
        collection.SetXmpMetaData(xmp);
        ExifMetaData exif = collection.GetExifMetaData();
        exif.DeleteRecord(CString(u"Exif.Image.Artist"), 1);
        ExifRecord artist;
        artist.CreateEmpty(CString(u"Exif.Image.Artist"));
        artist.GetDatum()->SetValue(text);
        exif.AddRecord(artist);
        collection.SetExifMetaData(exif);
        IptcMetaData iptc = collection.GetIptcMetaData();
        IptcRecord caption;
        caption.CreateEmpty(CString(u"Iptc.Application2.Caption"));
        caption.GetDatum()->SetValue(text);
        iptc.AddRecord(caption);
        collection.SetIptcMetaData(iptc);
        collection.Save(Wide(file));
    };
    // Written before the first fork, so that a child killed before it finishes any round still
    // leaves a file with a title to check.
    round(0);
    // A fixed seed, so that the sequence of waits is the same from run to run.
    std::mt19937 random(7);
    int next = 1;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        // The child reports finished rounds through this pipe, one byte for each.
        int written[2];
        ASSERT_EQ(0, ::pipe(written));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            // The loop has no end: the child leaves it only by being killed and so never returns
            // into the test framework it was forked with.
            for (int number = next;; ++number) {
                round(number);
                const char done = 1;
                (void)!::write(written[1], &done, 1);
            }
        }
        ::close(written[1]);
        // Every tenth kill waits for a finished round first, so that a loaded machine, where one
        // round outlasts the longest wait, still sees kills fall into later rounds.
        if (kill % 10 == 0) {
            char done = 0;
            // Blocks until the first byte arrives. The parent has closed its own write end, so if
            // the child dies early the read returns 0 and the assertion fails, where it would
            // otherwise wait for ever.
            ASSERT_EQ(1, ::read(written[0], &done, 1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(10, 250)(random)));
        ::kill(child, SIGKILL);
        ::close(written[0]);
        // Waiting for the child makes sure it is gone before the file is read, so that no write is
        // still under way.
        int status = 0;
        ::waitpid(child, &status, 0);

        MetaDataCollection read;
        read.Create(Wide(file));
        const std::string title = read.GetXmpMetaData().GetTitle().ToUtf8();
        // An empty or damaged title stops the test here, before the number is cut out of it below.
        ASSERT_EQ(0u, title.find("round ")) << title;
        ExifRecord artist;
        CString text;
        // The title is the measure for the other kinds: whichever round it names, artist, caption
        // and keywords must name the same one.
        ASSERT_EQ(1, read.GetExifMetaData().GetRecord(CString(u"Exif.Image.Artist"), artist));
        artist.GetDatum()->GetValue(text);
        EXPECT_EQ(title, text.ToUtf8());
        EXPECT_EQ(title, TextOf(read.GetIptcMetaData(), u"Iptc.Application2.Caption").ToUtf8());
        EXPECT_EQ(title + "|kept", Join(read.GetXmpMetaData().GetTags()));
        // Goes on from what the file holds, not from what the child had begun: "round 12" yields
        // 12, so the next child starts with 13. A round cut off before it took effect is tried
        // again.
        next = std::stoi(title.substr(6)) + 1;
    }
    // The kills fell into rounds of writing, not all before the first one.
    EXPECT_GT(next, 1);
    // The next write removes what killed writes left behind.
    round(next);
    // A temporary file of a killed write would appear here under another name.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(file.filename(), entry.path().filename());
}
