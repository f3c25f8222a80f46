/*
 * Checks XMP at three depths: the parser that takes six properties out of a packet, the saver that
 * writes them into an old or a new one, and the class that loads and saves them in JPEG files.
 * Packet builds the input, Save runs the saver and Parse reads the result back, so most saver
 * checks go through both directions. The file tests start from a JPEG made in a temporary folder
 * and look at its bytes or at the output of the exiv2 tool, so that a save is not judged by the
 * program's own reader alone.
 */
#include <gtest/gtest.h>

#include "src/metadata/ExivMetaData.h"
#include "src/metadata/XmpMetaData.h"
#include "src/metadata/XmpSaver.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

using namespace ImageMetaData;
using namespace MetaDataTest;

namespace {

const std::string Namespaces = " xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"";
// Left without its closing bracket, so that Packet can add more attributes before it writes one.
// The prefixes xmp and xap are bound to the same namespace, which lets the cases use either for
// the rating.
const std::string Description = "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                                " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\""
                                " xmlns:album=\"http://ns.adobe.com/album/1.0/\""
                                " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"";

// The attributes go into the rdf:Description tag and need a leading space of their own; the body
// goes between the tags. The three bytes in the begin attribute are the UTF-8 byte order mark.
std::string Packet(const std::string& descriptionBody, const std::string& descriptionAttributes = "")
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF" + Namespaces + ">\n  " + Description
        + descriptionAttributes + ">\n   " + descriptionBody + "\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n"
        + "<?xpacket end=\"w\"?>";
}

// Authors and tags are kept as one string joined by a bar, as in "A|C", so a whole list is
// compared at once. The order of the members matters, because the cases and Parse fill them by
// position.
struct Decoded {
    std::string title, subject, authors, tags, notes;
    int rating;
};

Decoded Parse(const std::string& packet)
{
    XmpParser parser;
    EXPECT_EQ(1, parser.Parse(packet.data(), static_cast<int>(packet.size())));
    return {parser.GetTitle().ToUtf8(), parser.GetSubject().ToUtf8(), Join(parser.GetAuthors()),
            Join(parser.GetTags()),     parser.GetNotes().ToUtf8(),   parser.GetRating()};
}

