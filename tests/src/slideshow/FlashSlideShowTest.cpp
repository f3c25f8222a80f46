// The Flash slideshow model and its folder: the gallery styles' placeholders, the stored
// definition, "desc.xml" (names escaped, UTF-8), the square thumbnails and what the folder holds,
// the music above all, which is looked up only as a plain name in the music folder.
#include <gtest/gtest.h>

#include "outside/common/FileName.h"
#include "outside/common/SWFHeader.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "src/base/NewGuid.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/items/Collection.h"
#include "src/settings/ShockPreset.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFolder.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace SlideShowTests {
namespace {

CString Native(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }

// A missing file yields an empty string, and binary mode keeps multi-byte characters and line ends
// exactly as written.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Sets the template directly, so parsing can be tested without any folder or style files.
std::unique_ptr<ShockPreset> Preset(const CString& text)
{
    auto preset = std::make_unique<ShockPreset>();
    preset->SetTemplate(u"Style", text);
    return preset;
}

TEST(FlashPresetTest, PlaceholdersBecomeParametersAndTheirValuesReplaceThem)
{
    {
        // The fields after the label are default, minimum and maximum, in that order, so the
        // parameter starts at 5 within 1 to 10.
        const auto owned = Preset(u"<a speed=\"[{int|Speed|5|1|10}]\"/>");
        ShockPreset& preset = *owned;
        ASSERT_EQ(preset.GetParamCount(), 1);
        ShockPresetCustomParam speed;
        ASSERT_TRUE(preset.GetParam(0, speed));
        long value = 0;
        long minimum = 0;
        long maximum = 0;
        ASSERT_TRUE(speed.GetIntValue(value));
        ASSERT_TRUE(speed.GetIntRange(minimum, maximum));
        EXPECT_EQ(value, 5);
        EXPECT_EQ(minimum, 1);
        EXPECT_EQ(maximum, 10);
        EXPECT_FALSE(speed.SetMusic(u"x")) << "a parameter answers only for its own type";
        ASSERT_TRUE(speed.SetIntValue(7));
        // The parameter was read into a separate object; SetParam gives the change back to the
        // preset, and the text built next carries the 7 in place of the whole placeholder.
        ASSERT_TRUE(preset.SetParam(0, speed));
        EXPECT_EQ(preset.GetXmlWithParams(), CString(u"<a speed=\"7\"/>"));
        // With one parameter, 0 is the sole valid index; one past the end and a negative one are
        // refused by the return value.
        EXPECT_FALSE(preset.SetParam(1, speed));
        EXPECT_FALSE(preset.GetParam(-1, speed));
    }
    {
        // Three fields: the label's text runs into the default, and the key no longer matches.
        const auto owned = Preset(u"<a play=\"[{bool|Auto Play|false}]\"/>");
        ShockPreset& preset = *owned;
        ASSERT_EQ(preset.GetParamCount(), 1);
        ShockPresetCustomParam play;
        preset.GetParam(0, play);
        EXPECT_EQ(play.GetDefault(), CString());
        EXPECT_EQ(play.GetMinimum(), CString());
        // The last field is taken as the maximum, so "false" lands there and the default stays
        // empty. GetBool then has no value to read and says so by returning false.
        EXPECT_EQ(play.GetMaximum(), CString(u"false"));
        bool value = true;
        EXPECT_FALSE(play.GetBool(value));
        // No replacement takes place, so the placeholder stays in the text as it was written.
        EXPECT_EQ(preset.GetXmlWithParams(), preset.GetTemplate());
    }
    {
        // Types are matched without regard to case, and the unknown one in the middle takes no
        // index: the colour is parameter 1, not 2.
        const auto owned = Preset(u"[{BOOL|Loop|TRUE||}] [{nothing|x|y||}] [{colour|Ink|#fff||}]");
        ShockPreset& preset = *owned;
        ASSERT_EQ(preset.GetParamCount(), 2) << "an unknown type is skipped";
        ShockPresetCustomParam loop;
        preset.GetParam(0, loop);
        bool value = false;
        EXPECT_TRUE(loop.GetBool(value));
        EXPECT_TRUE(value);
        int index = -1;
        EXPECT_TRUE(preset.FindParam(u"ink", ShockParamColour, index));
        EXPECT_EQ(index, 1);
        // The label alone isn't enough; the type has to agree as well.
        EXPECT_FALSE(preset.FindParam(u"Ink", ShockParamBool, index));
        // The value goes out as it was written, "TRUE" and not "true", and the skipped placeholder
        // remains in place.
        EXPECT_EQ(preset.GetXmlWithParams(), CString(u"TRUE [{nothing|x|y||}] #fff"));
    }
    {
        // Two identical placeholders must stay two parameters. Replacing each match everywhere
        // would put the first value in both places and give "1-1".
        const auto owned = Preset(u"[{int|N|1|0|9}]-[{int|N|1|0|9}]");
        ShockPreset& preset = *owned;
        ASSERT_EQ(preset.GetParamCount(), 2);
        ShockPresetCustomParam second;
        preset.GetParam(1, second);
        second.SetIntValue(2);
        preset.SetParam(1, second);
        EXPECT_EQ(preset.GetXmlWithParams(), CString(u"1-2")) << "each replaces one, in order";
        std::vector<ShockPresetCustomParam> ints;
        preset.FindParamsOfType(ShockParamInt, ints);
        EXPECT_EQ(ints.size(), 2u);
    }
    EXPECT_EQ(Preset(u"<plain/>")->GetParamCount(), 0);
}

TEST(FlashPresetTest, TemplatesAreReadAsUtf8AndRefusedAboveTheirLimit)
{
    TestSupport::TestFolder folder;
    // The two escaped bytes are one letter in UTF-8. The escape ends at the "s", which is not a
    // hex digit.
    const std::string text = "<t name=\"\xC3\x85sa\">[{int|N|3|1|5}]</t>";
    // "Good" and "Large" both get their movie and picture, so the size of the template is the sole
    // reason for "Large" to fail.
    for (const char* ext : {".swf", ".png"}) {
        folder.Write(std::string("Good") + ext, "x");
        folder.Write(std::string("Large") + ext, "x");
    }
    folder.Write("Good.xml", text);
    // One byte above the limit, the smallest size that must be refused.
    folder.Write("Large.xml", std::string(static_cast<std::size_t>(ShockPreset::MaxTemplateBytes) + 1, ' '));
    folder.Write("NoMovie.xml", text);
    folder.Write("NoMovie.png", "x");
    ShockPreset preset;
    ASSERT_TRUE(preset.LoadFromFolder(Native(folder.Path()), u"Good"));
    EXPECT_EQ(preset.GetTemplate(), CString::FromUtf8(text));
    EXPECT_EQ(preset.GetParamCount(), 1);
    EXPECT_FALSE(preset.LoadFromFolder(Native(folder.Path()), u"Large"));
    // This style has its template and picture and lacks just the movie.
    EXPECT_FALSE(preset.LoadFromFolder(Native(folder.Path()), u"NoMovie"));
    // The same object loaded "Good" before, so a failed load must not leave the earlier name
    // behind.
    EXPECT_EQ(preset.GetName(), CString());
}

// Writes the slideshow to memory and reads it into a new object, which the caller then compares
// with the first. Null means that the archive held no FlashSlideShow.
Kernel::CPtr<FlashSlideShow> RoundTrip(const FlashSlideShow& show)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&show);
        // Closing flushes what the archive still buffers; without it the file could be incomplete
        // when it is read from the start.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    Kernel::CPtr<FlashSlideShow> read(dynamic_cast<FlashSlideShow*>(ar.ReadObject(RUNTIME_CLASS(FlashSlideShow))));
    ar.Close();
    return read;
}

