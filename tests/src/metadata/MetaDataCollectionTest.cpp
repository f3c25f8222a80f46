/*
 * Runs a set of photo properties through the collection that joins XMP, EXIF and IPTC data, and
 * checks that all of them survive. The helper loads the collection, edits a copy of each part,
 * hands the copies back and saves once. The test then reads the file with a second collection and
 * with the exiv2 tool, so an error shared by the library's reading and writing would still show.
 */
#include <gtest/gtest.h>

#include "src/metadata/MetaDataCollection.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

using namespace ImageMetaData;
using namespace MetaDataTest;

namespace {

// Builds the vector from char16_t literals, as an initializer list of CString would need each text
// wrapped by hand.
std::vector<CString> Texts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> result;
    for (const char16_t* text : texts)
        result.emplace_back(text);
    return result;
}

// The test fills this by position, so the order of the fields matters: four texts, then the
// authors and keywords, then the rating.
struct Properties {
    CString title, subject, copyright, notes;
    std::vector<CString> authors, keywords;
    int rating;
};

// Writes the program's properties through a collection as the program's write-back does.
void WriteThroughCollection(const std::filesystem::path& file, const Properties& values)
{
    MetaDataCollection collection;
    collection.Create(Wide(file));
    // This is a copy, so the setters below don't affect the collection until SetXmpMetaData hands
    // it back.
    XmpMetaData xmp = collection.GetXmpMetaData();
    xmp.SetTitle(values.title);
    xmp.SetSubject(values.subject);
    xmp.SetAuthors(values.authors);
    xmp.SetNotes(values.notes);
    xmp.SetTags(values.keywords);
    xmp.SetRating(values.rating);
    collection.SetXmpMetaData(xmp);

    ExifMetaData exif = collection.GetExifMetaData();
    exif.DeleteRecord(CString(u"Exif.Image.Copyright"), 1);
    ExifRecord copyright;
    // A failing ASSERT returns from this helper only. Nothing is saved then, and the caller
    // carries on into its own checks.
    ASSERT_EQ(1, copyright.CreateEmpty(CString(u"Exif.Image.Copyright")));
    copyright.GetDatum()->SetValue(values.copyright);
    ASSERT_EQ(1, exif.AddRecord(copyright));
    collection.SetExifMetaData(exif);

    IptcMetaData iptc = collection.GetIptcMetaData();
    // Keywords add up instead of replacing each other, so without this delete the old ones would
    // stay beside the new list.
    iptc.DeleteRecord(CString(u"Iptc.Application2.Keywords"), 1);
    // IPTC holds one record for each keyword, while XMP takes the whole list in one call.
    for (const CString& keyword : values.keywords) {
        IptcRecord record;
        ASSERT_EQ(1, record.CreateEmpty(CString(u"Iptc.Application2.Keywords")));
        record.GetDatum()->SetValue(keyword);
        ASSERT_EQ(1, iptc.AddRecord(record));
    }
    collection.SetIptcMetaData(iptc);
    // The one Save comes after all three parts are set, as parts handed over later would miss the
    // file.
    collection.Save(Wide(file));
}

} // namespace

TEST(MetaDataCollection, PropertiesReadBackThroughTheCollectionAndTheExiv2Tool)
{
    TestSupport::TestFolder folder;
    const auto file = folder / "photo.jpg";
    MakeJpeg(file);
    // This tag isn't among the properties written. It is looked for at the end to show that
    // unrelated EXIF data is kept.
    RunExiv2("-M\"set Exif.Image.Artist Foo\"", file);
    // The title holds characters outside ASCII, and the notes hold & and angle brackets, which
    // have to be escaped in XML and come back unchanged.
    const Properties values{CString(u"My title \u00e9\u6771"), CString(u"A description"), CString(u"(c) Ann"),
                            CString(u"Hello & co <xmlns:x>"), Texts({u"Ann", u"Bob"}), Texts({u"red", u"old car"}), 4};
    WriteThroughCollection(file, values);

    MetaDataCollection read;
    read.Create(Wide(file));
    const XmpMetaData& xmp = read.GetXmpMetaData();
    EXPECT_EQ(values.title, xmp.GetTitle());
    EXPECT_EQ(values.subject, xmp.GetSubject());
    EXPECT_EQ(values.notes, xmp.GetNotes());
    EXPECT_EQ(values.authors, xmp.GetAuthors());
    EXPECT_EQ(values.keywords, xmp.GetTags());
    EXPECT_EQ(4, xmp.GetRating());
    ExifRecord copyright;
    ASSERT_EQ(1, read.GetExifMetaData().GetRecord(CString(u"Exif.Image.Copyright"), copyright));
    CString text;
    copyright.GetDatum()->GetValue(text);
    EXPECT_EQ(values.copyright, text);
    // The lambda lets the count be written as one expression. The two keywords, red and old car,
    // must give two IPTC records.
    EXPECT_EQ(2, [&] {
        int keywords = 0;
        for (int index = 0; index < read.GetIptcMetaData().GetNumRecords(); ++index) {
            IptcRecord record;
            read.GetIptcMetaData().GetRecord(index, record);
            CString key;
            record.GetDatum()->GetKey(key);
            keywords += key == CString(u"Iptc.Application2.Keywords");
        }
        return keywords;
    }());

    const std::string xmpTool = RunExiv2("-px", file);
    EXPECT_NE(std::string::npos, xmpTool.find("Xmp.dc.title")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("My title \u00e9\u6771")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("Xmp.dc.creator")) << xmpTool;
    // The tool joins list values with a comma, so this also checks that the authors keep their
    // order.
    EXPECT_NE(std::string::npos, xmpTool.find("Ann, Bob")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("Xmp.dc.description")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("Xmp.dc.subject")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("red, old car")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("Xmp.album.Notes")) << xmpTool;
    EXPECT_NE(std::string::npos, xmpTool.find("Hello & co <xmlns:x>")) << xmpTool;
    // The 1 is the length of the value and the 4 is the rating itself, stored as text.
    EXPECT_NE(std::string::npos, xmpTool.find("Xmp.xmp.Rating                               XmpText     1  4"))
        << xmpTool;
    const std::string exifTool = RunExiv2("-pa", file);
    EXPECT_NE(std::string::npos, exifTool.find("Exif.Image.Copyright")) << exifTool;
    EXPECT_NE(std::string::npos, exifTool.find("(c) Ann")) << exifTool;
    EXPECT_NE(std::string::npos, exifTool.find("Exif.Image.Artist")) << exifTool;
    EXPECT_NE(std::string::npos, exifTool.find("Iptc.Application2.Keywords")) << exifTool;
}