// The authors and tags in values act only as switches: any text that is not empty saves Ann and
// Bob, or the single tag red. Passing "a" for the authors therefore reads back as "Ann|Bob".
std::string Save(const std::string& old, const Decoded& values)
{
    XmpSaver saver;
    saver.SetTitle(CString::FromUtf8(values.title));
    saver.SetSubject(CString::FromUtf8(values.subject));
    saver.SetNotes(CString::FromUtf8(values.notes));
    saver.SetRating(values.rating);
    std::vector<CString> authors, tags;
    for (const char* name : {"Ann", "Bob"})
        authors.push_back(CString::FromUtf8(name));
    saver.SetAuthors(values.authors.empty() ? std::vector<CString>() : authors);
    saver.SetTags(values.tags.empty() ? std::vector<CString>() : std::vector<CString>{CString(u"red")});
    // No old packet is passed as a null pointer with length 0, which makes the saver build one
    // from nothing. The values have to be set before this call, since the result is fetched right
    // after it.
    EXPECT_EQ(1, saver.Parse(old.empty() ? nullptr : old.data(), static_cast<int>(old.size())));
    const std::vector<char> modified = saver.GetModifiedXmp();
    return {modified.begin(), modified.end()};
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The search goes on one character after each hit, so overlapping hits would count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(XmpParser, DecodesTheSixProperties)
{
    struct Case {
        const char* name;
        std::string body;
        std::string attributes;
        Decoded expected;
    };
    // What the less obvious cases fix: an empty list entry is dropped and does not become an empty
    // author; a rating element wins over the attribute on its parent, 2 over 4; several bags add
    // up to one list; 4.5 is cut to 4 and text gives 0. The title without an rdf:Alt yields
    // nothing, and must not make the parser put the following description into the title.
    const Case cases[] = {
        {"first alternative wins",
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"de\">Titel</rdf:li><rdf:li xml:lang=\"x-default\">Title</rdf:li>"
         "</rdf:Alt></dc:title>",
         "", {"Titel", "", "", "", "", 0}},
        {"empty author skipped, title after the list",
         "<dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li/><rdf:li>C</rdf:li></rdf:Seq></dc:creator>"
         "<dc:title><rdf:Alt><rdf:li>T</rdf:li></rdf:Alt></dc:title>",
         "", {"T", "", "A|C", "", "", 0}},
        {"empty alternatives",
         "<dc:title><rdf:Alt/></dc:title><dc:description><rdf:Alt><rdf:li>S</rdf:li></rdf:Alt></dc:description>",
         "", {"", "S", "", "", "", 0}},
        {"element after attribute", "<xap:rating>2</xap:rating>", " xmp:Rating=\"4\"", {"", "", "", "", "", 2}},
        {"notes attribute", "", " album:Notes=\"attr note\"", {"", "", "", "", "attr note", 0}},
        {"capitals recognised, other prefix not",
         "<DC:TITLE xmlns:DC=\"http://purl.org/dc/elements/1.1/\"><rdf:Alt><rdf:li>Big</rdf:li></rdf:Alt></DC:TITLE>"
         "<o:title xmlns:o=\"http://purl.org/dc/elements/1.1/\"><rdf:Alt><rdf:li>Other</rdf:li></rdf:Alt></o:title>",
         "", {"Big", "", "", "", "", 0}},
        {"empty notes leave the machine idle",
         "<album:Notes/><dc:subject><rdf:Bag><rdf:li>a</rdf:li></rdf:Bag></dc:subject>", "", {"", "", "", "a", "", 0}},
        {"two bags",
         "<dc:subject><rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag></dc:subject>"
         "<dc:subject><rdf:Bag><rdf:li>c</rdf:li></rdf:Bag></dc:subject>",
         "", {"", "", "", "a|b|c", "", 0}},
        {"fractional rating", "<xmp:Rating>4.5</xmp:Rating>", "", {"", "", "", "", "", 4}},
        {"text rating", "<xmp:Rating>high</xmp:Rating>", "", {"", "", "", "", "", 0}},
        {"negative rating", "<xmp:Rating>-1</xmp:Rating>", "", {"", "", "", "", "", -1}},
        {"plain title does not take the next property",
         "<dc:title>plain</dc:title><dc:description><rdf:Alt><rdf:li>S</rdf:li></rdf:Alt></dc:description>",
         "", {"", "S", "", "", "", 0}},
    };
    for (const Case& test : cases) {
        // Names the case in the message of any check that fails in this round, including the one
        // inside Parse.
        SCOPED_TRACE(test.name);
        const Decoded decoded = Parse(Packet(test.body, test.attributes));
        EXPECT_EQ(test.expected.title, decoded.title);
        EXPECT_EQ(test.expected.subject, decoded.subject);
        EXPECT_EQ(test.expected.authors, decoded.authors);
        EXPECT_EQ(test.expected.tags, decoded.tags);
        EXPECT_EQ(test.expected.notes, decoded.notes);
        EXPECT_EQ(test.expected.rating, decoded.rating);
    }
}

TEST(XmpParser, RefusesWhatIsNotXml)
{
    XmpParser parser;
    const std::string broken = "<?xpacket begin=\"\"?><x:xmpmeta><unclosed>";
    EXPECT_EQ(0, parser.Parse(broken.data(), static_cast<int>(broken.size())));
    // The entity refers to a file outside the packet. The result of the parse is left open; the
    // check is only that no title comes out of it.
    const std::string entity = "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>";
    XmpParser other;
    other.Parse(entity.data(), static_cast<int>(entity.size()));
    EXPECT_TRUE(other.GetTitle().IsEmpty());
}

TEST(XmpSaver, BuildsAFullPacketFromNothing)
{
    const std::string packet = Save("", {"", "", "", "", "", 0});
    EXPECT_EQ(0u, packet.find("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"));
    // One description block for each of three namespaces: dc, album and xmp. The two rdf:Alt hold
    // title and subject. With empty lists the saver still writes the Seq and the Bag, and a rating
    // of 0 is written as well.
    EXPECT_EQ(3u, Count(packet, "<rdf:Description"));
    EXPECT_EQ(2u, Count(packet, "<rdf:Alt>"));
    EXPECT_EQ(2u, Count(packet, "xml:lang=\"x-default\""));
    EXPECT_EQ(1u, Count(packet, "<rdf:Seq"));
    EXPECT_EQ(1u, Count(packet, "<rdf:Bag"));
    EXPECT_EQ(1u, Count(packet, "<album:Notes"));
    EXPECT_EQ(1u, Count(packet, "<xmp:Rating>0</xmp:Rating>"));
    EXPECT_EQ(1u, Count(packet, "\r\nxmlns:dc="));
    EXPECT_EQ(1u, Count(packet, "\r\nxmlns:album="));
    // The padding stands directly before the trailer.
    const size_t trailer = packet.rfind("<?xpacket end=\"w\"?>");
    ASSERT_NE(std::string::npos, trailer);
    // 2048 blanks with a line feed at 0, 100 and so on up to 2000, which makes 21 line feeds. The
    // comparison is exact, so a shift by a single byte fails.
    std::string padding(2048, ' ');
    for (size_t at = 0; at < padding.size(); at += 100)
        padding[at] = '\n';
    EXPECT_EQ(padding, packet.substr(trailer - 2048, 2048));
    const Decoded decoded = Parse(packet);
    EXPECT_EQ(0, decoded.rating);
}

TEST(XmpSaver, RewritesInPlaceAndKeepsEverythingElse)
{
    // The title has two languages and the rating is an attribute, to show that the saver changes
    // what it finds where it stands: only the first alternative is replaced, and the rating stays
    // an attribute with no second one added as an element.
    const std::string old = Packet(
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Old</rdf:li><rdf:li xml:lang=\"de\">Alt</rdf:li></rdf:Alt>"
        "</dc:title><photoshop:City>Paris</photoshop:City>",
        " xmp:Rating=\"2\"");
    const std::string packet = Save(old, {"New", "S", "a", "t", "note with xmlns:x inside", 5});
    EXPECT_NE(std::string::npos, packet.find(">New</rdf:li>"));
    EXPECT_NE(std::string::npos, packet.find(">Alt</rdf:li>"));
    EXPECT_NE(std::string::npos, packet.find("<photoshop:City>Paris</photoshop:City>"));
    EXPECT_NE(std::string::npos, packet.find("xmp:Rating=\"5\""));
    EXPECT_EQ(std::string::npos, packet.find("<xmp:Rating"));
    // The note contains text that looks like a namespace declaration, and it must come through as
    // plain text.
    EXPECT_NE(std::string::npos, packet.find("note with xmlns:x inside"));
    const Decoded decoded = Parse(packet);
    EXPECT_EQ("New", decoded.title);
    EXPECT_EQ("S", decoded.subject);
    EXPECT_EQ("Ann|Bob", decoded.authors);
    EXPECT_EQ("red", decoded.tags);
    EXPECT_EQ("note with xmlns:x inside", decoded.notes);
    EXPECT_EQ(5, decoded.rating);
    // Saving the saved packet again gives a packet of the same size.
    EXPECT_EQ(packet.size(), Save(packet, {"New", "S", "a", "t", "note with xmlns:x inside", 5}).size());
}

TEST(XmpSaver, AddsADescriptionWhenTheNamespaceIsDeclaredElsewhere)
{
    // Here dc is declared on rdf:RDF and not on the description that uses it, so the saver finds
    // no description of its own to extend. It adds its three blocks beside the old one, which
    // makes four, and the old dc:format stays.
    const std::string old = "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
                            "<rdf:RDF" + Namespaces + " xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                            "<rdf:Description rdf:about=\"\"><dc:format>image/jpeg</dc:format></rdf:Description>"
                            "</rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
    const std::string packet = Save(old, {"T", "", "", "", "", 0});
    EXPECT_EQ(4u, Count(packet, "<rdf:Description"));
    EXPECT_NE(std::string::npos, packet.find("<dc:format>image/jpeg</dc:format>"));
    EXPECT_EQ("T", Parse(packet).title);
}

TEST(XmpSaver, TextNotAllowedInXmlIsLeftOut)
{
    // The literal is split after \x01 because the c of "char" is a hexadecimal digit and would
    // otherwise become part of the escape.
    const std::string packet = Save("", {"bad\x01" "char\x1b", "", "", "", "", 0});
    EXPECT_EQ("badchar", Parse(packet).title);
}

TEST(XmpMetaData, LoadsAndSavesJpegFiles)
{
    TestSupport::TestFolder folder;
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    XmpMetaData xmp;
    ASSERT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(file)));
    // Starts with a byte in it, to show that the call empties the vector when the file has no
    // packet.
    std::vector<char> raw{'x'};
    xmp.GetRawMetaData(raw);
    EXPECT_TRUE(raw.empty());
    EXPECT_TRUE(xmp.GetTitle().IsEmpty());
    xmp.SetTitle(CString(u"First"));
    xmp.SetAuthors({CString(u"Ann")});
    xmp.SetRating(-1);
    ASSERT_EQ(MetaData::SaveSuccess, xmp.Save(Wide(file)));
    // Saving does not refresh the packet held in memory; it still shows what was loaded. A new
    // object is needed to see what the file now holds.
    xmp.GetRawMetaData(raw);
    EXPECT_TRUE(raw.empty());

    XmpMetaData read;
    ASSERT_EQ(MetaData::CreateSuccess, read.Create(Wide(file)));
    EXPECT_EQ(CString(u"First"), read.GetTitle());
    EXPECT_EQ(-1, read.GetRating());
    // An empty list removes the authors, while the title, which is not set again here, is kept
    // from the loaded packet.
    read.SetAuthors({});
    ASSERT_EQ(MetaData::SaveSuccess, read.Save(Wide(file)));
    XmpMetaData again;
    ASSERT_EQ(MetaData::CreateSuccess, again.Create(Wide(file)));
    EXPECT_TRUE(again.GetAuthors().empty());
    EXPECT_EQ(CString(u"First"), again.GetTitle());
    // An empty list leaves no empty container behind, which other readers warn about.
    again.GetRawMetaData(raw);
    EXPECT_EQ(std::string::npos, std::string(raw.begin(), raw.end()).find("creator"));
}