TEST(FlashSlideShowRecordTest, StoresAndReadsBackWithAndWithoutParameters)
{
    // The first template has no parameters, so GetParam fails and nothing is edited. In the second
    // the int changes from 1 to 4, which shows that current values are stored and not just
    // defaults.
    for (const char16_t* text : {u"<none/>", u"[{int|A|1|0|5}][{music|M|tone||}][{bool|B|true||}]"}) {
        FlashSlideShow show;
        show.SetTemplate(u"Style", text);
        show.Name = u"Trip";
        ShockPresetCustomParam param;
        if (show.GetParam(0, param)) {
            param.SetIntValue(4);
            show.SetParam(0, param);
        }
        const Kernel::CPtr<FlashSlideShow> read = RoundTrip(show);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->IsEqual(&show)) << CString(text).ToUtf8();
        EXPECT_EQ(read->GetTemplate(), CString(text));
    }
    FlashSlideShow a;
    a.Name = u"Trip";
    // Copying must carry the name along, or the two would already differ before the case of the
    // letters is tried.
    FlashSlideShow b(&a);
    EXPECT_TRUE(a.IsEqual(&b));
    b.Name = u"TRIP";
    EXPECT_FALSE(a.IsEqual(&b)) << "names differing only in case differ";
}

TEST(FlashSlideShowRecordTest, AlbumWithAFlashSlideShowItemSavesAndReopensWithIt)
{
    TestSupport::TestFolder folder;
    const CString path = Native(folder / "flash.lmv");
    {
        // This document lives in a scope of its own and is gone before the file is opened again,
        // so what is checked below can come from the file alone.
        LumivaultDoc doc;
        doc.OnNewDocument();
        auto* item = new FlashSlideShowItem;
        item->SetID(NewGuid());
        auto* show = new FlashSlideShow;
        show->SetTemplate(u"Full Size Images With Control Bar", u"[{bool|Auto Play|true||}]");
        show->Name = u"Holiday";
        item->SetFlashSlideShow(show);
        CPtrArray list;
        list.Add(item);
        doc.AppendItems(list);
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    ASSERT_EQ(doc.GetItemCount(), 1);
    // The casts check that the stored classes came back, not merely some item holding some
    // slideshow.
    auto* item = dynamic_cast<FlashSlideShowItem*>(doc.GetItemAt(0));
    ASSERT_NE(item, nullptr);
    auto* show = dynamic_cast<FlashSlideShow*>(item->GetFlashSlideShow());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Name, CString(u"Holiday"));
    EXPECT_EQ(show->GetParamCount(), 1);
}

TEST(FlashDescTest, SlideListThenTemplateWithNamesEscapedAsUtf8)
{
    TestSupport::TestFolder folder;
    CStringArray none;
    // Even without slides the header and an empty list are written, followed by the template.
    EXPECT_EQ(BuildFlashDescXml(none, none, u"<t/>"),
              CString(u"<?xml version=\"1.0\"?>\r\n<Slides>\r\n</Slides>\r\n<t/>"));

    CStringArray pictures;
    CStringArray thumbnails;
    pictures.Add(Native(folder.Write("A.jpg", ItemFixtures::Jpeg(1024, 768, 0, ""))));
    // The thumbnails are never created here: their names alone go into the list, while the
    // pictures are opened for their width and height.
    thumbnails.Add(Native(folder / "B.jpg"));
    // A picture that can't be read is left out together with its thumbnail. The pairs after it
    // must not shift, so "A&B.jpg" still goes with the third thumbnail and not with "C.jpg".
    pictures.Add(Native(folder.Write("broken.jpg", "not a picture")));
    thumbnails.Add(Native(folder / "C.jpg"));
    pictures.Add(Native(folder.Write("A&B.jpg", ItemFixtures::Jpeg(20, 10, 0, ""))));
    thumbnails.Add(Native(folder / "\"q\".jpg"));
    pictures.Add(Native(folder.Write("\xC3\x85sa.jpg", ItemFixtures::Jpeg(8, 8, 0, ""))));
    thumbnails.Add(Native(folder / "t.jpg"));
    // The fifth picture has no thumbnail at its index and gets no node, although it is readable.
    pictures.Add(Native(folder.Write("unpaired.jpg", ItemFixtures::Jpeg(8, 8, 0, ""))));
    const CString text = BuildFlashDescXml(pictures, thumbnails, u"<t/>");
    EXPECT_EQ(text, CString(u"<?xml version=\"1.0\"?>\r\n<Slides>\r\n"
                            u"<slideNode jpegURL=\"A.jpg\" thumbURL=\"B.jpg\" jpegWidth=\"1024\" jpegHeight=\"768\">"
                            u"</slideNode>\r\n"
                            u"<slideNode jpegURL=\"A&amp;B.jpg\" thumbURL=\"&quot;q&quot;.jpg\" jpegWidth=\"20\" "
                            u"jpegHeight=\"10\"></slideNode>\r\n"
                            u"<slideNode jpegURL=\"\u00C5sa.jpg\" thumbURL=\"t.jpg\" jpegWidth=\"8\" jpegHeight=\"8\">"
                            u"</slideNode>\r\n</Slides>\r\n<t/>"));
    ASSERT_TRUE(WriteFlashDescFile(Native(folder / "desc.xml"), text));
    const std::string bytes = ReadBytes(folder / "desc.xml");
    EXPECT_NE(bytes.find("jpegURL=\"\xC3\x85sa.jpg\""), std::string::npos) << "the file is UTF-8";
}