TEST(XmpMetaData, SavingWithoutALoadedPacketKeepsOtherProgramsProperties)
{
    TestSupport::TestFolder folder;
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    RunExiv2("-M\"set Xmp.dc.title lang=x-default Old title\" -M\"set Xmp.photoshop.City Paris\""
             " -M\"set Xmp.xmp.Rating 2\"",
             file);
    // Create is not called on this object, so Save itself has to take the packet from the file and
    // change only the rating in it; otherwise the title and city written by the tool would be
    // lost.
    XmpMetaData never;
    never.SetRating(5);
    ASSERT_EQ(MetaData::SaveSuccess, never.Save(Wide(file)));
    const std::string tool = RunExiv2("-px", file);
    EXPECT_NE(std::string::npos, tool.find("Xmp.photoshop.City")) << tool;
    EXPECT_NE(std::string::npos, tool.find("Paris")) << tool;
    // The run of blanks belongs to the tool's fixed columns and must match exactly.
    EXPECT_NE(std::string::npos, tool.find("Xmp.xmp.Rating                               XmpText     1  5")) << tool;
    int xmpSegments = 0;
    // The new packet has to replace the old segment; a second one beside it would make the count
    // 2.
    for (const Segment& segment : Segments(ReadBytes(file)))
        xmpSegments += segment.xmp;
    EXPECT_EQ(1, xmpSegments);
}