// A red picture with the largest centred square painted green. At 300 x 200 the square covers x
// from 50 to 249; at 50 x 80 it covers y from 15 to 64. Other depths than 24 are created but not
// painted.
Kernel::CPtr<LtUserMemBitmap> Bars(int width, int height, int depth)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    EXPECT_TRUE(bitmap->Create(CSize(width, height), depth, Kernel::kColourOrderBGR, 1));
    const CRect whole(0, 0, width, height);
    const int side = std::min(width, height);
    const CRect square((width - side) / 2, (height - side) / 2, (width + side) / 2, (height + side) / 2);
    if (depth == 24) {
        FillRect24(bitmap.GetPtr(), &whole, RGB(255, 0, 0));
        FillRect24(bitmap.GetPtr(), &square, RGB(0, 255, 0));
    }
    return bitmap;
}

COLORREF PixelAt(LtUserMemBitmap* bitmap, int x, int y)
{
    // The bytes lie in the order blue, green, red, so they are swapped for RGB. The pixel size
    // comes from the depth and must be at least three bytes.
    const BYTE* pixel = bitmap->GetScanLine(y) + x * (bitmap->GetBitsPerPixel() / 8);
    return RGB(pixel[2], pixel[1], pixel[0]);
}

TEST(FlashThumbnailTest, TheCentreSquareFillsAHundredPixels)
{
    // One picture is shrunk, 200 to 100, and the other enlarged, 50 to 100. Green in the corners
    // proves the crop: scaling the whole picture would bring red from the edges into them.
    for (const CSize size : {CSize(300, 200), CSize(50, 80)}) {
        const Kernel::CPtr<LtUserMemBitmap> thumbnail = MakeFlashThumbnail(Bars(size.cx, size.cy, 24));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->GetWidth(), 100);
        EXPECT_EQ(thumbnail->GetHeight(), 100);
        for (const CPoint at : {CPoint(0, 0), CPoint(99, 99), CPoint(0, 99), CPoint(50, 50)})
            EXPECT_EQ(PixelAt(thumbnail.GetPtr(), at.x, at.y), RGB(0, 255, 0)) << size.cx << " at " << at.x << "," << at.y;
    }
    // Eight bits per pixel are refused with null, though the size would do.
    Kernel::CPtr<LtUserMemBitmap> grey(new LtUserMemBitmap);
    ASSERT_TRUE(grey->Create(CSize(40, 40), 8, Kernel::kColourOrderBGR, 1));
    EXPECT_EQ(MakeFlashThumbnail(grey), nullptr);
}

TEST(FlashMovieHeaderTest, OnlyTheThreeSignaturesWithAVersionAndAWholeHeaderPass)
{
    // Builds the eight header bytes: signature, version, then the length with its lowest byte
    // first. A length of 4000, or 0xFA0, becomes A0 0F 00 00.
    const auto header = [](const char* signature, unsigned char version, std::uint32_t length) {
        std::string bytes(signature, 3);
        bytes += static_cast<char>(version);
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
        return bytes;
    };
    // The files that pass are just eight bytes long, so the stated length isn't compared with the
    // file's size. It must still cover the header, which is why 7 fails, and the last case fails
    // because the file ends after the version.
    const struct {
        std::string bytes;
        bool movie;
    } cases[] = {
        {header("FWS", 10, 15), true},  {header("CWS", 6, 4000), true}, {header("ZWS", 13, 9), true},
        {header("GIF", 10, 15), false}, {header("FWS", 0, 15), false},  {header("FWS", 10, 7), false},
        {"FWS\x0a", false},
    };
    TestSupport::TestFolder folder;
    for (const auto& c : cases) {
        OCSWFHeader parsed;
        EXPECT_EQ(parsed.ParseFile(Native(folder.Write("m.swf", c.bytes))) != FALSE, c.movie) << c.bytes.substr(0, 3);
    }
    OCSWFHeader parsed;
    // Bytes after the header don't disturb the parsing.
    ASSERT_TRUE(parsed.ParseFile(Native(folder.Write("m.swf", header("CWS", 6, 4000) + "rest"))));
    EXPECT_EQ(parsed.GetCompression(), 'C');
    EXPECT_EQ(parsed.GetVersion(), 6);
    EXPECT_EQ(parsed.GetLength(), 4000u);
    EXPECT_FALSE(parsed.ParseFile(Native(folder / "none.swf")));
}

// Gives each test a style's movie, a music folder and one slide. Write produces the slideshow
// folder for a template, returns the sorted file names and keeps the movie record in m_movie for
// the test to look at.
class FlashFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "galleries");
        std::filesystem::create_directories(m_folder / "music");
        std::filesystem::create_directories(m_folder / "show");
        m_folder.Write("galleries/Style.swf", std::string("FWS\x0a\x0f\0\0\0", 8) + std::string(7, '\0'));
        m_folder.Write("music/tone.mp3", "tone");
        m_folder.Write("music/music.swf", "player");
        // Lies one level above the music folder, exactly where the name "../secret" would lead.
        m_folder.Write("secret.mp3", "outside the music folder");
        // The folders are static and shared by the presets of the whole process, so TearDown
        // empties them again.
        ShockPreset::SetFolders(Native(m_folder / "galleries"), Native(m_folder / "music"));
        m_picture = Native(m_folder.Write("p.jpg", ItemFixtures::Jpeg(40, 30, 0, "")));
        m_thumbnail = Native(m_folder.Write("p-t.jpg", ItemFixtures::Jpeg(100, 100, 0, "")));
    }
    void TearDown() override { ShockPreset::SetFolders(CString(), CString()); }
    // The folder written for a style whose template is `text`.
    std::vector<std::string> Write(const CString& text)
    {
        // Starts from an empty folder, so the names returned belong to this call and not to the
        // case before.
        std::filesystem::remove_all(m_folder / "show");
        std::filesystem::create_directories(m_folder / "show");
        ShockPreset show;
        // The name matters as well as the text: it picks galleries/Style.swf as the movie to copy.
        show.SetTemplate(u"Style", text);
        CStringArray pictures;
        CStringArray thumbnails;
        pictures.Add(m_picture);
        thumbnails.Add(m_thumbnail);
        m_movie = WriteFlashSlideShowFolder(nullptr, Native(m_folder / "show") + u"/", show, pictures, thumbnails,
                                            {{m_picture, m_thumbnail}});
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder / "show"))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with
        // the sorted lists in the tests.
        std::sort(names.begin(), names.end());
        return names;
    }

    TestSupport::TestFolder m_folder;
    CString m_picture;
    CString m_thumbnail;
    Kernel::CPtr<ShockObject> m_movie;
};

TEST_F(FlashFolderTest, HoldsTheSlidesTheMovieAndOnlyMusicThatIsThere)
{
    // The two possible outcomes: music brings two files, the track and the player music.swf, and
    // without a usable track neither of them is copied.
    const std::vector<std::string> plain{"desc.swf", "desc.xml", "p-t.jpg", "p.jpg"};
    const std::vector<std::string> withMusic{"desc.swf", "desc.xml", "music.swf", "p-t.jpg", "p.jpg", "tone.mp3"};
    // No music is copied for a missing track, an empty name, two music parameters in one style, or
    // a name that leads out of the folder. In each of these cases the slideshow itself is still
    // written in full.
    const struct {
        const char16_t* text;
        std::vector<std::string> files;
    } cases[] = {
        {u"<t/>", plain},
        {u"[{music|M|tone||}]", withMusic},
        {u"[{music|M|missing||}]", plain},
        {u"[{music|M|||}]", plain},
        {u"[{music|M|tone||}][{music|N|tone||}]", plain},
        {u"[{music|M|../secret||}]", plain},
        {u"[{music|M|..||}]", plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(c.text), c.files) << CString(c.text).ToUtf8();
    // The record comes from the last case, which shows that a refused music name doesn't prevent
    // the movie.
    ASSERT_NE(m_movie, nullptr);
    EXPECT_EQ(m_movie->GetMovie(), Native(m_folder / "show") + u"/desc.swf");
    // The description is given as a bare file name, not as a full path like the movie.
    EXPECT_EQ(m_movie->GetFlashVar1(), CString(u"desc.xml"));
    EXPECT_EQ(m_movie->GetQuality(), 4);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "show" / "secret.mp3"));
}

TEST_F(FlashFolderTest, NoRecordWhenTheMovieCannotBeCopied)
{
    // The fixture wrote this file, so removing it leaves the template, the slide and the target
    // folder intact and the movie as the one thing lacking.
    std::filesystem::remove(m_folder / "galleries" / "Style.swf");
    Write(u"<t/>");
    EXPECT_EQ(m_movie, nullptr);
}

} // namespace
} // namespace SlideShowTests