TEST(XmpMetaData, APacketThatCannotBeReadIsNotReplaced)
{
    TestSupport::TestFolder folder;
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    RunExiv2("-M\"set Xmp.photoshop.City Paris\"", file);
    std::string bytes = ReadBytes(file);
    const size_t meta = bytes.find("<x:xmpmeta");
    ASSERT_NE(std::string::npos, meta);
    // Turns "<x:xmpmeta" into "<!:xmpmeta". The packet is no longer well-formed, but its length is
    // the same, so the JPEG segments around it still fit.
    bytes[meta + 1] = '!';
    WriteBytes(file, bytes);

    XmpMetaData xmp;
    // Loading succeeds and the raw bytes are handed out even though no property can be read. Only
    // saving refuses, both for this object and for one that never loaded the file, and the file
    // keeps every byte.
    ASSERT_EQ(MetaData::CreateSuccess, xmp.Create(Wide(file)));
    std::vector<char> raw;
    xmp.GetRawMetaData(raw);
    EXPECT_FALSE(raw.empty());
    xmp.SetTitle(CString(u"T"));
    EXPECT_EQ(MetaData::SaveFailure, xmp.Save(Wide(file)));
    XmpMetaData never;
    never.SetRating(1);
    EXPECT_EQ(MetaData::SaveFailure, never.Save(Wide(file)));
    EXPECT_EQ(bytes, ReadBytes(file));
}

TEST(XmpMetaData, HostileFilesGiveErrorResults)
{
    TestSupport::TestFolder folder;
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    RunExiv2("-M\"set Exif.Image.Artist Foo\" -M\"set Xmp.dc.format image/jpeg\"", file);
    const std::string whole = ReadBytes(file);
    // The cuts fall after 1, 3 and 30 bytes, and three characters into the packet's id, so that
    // the last file breaks off inside its XMP. Create may give any result except a failure to
    // open, as the file does exist; no save may succeed.
    for (size_t length : {size_t(1), size_t(3), size_t(30), whole.find("W5M0MpCehiHzreSzNTczkc9d") + 3}) {
        SCOPED_TRACE(length);
        WriteBytes(file, whole.substr(0, length));
        XmpMetaData xmp;
        EXPECT_NE(MetaData::CreateOpenFailure, xmp.Create(Wide(file)));
        EXPECT_NE(MetaData::SaveSuccess, xmp.Save(Wide(file)));
        ExifMetaData exif;
        IptcMetaData iptc;
        EXPECT_NE(MetaData::CreateOpenFailure, exif.Create(Wide(file)));
        EXPECT_NE(MetaData::CreateOpenFailure, iptc.Create(Wide(file)));
        EXPECT_NE(MetaData::SaveSuccess, exif.Save(Wide(file)));
        // Compared after the XMP and the Exif save, so neither may have touched the file when it
        // failed.
        EXPECT_EQ(whole.substr(0, length), ReadBytes(file));
    }
}
