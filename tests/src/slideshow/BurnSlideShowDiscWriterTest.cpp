// Writing a slideshow disc as an image: the authoring tools' control files (escaped, chapters
// where the slideshows begin), and whole video CD and DVD images of a project of three small
// slideshows, read back with the system's tools.
#include "src/slideshow/BurnSlideShowDiscWriter.h"

#include "outside/burn/PropSheetWriteToDisc.h"
#include "outside/burn/VideoDiscAuthoring.h"
#include "outside/burn/VideoDiscMenu.h"
#include "platform/core/DesktopLaunch.h"
#include "platform/xml/XmlDom.h"
#include "src/base/AppHelpers.h"
#include "src/base/PathParts.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShowRenderEngine.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DiscImages.h"
#include "tests/support/FakeCdrdao.h"
#include "tests/src/slideshow/MovieAlbum.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace VideoDiscAuthoring;

// This initialiser runs during static initialisation, ahead of the test bodies, so the host is
// requested once for all of them and not per fixture.
const bool g_qt = TestSupport::UseQtHost();

// A text that does not parse records a failure but does not stop the test: the document is
// returned as it is, and later lookups in it work on whatever was loaded.
XmlDomDocumentPtr Parsed(const CString& text)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    EXPECT_TRUE(document->LoadXml(text)) << document->parseError().reason.ToUtf8() << "\n" << text.ToUtf8();
    return document;
}

// A null element gives an empty string, so a lookup that found nothing shows as a failed
// comparison and not as a crash. Lines that call text() on a found node have no such guard.
CString Attribute(const XmlDomNodePtr& element, const CString& name)
{
    CString value;
    if (element)
        element->getAttribute(name, value);
    return value;
}

// The first element of that name in document order.
XmlDomNodePtr Find(const XmlDomNodePtr& node, const CString& name)
{
    // The walk is depth first and starts at the children, so the given node itself is never a
    // match. A null node simply finds nothing, which lets calls be nested, as in Find(Find(dvd,
    // "titleset"), "menus").
    for (XmlDomNodePtr child = node ? node->firstChild() : nullptr; child; child = child->nextSibling()) {
        if (child->nodeType() == NODE_ELEMENT && child->nodeName() == name)
            return child;
        if (XmlDomNodePtr found = Find(child, name))
            return found;
    }
    return nullptr;
}

// Counts matching elements at every depth below the node, leaving out the node itself. Names must
// match whole, so "default-entry" is not counted as an "entry".
int Count(const XmlDomNodePtr& node, const CString& name)
{
    int count = 0;
    for (XmlDomNodePtr child = node ? node->firstChild() : nullptr; child; child = child->nextSibling())
        if (child->nodeType() == NODE_ELEMENT)
            count += (child->nodeName() == name ? 1 : 0) + Count(child, name);
    return count;
}

TEST(VideoDiscControl, NamesAndTitlesReachTheToolsOnlyAsEscapedText)
{
    // The path and the title carry quotes, an ampersand and angle brackets. Reading the control
    // files back through a parser and comparing with the raw strings proves both that the files
    // are well formed and that escaping loses nothing.
    const CString movie = u"/tmp/a \"quoted\" & <odd> folder/disc.mpg";
    const std::vector<Chapter> chapters = {{0, u"Tom & \"Jerry\" <1>"}, {2.5, u"B"}, {61.25, u"C"}};

    XmlDomDocumentPtr videoCd = Parsed(VideoCdControl(movie, chapters, u"Tom & \"Jerry\" <1>"));
    EXPECT_EQ(Attribute(Find(videoCd, u"sequence-item"), u"src"), movie);
    EXPECT_EQ(Count(videoCd, u"default-entry"), 1) << "the first chapter is where the movie starts";
    EXPECT_EQ(Count(videoCd, u"entry"), 2);
    // The chapter at 0 became the default entry, so the first plain entry is the second chapter:
    // 2.5 seconds, written with three decimals.
    EXPECT_EQ(Find(videoCd, u"entry")->text(), CString(u"2.500"));
    // Runs of characters outside letters and digits become one underscore and none is left at the
    // end, so Tom & "Jerry" <1> turns into TOM_JERRY_1.
    EXPECT_EQ(Find(videoCd, u"volume-id")->text(), CString(u"TOM_JERRY_1"));
    EXPECT_NE(VideoCdControl(movie, chapters, u"x").Find(u"<!DOCTYPE videocd"), -1) << "the builder validates";

    // The braces fill a DiscFormat: the first flag picks PAL over NTSC and the second picks 16:9
    // over 4:3, as the expectations in this file show.
    XmlDomDocumentPtr dvd = Parsed(DvdAuthorControl(u"/out & <dvd>", movie, chapters, u"/m\"enu.mpg", {true, false}));
    EXPECT_EQ(Attribute(dvd->documentElement(), u"dest"), CString(u"/out & <dvd>"));
    // The search is narrowed to the titles first, because the menus hold vob elements too and a
    // search from the root could return one of those.
    XmlDomNodePtr titles = Find(dvd, u"titles");
    EXPECT_EQ(Attribute(Find(titles, u"vob"), u"file"), movie);
    // Times are hours, minutes, seconds and milliseconds, so 61.25 seconds carries into the
    // minutes as 0:01:01.250.
    EXPECT_EQ(Attribute(Find(titles, u"vob"), u"chapters"), CString(u"0:00:00.000,0:00:02.500,0:01:01.250"));
    EXPECT_EQ(Attribute(Find(titles, u"video"), u"format"), CString(u"pal"));
    XmlDomNodePtr menus = Find(Find(dvd, u"titleset"), u"menus");
    EXPECT_EQ(Attribute(Find(menus, u"vob"), u"file"), CString(u"/m\"enu.mpg"));
    EXPECT_EQ(Count(menus, u"button"), 3) << "a button a chapter";
    EXPECT_EQ(Find(menus, u"button")->text(), CString(u"jump title 1 chapter 1;"));

    // An empty menu path means a disc without a menu: neither buttons nor a menus element may
    // appear in the title set.
    XmlDomDocumentPtr noMenu = Parsed(DvdAuthorControl(u"/out", movie, chapters, CString(), {false, false}));
    EXPECT_EQ(Count(noMenu, u"button"), 0);
    EXPECT_EQ(Find(Find(noMenu, u"titleset"), u"menus"), nullptr);
    EXPECT_EQ(Attribute(Find(noMenu, u"video"), u"format"), CString(u"ntsc"));

    // The first rectangle has odd top and bottom edges, 11 and 81. Both move up one row, to 10 and
    // 80, so the height of 70 is kept.
    XmlDomDocumentPtr buttons = Parsed(SpumuxControl(u"/h&l.png", {CRect(10, 11, 100, 81), CRect(120, 20, 200, 90)}));
    EXPECT_EQ(Attribute(Find(buttons, u"spu"), u"highlight"), CString(u"/h&l.png"));
    EXPECT_EQ(Attribute(Find(buttons, u"button"), u"y0"), CString(u"10")) << "buttons begin on even rows";
    EXPECT_EQ(Attribute(Find(buttons, u"button"), u"y1"), CString(u"80"));
}

TEST(VideoDiscControl, VolumeNamesAndTimesAreInTheToolsForm)
{
    // The accented letters are dropped along with the blanks and the slash around them, leaving
    // only T. A title with nothing usable falls back to a fixed name, and a long one is cut at 32
    // characters, here in the middle of "and".
    const struct {
        const char16_t* title;
        const char16_t* id;
    } names[] = {{u"Summer 2009", u"SUMMER_2009"},
                 {u"  \u00e9t\u00e9 / ", u"T"},
                 {u"", u"LUMIVAULT"},
                 {u"&&&", u"LUMIVAULT"},
                 {u"a very long title that goes on and on", u"A_VERY_LONG_TITLE_THAT_GOES_ON_A"}};
    for (const auto& name : names)
        EXPECT_EQ(VolumeIdOf(name.title), CString(name.id)) << CString(name.title).ToUtf8();
    EXPECT_EQ(ChapterTime(0), CString(u"0:00:00.000"));
    // 3725.5 seconds is 3600 + 2 * 60 + 5.5, hence 1:02:05.500.
    EXPECT_EQ(ChapterTime(3725.5), CString(u"1:02:05.500"));
    // A negative time is held at zero and not written with a sign.
    EXPECT_EQ(ChapterTime(-1), CString(u"0:00:00.000"));
    EXPECT_EQ(CuePathOf(u"/d/My Disc.bin"), CString(u"/d/My Disc.cue"));
}

TEST(VideoDiscMenuPage, EachPosterIsAButtonInsideTheSafeAreaWithItsTitle)
{
    std::vector<Media::VideoFrame> posters(3);
    for (Media::VideoFrame& poster : posters) {
        poster.width = 64;
        poster.height = 48;
        // Opaque green in ARGB order, one value for the whole poster, so any pixel sampled from a
        // scaled copy can be compared exactly.
        poster.pixels.assign(64 * 48, 0xFF00FF00);
    }
    const MenuPage page = VideoDiscMenu::BuildMenuPage(720, 576, posters, {u"One", u"Two", u""});
    ASSERT_EQ(page.buttons.size(), 3u);
    // A tenth of the page is kept free on each side: 720 gives 72 to 648, and 576 gives 57 to 519
    // after rounding down the margin of 57.6.
    const CRect safe(72, 57, 648, 519);
    for (std::size_t i = 0; i < page.buttons.size(); ++i) {
        const CRect& button = page.buttons[i];
        // PtInRect leaves out the right and bottom edges, so it suits the top left corner only.
        // The other two edges are themselves exclusive and may lie exactly on the safe area's,
        // hence the <= comparisons.
        EXPECT_TRUE(safe.PtInRect(button.TopLeft()) && button.right <= safe.right && button.bottom <= safe.bottom) << i;
        const CPoint middle = button.CenterPoint();
        // Pictures are row after row of 720 pixels, so a point's index is y * 720 + x. The cast
        // makes the product unsigned like the index.
        EXPECT_EQ(page.picture[static_cast<std::size_t>(middle.y) * 720 + middle.x], 0xFF00FF00u) << "the poster";
        EXPECT_EQ(page.highlight[static_cast<std::size_t>(middle.y) * 720 + middle.x], 0u) << "seen through";
        // The highlight must be transparent over the poster's middle yet drawn on the button's top
        // row, so that a selected button gets a frame without hiding its picture.
        EXPECT_NE(page.highlight[static_cast<std::size_t>(button.top) * 720 + middle.x], 0u) << "framed";
        // Each pair of buttons is compared once, the later with the earlier ones. IntersectRect
        // returns false when the overlap is empty, so buttons that merely touch still pass.
        for (std::size_t j = 0; j < i; ++j) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&button, &page.buttons[j])) << i << " " << j;
        }
    }
    EXPECT_EQ(VideoDiscMenu::BuildMenuPage(720, 576, {}, {}).buttons.size(), 0u);
}

// The designer's project, counting the renders begun (each asks for its format's template).
class RenderCountingDisc : public BurnSlideShowUI {
public:
    using BurnSlideShowUI::BurnSlideShowUI;
    ExportTemplatePtr GetMpegExportTemplate(int docSize, const double* videoBitRate) override
    {
        ++renders;
        return BurnSlideShowUI::GetMpegExportTemplate(docSize, videoBitRate);
    }
    // Tests compare this with a reading taken after MakeDisc, not with zero, so requests made
    // while the project is set up do not matter.
    int renders = 0;
};

// A test calls MakeDisc first, since disc is null until then. The shows are converted by the
// converter, and both are then handed to the disc, which the writer turns into an image. Files
// made on the way go into the test's own folder.
class DiscImageTest : public MovieAlbum {
protected:
    // Three slideshows of one still each, two seconds a chapter, as the designer holds them.
    void MakeDisc(int docSize)
    {
        AlbumItem* red = AddStill("red.bmp", 64, 48, 0xFF0000);
        AlbumItem* green = AddStill("green.bmp", 64, 48, 0x00FF00);
        AlbumItem* blue = AddStill("blue.bmp", 64, 48, 0x0000FF);
        // There are no transitions, so each show's length comes from its single still. With this
        // setting the DVD test sees chapters at 0, 2 and 4 seconds.
        const ShowSettings still{.slideDuration = 1, .transitionType = 0, .transitionDuration = 0};
        ShowSettings first = still, second = still, third = still;
        // The ampersand and quotes take a title that needs escaping through the real authoring
        // tools, not just through the parser.
        first.title = u"Red & \"Rose\"";
        second.title = u"Green";
        third.title = u"Blue";
        // The order of these additions is the order of the chapters, which the DVD test checks by
        // title and time.
        shows.Add(AddShow({red}, first));
        shows.Add(AddShow({green}, second));
        shows.Add(AddShow({blue}, third));
        converter = new BurnSlideShowUISlideConverter;
        // The slides are converted before the disc is built, because the disc receives both the
        // shows and the converter that holds the result.
        converter->ConvertSlides(shows, nullptr, nullptr);
        disc = std::make_unique<RenderCountingDisc>(shows, CPtrArray(), CPtrArray(), TRUE, BurnSlideShowUI::ExportMpg,
                                                 converter);
        BurnInfo info;
        // The size decides the kind of disc, DVD or video CD, and is set before the designer is
        // run with this information.
        info.SetDocSize(docSize);
        OpenAndCloseDesigner(*disc, info);
    }

    static CString Run(const CString& program, const std::vector<CString>& arguments)
    {
        CString output;
        // Starting from 1 makes a program that could not be launched fail the exit code check as
        // well. The output is returned either way, for use in failure messages.
        DWORD code = 1;
        EXPECT_TRUE(LaunchProgramForOutput(program, arguments, output, &code));
        EXPECT_EQ(code, 0u) << program.ToUtf8();
        return output;
    }

    // The first byte of the video attributes of the image's title set (at 0x200 of VTS_01_0.IFO):
    // coding in bits 7-6, the TV system in bits 5-4, the display aspect in bits 3-2.
    unsigned char TitleSetVideo(const CString& iso)
    {
        const fs::path ifo = folder / "VTS_01_0.IFO";
        // xorriso does not restore files to the hard disk unless osirrox is turned on, so that
        // option has to come before the extract command.
        Run(u"xorriso", {u"-osirrox", u"on", u"-indev", iso, u"-extract", u"/VIDEO_TS/VTS_01_0.IFO",
                         CString::FromUtf8(ifo.string())});
        const std::string attributes = TestSupport::FileText(ifo);
        // The content is already in memory. Removing the file at once keeps the folder as the
        // image writer left it for checks that list it.
        fs::remove(ifo);
        EXPECT_GT(attributes.size(), 0x201u);
        // A file that is too short gives 0xFF, whose two-bit fields all read 3. That equals the
        // code for 16:9, so the size expectation above is what reports the failure in the
        // wide-screen case.
        return attributes.size() > 0x201u ? static_cast<unsigned char>(attributes[0x200]) : 0xFF;
    }

    CPtrArray shows;
    Kernel::CPtr<BurnSlideShowUISlideConverter> converter;
    std::unique_ptr<RenderCountingDisc> disc;
    BurnSlideShowDiscWriter writer;
};

// Kept at namespace scope because the function given to SetHelpTopicShower captures nothing and so
// cannot reach the writer's members.
std::vector<std::string> g_helpShown;

// The writer with the wizard answered: it records what the disc would hold (a DVD's files or a
// video CD's image, with the image's first bytes) and the help page the wizard's F1 shows.
class RecordingWriter : public BurnSlideShowDiscWriter {
public:
    std::vector<std::string> discPaths;
    CString cueImage;
    std::string binStart;
    std::string help;

protected:
    // Stands in for the dialog at the moment the writer would show it. The work files exist only
    // around this call, so whatever a test wants to know about them has to be copied into members
    // here.
    void RunWizard(OrvelBurnAS::CPropSheetWriteToDisc& wizard) override
    {
        // Either source may be absent: a DVD arrives as mappings in the data store, a video CD as
        // a CUE image. The untouched members stay empty, which the tests use to tell the two
        // apart.
        if (const OrvelBurnAS::CDataStore* store = wizard.GetManager()->GetWritingDataStore())
            for (const auto& mapping : store->GetMappings()) {
                discPaths.push_back(mapping.discPath.ToUtf8());
                EXPECT_TRUE(fs::exists(mapping.sourcePath.ToUtf8())) << "the files stand while the wizard writes";
            }
        cueImage = wizard.GetManager()->GetWritingCueImage();
        if (!cueImage.IsEmpty()) {
            const fs::path cue = cueImage.ToUtf8();
            EXPECT_TRUE(fs::exists(cue)) << "the CUE stands while the wizard writes";
            binStart = TestSupport::FileText(fs::path(cue).replace_extension(".bin")).substr(0, 12);
        }
        // Pages from an earlier run are cleared first, and the shower is taken away again after
        // the call, so each writer records only its own wizard's help.
        g_helpShown.clear();
        SetHelpTopicShower([](const CString& text) { g_helpShown.push_back(text.ToUtf8()); });
        wizard.ShowHelp();
        SetHelpTopicShower(nullptr);
        help = g_helpShown.empty() ? std::string() : g_helpShown.back();
        // With no real burning done, the status has to be set by hand for the write to count as
        // successful.
        wizard.SetWriteStatus(OrvelBurnAS::WriteStatusSucceeded);
    }
};

TEST_F(DiscImageTest, ADvdImageHoldsOneTitleWithAChapterAtTheStartOfEachSlideshow)
{
    MakeDisc(DocSize::PalDvd);
    const std::vector<Chapter> chapters = BurnSlideShowDiscWriter::GetChapters(disc->GetBurnInfo());
    ASSERT_EQ(chapters.size(), 3u);
    const SlideShowRenderEngine* engine = disc->GetSlideShowRenderEngine();
    EXPECT_EQ(chapters[0].seconds, 0);
    // The engine counts in milliseconds and chapters in seconds. A chapter begins where the show
    // before it ends, so the second chapter takes the end of show 0.
    EXPECT_DOUBLE_EQ(chapters[1].seconds, engine->GetShowEnd(0) / 1000.0);
    EXPECT_DOUBLE_EQ(chapters[2].seconds, engine->GetShowEnd(1) / 1000.0);
    EXPECT_EQ(chapters[0].title, CString(u"Red & \"Rose\""));
    EXPECT_EQ(Attribute(Find(Parsed(DvdAuthorControl(u"/o", u"/m.mpg", chapters, CString(), {})), u"vob"), u"chapters"),
              CString(u"0:00:00.000,0:00:02.000,0:00:04.000"));
    // All four pairs of TV system and shape are tried, because the aspect must follow the second
    // flag alone.
    const struct {
        DiscFormat format;
        const char16_t* aspect;
    } shapes[] = {{{true, false}, u"4:3"}, {{false, false}, u"4:3"}, {{true, true}, u"16:9"}, {{false, true}, u"16:9"}};
    for (const auto& shape : shapes) {
        const XmlDomDocumentPtr control = Parsed(DvdAuthorControl(u"/o", u"/m.mpg", chapters, u"/menu.mpg", shape.format));
        EXPECT_EQ(Count(control->documentElement(), u"video"), 3) << "the menus' and the title's";
        for (XmlDomNodePtr video = Find(control->documentElement(), u"video"); video; video = video->nextSibling())
            if (video->nodeName() == u"video") {
                EXPECT_EQ(Attribute(video, u"aspect"), CString(shape.aspect));
            }
    }

    const CString iso = PathOf("Holiday & \"Disc\".iso");
    CString error;
    // An assertion, since without an image the tools below would have nothing to read.
    ASSERT_TRUE(writer.WriteImage(*disc, iso, nullptr, error)) << error.ToUtf8();
    EXPECT_TRUE(error.IsEmpty());
    const CString listing = Run(u"xorriso", {u"-indev", iso, u"-find", u"/", u"-type", u"f"});
    EXPECT_NE(listing.Find(u"/VIDEO_TS/VIDEO_TS.IFO"), -1) << listing.ToUtf8();
    EXPECT_NE(listing.Find(u"/VIDEO_TS/VTS_01_0.IFO"), -1) << listing.ToUtf8();
    EXPECT_NE(listing.Find(u"/VIDEO_TS/VTS_01_0.VOB"), -1) << "the menu page\n" << listing.ToUtf8();
    EXPECT_NE(listing.Find(u"/VIDEO_TS/VTS_01_1.VOB"), -1) << listing.ToUtf8();
    // The title set's video attributes: MPEG-2, PAL, 4:3, as the stream is encoded.
    const unsigned char video = TitleSetVideo(iso);
    // The shifts take the two-bit fields apart: a byte of 0x50, for example, gives 1 for the
    // coding, 1 for the TV system and 0 for the aspect.
    EXPECT_EQ(video >> 6, 1) << "MPEG-2";
    EXPECT_EQ((video >> 4) & 3, 1) << "PAL";
    EXPECT_EQ((video >> 2) & 3, 0) << "4:3";
    // The folder must hold something, or the loop below would pass without having looked at a
    // single name.
    EXPECT_EQ(fs::directory_iterator(folder.Path()) == fs::directory_iterator(), false);
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << "nothing left half made";
}

// "4:3" as 1.333...; 0 for no ratio.
double RatioOf(const std::string& text)
{
    // Text that is not two numbers around a colon, or has a zero height, gives 0. This avoids a
    // division by zero and lies far from any ratio a test expects.
    int width = 0, height = 0;
    return std::sscanf(text.c_str(), "%d:%d", &width, &height) == 2 && height > 0 ? static_cast<double>(width) / height
                                                                                 : 0;
}

// A wide-screen DVD says 16:9 in its title set and in its stream alike.
TEST_F(DiscImageTest, AWideScreenDvdSays16To9InItsTitleSetAndItsStream)
{
    MakeDisc(DocSize::PalDvdWide);
    const CString iso = PathOf("wide.iso");
    CString error;
    ASSERT_TRUE(writer.WriteImage(*disc, iso, nullptr, error)) << error.ToUtf8();
    EXPECT_EQ((TitleSetVideo(iso) >> 2) & 3, 3) << "16:9";
    const fs::path vob = folder / "VTS_01_1.VOB";
    Run(u"xorriso", {u"-osirrox", u"on", u"-indev", iso, u"-extract", u"/VIDEO_TS/VTS_01_1.VOB",
                     CString::FromUtf8(vob.string())});
    const std::map<std::string, std::string> probe = ProbeMovie(vob);
    // The count check comes before at(), which throws for a missing key. A property the probe did
    // not report then compares as an empty string and fails with a readable message.
    EXPECT_EQ(probe.count("video.display_aspect_ratio") ? probe.at("video.display_aspect_ratio") : "", "16:9");
    // A PAL DVD picture of 720 by 576 is 1.25 wide to high, and 1.25 * 64 / 45 gives 16:9.
    EXPECT_EQ(probe.count("video.sample_aspect_ratio") ? probe.at("video.sample_aspect_ratio") : "", "64:45");
}

// The data of the video CD's movie track: the 2324 bytes of each 2352-byte Mode 2 Form 2 sector
// from the track's start in the CUE on.
fs::path MovieTrackOf(const fs::path& bin, const fs::path& cue, const fs::path& out)
{
    std::ifstream cueFile(cue);
    std::string line;
    int track = 0;
    // Stays at -1 when the CUE has no second track. The seek to a negative position then fails,
    // the read loop does not run and the movie comes out empty.
    long long start = -1;
    while (std::getline(cueFile, line)) {
        if (line.find("TRACK") != std::string::npos)
            ++track;
        // A CUE position counts 75 sectors a second: 00:08:00 is sector 600, which begins at byte
        // 600 * 2352 = 1411200. The leading blank in the pattern skips any indentation, and the
        // literal 01 passes over pregap entries marked 00.
        int minutes = 0, seconds = 0, frames = 0;
        if (track == 2 && std::sscanf(line.c_str(), " INDEX 01 %d:%d:%d", &minutes, &seconds, &frames) == 3)
            start = (minutes * 60 + seconds) * 75 + frames;
    }
    EXPECT_GE(start, 0) << "a second track in the CUE";
    std::ifstream in(bin, std::ios::binary);
    std::ofstream movie(out, std::ios::binary);
    in.seekg(start * 2352);
    std::vector<char> sector(2352);
    // The first 24 bytes of a raw sector are 12 of sync, 4 of header and 8 of subheader. The 2324
    // data bytes follow, then 4 bytes of checksum. An incomplete sector at the end stops the loop
    // and is not written.
    while (in.read(sector.data(), 2352))
        movie.write(sector.data() + 24, 2324);
    // The output stream is closed as the function returns, so the data is on disk before the
    // caller passes the path to the probe.
    return out;
}

TEST_F(DiscImageTest, AVideoCdImageIsABinCuePairWithAnEntryAChapterInMpeg1AtTheFormatsSize)
{
    MakeDisc(DocSize::PalVcd);
    const CString bin = PathOf("Holiday.bin");
    CString error;
    ASSERT_TRUE(writer.WriteImage(*disc, bin, nullptr, error)) << error.ToUtf8();
    const fs::path cue = folder / "Holiday.cue";
    ASSERT_TRUE(fs::exists(cue));
    std::ifstream cueFile(cue);
    std::string first;
    std::getline(cueFile, first);
    // getline leaves the carriage return of a CRLF line in place, and it would spoil the exact
    // comparison.
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    // The CUE names its image without a folder, so moving both files to another place keeps the
    // reference good.
    EXPECT_EQ(first, "FILE \"Holiday.bin\" BINARY") << "the pair moves together";

    const std::map<std::string, std::string> probe = ProbeMovie(MovieTrackOf(folder / "Holiday.bin", cue, folder / "track.mpg"));
    EXPECT_EQ(probe.count("video.codec_name") ? probe.at("video.codec_name") : "", "mpeg1video");
    EXPECT_EQ(probe.count("video.width") ? probe.at("video.width") : "", "352");
    EXPECT_EQ(probe.count("video.height") ? probe.at("video.height") : "", "288");
    EXPECT_EQ(probe.count("video.r_frame_rate") ? probe.at("video.r_frame_rate") : "", "25/1");
    // A video CD's video at its constant rate, shown at 4:3 (the MPEG-1 pixel shape of 625 lines).
    EXPECT_EQ(probe.count("video.bit_rate") ? probe.at("video.bit_rate") : "", "1150000");
    // A tolerance is needed because MPEG-1 stores a pixel shape from a fixed table, which brings
    // 352 by 288 close to 4:3 but not exactly onto it.
    EXPECT_NEAR(RatioOf(probe.count("video.display_aspect_ratio") ? probe.at("video.display_aspect_ratio") : ""),
                4.0 / 3, 0.01);
    EXPECT_EQ(probe.count("audio.codec_name") ? probe.at("audio.codec_name") : "", "mp2");
    EXPECT_EQ(probe.count("audio.sample_rate") ? probe.at("audio.sample_rate") : "", "44100");
    EXPECT_EQ(probe.count("audio.bit_rate") ? probe.at("audio.bit_rate") : "", "224000");

    // The chapters are read back from the finished image here. The count of 3 includes the default
    // entry at the start of the movie.
    const CString info = Run(u"vcd-info", {u"--no-header", u"--bin-file", bin});
    EXPECT_NE(info.Find(u"entries: 3"), -1) << info.ToUtf8();
}

TEST_F(DiscImageTest, AFailedWriteKeepsTheOlderImageAndSaysWhy)
{
    MakeDisc(DocSize::PalVcd);
    CString error;
    EXPECT_FALSE(writer.WriteImage(*disc, PathOf("no such folder/disc.bin"), nullptr, error));
    EXPECT_NE(error.Find(u"does not exist"), -1) << error.ToUtf8();

    // The target already exists this time and the write is made to fail by a document size of 0,
    // so the old content must still be there afterwards.
    folder.Write("old.bin", "older image");
    disc->GetBurnInfo().SetDocSize(0);
    EXPECT_FALSE(writer.WriteImage(*disc, PathOf("old.bin"), nullptr, error));
    EXPECT_FALSE(error.IsEmpty());
    std::ifstream old(folder / "old.bin");
    std::string text;
    std::getline(old, text);
    EXPECT_EQ(text, "older image");
}

// Onto a disc: a DVD's files go through the write-to-disc wizard, from the project or from an
// image written before, and so does a video CD's image; the wizard's help is the button's page.
TEST_F(DiscImageTest, ADvdIsWrittenOntoADiscByTheWizardAndAVideoCdAsItsImage)
{
    MakeDisc(DocSize::PalDvd);
    RecordingWriter recorder;
    CString error;
    ASSERT_TRUE(recorder.WriteDisc(*disc, nullptr, error)) << error.ToUtf8();
    const auto has = [&](const std::string& path) {
        return std::find(recorder.discPaths.begin(), recorder.discPaths.end(), path) != recorder.discPaths.end();
    };
    EXPECT_TRUE(has("VIDEO_TS/VIDEO_TS.IFO") && has("VIDEO_TS/VTS_01_0.IFO") && has("VIDEO_TS/VTS_01_1.VOB"));
    EXPECT_NE(recorder.help.find("::/Lumivault/Write_Disc_dialog.htm>ContextWindow"), std::string::npos) << recorder.help;

    const CString iso = PathOf("disc.iso");
    ASSERT_TRUE(writer.WriteImage(*disc, iso, nullptr, error)) << error.ToUtf8();
    RecordingWriter fromImage;
    ASSERT_TRUE(fromImage.WriteDiscFromImage(*disc, iso, nullptr, error)) << error.ToUtf8();
    std::vector<std::string> written = recorder.discPaths, unpacked = fromImage.discPaths;
    // Both lists are sorted because only the set of files matters, not the order in which the
    // project and the image supply them.
    std::sort(written.begin(), written.end());
    std::sort(unpacked.begin(), unpacked.end());
    EXPECT_EQ(unpacked, written) << "the image holds what the disc would";
    EXPECT_NE(fromImage.help.find("::/Lumivault/write_disc_from_image.htm"), std::string::npos) << fromImage.help;

    // A video CD: its BIN/CUE made in the work folder and handed to the wizard whole.
    disc->GetBurnInfo().SetDocSize(DocSize::PalVcd);
    RecordingWriter videoCd;
    ASSERT_TRUE(videoCd.WriteDisc(*disc, nullptr, error)) << error.ToUtf8();
    EXPECT_TRUE(videoCd.discPaths.empty());
    EXPECT_EQ(PathParts(videoCd.cueImage).extension, CString(u".cue"));
    // The length is passed explicitly because the text begins with a zero byte, at which a plain C
    // string would end.
    EXPECT_EQ(videoCd.binStart, std::string("\0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\0", 12)) << "a raw sector's sync";
    // The same path was found to exist inside RunWizard, so its absence now shows that the work
    // folder lasted exactly as long as it was needed.
    EXPECT_FALSE(fs::exists(videoCd.cueImage.ToUtf8())) << "the work folder goes with the write";

    const CString bin = PathOf("Holiday Disc.bin");
    ASSERT_TRUE(writer.WriteImage(*disc, bin, nullptr, error)) << error.ToUtf8();
    RecordingWriter fromBin;
    ASSERT_TRUE(fromBin.WriteDiscFromImage(*disc, bin, nullptr, error)) << error.ToUtf8();
    // An image written earlier is burned from where it stands: the wizard gets the CUE beside the
    // BIN, not a copy in a work folder.
    EXPECT_EQ(fromBin.cueImage, VideoDiscAuthoring::CuePathOf(bin));

    // One recorder serves both refusals, so the last check of this test covers the missing CUE and
    // the unsupported file type together.
    RecordingWriter refused;
    fs::remove(folder / "Holiday Disc.cue");
    EXPECT_FALSE(refused.WriteDiscFromImage(*disc, bin, nullptr, error));
    EXPECT_EQ(error, CString(u"The video CD image cannot be written: its CUE file \"Holiday Disc.cue\" is not beside it."));
    EXPECT_FALSE(refused.WriteDiscFromImage(*disc, PathOf("notes.txt"), nullptr, error));
    EXPECT_NE(error.Find(u"Only video CD images"), -1) << error.ToUtf8();
    EXPECT_TRUE(refused.cueImage.IsEmpty() && refused.discPaths.empty()) << "no wizard for a refused image";
}

// Without cdrdao a video CD cannot reach its disc: the user is told so when choosing to write,
// before the movie is rendered or the wizard opens; a DVD does not need it.
TEST_F(DiscImageTest, WithoutCdrdaoAVideoCdWriteStopsBeforeRenderingWithTheReason)
{
    MakeDisc(DocSize::PalVcd);
    folder.Write("Holiday.bin", "raw sectors");
    folder.Write("Holiday.cue", "FILE \"Holiday.bin\" BINARY\n");
    // The value is copied into a string before PATH is changed, because the pointer from getenv
    // may no longer be valid after setenv.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder / "no programs").c_str(), 1);
    const int rendersBefore = disc->renders;
    RecordingWriter fromProject, fromImage;
    CString projectError, imageError;
    // Both results are kept and checked only after PATH is restored, so nothing can leave the test
    // early with the changed path still in force for later tests.
    const BOOL wroteProject = fromProject.WriteDisc(*disc, nullptr, projectError);
    const BOOL wroteImage = fromImage.WriteDiscFromImage(*disc, PathOf("Holiday.bin"), nullptr, imageError);
    setenv("PATH", path.c_str(), 1);
    const CString reason = u"The program \"cdrdao\", which writes video CDs, is not installed.";
    EXPECT_FALSE(wroteProject);
    EXPECT_EQ(projectError, reason);
    EXPECT_FALSE(wroteImage);
    EXPECT_EQ(imageError, reason);
    // The missing program has to be noticed first: rendering is the slow part, and the count shows
    // that it was not begun.
    EXPECT_EQ(disc->renders, rendersBefore) << "nothing rendered for a disc that cannot be written";
    EXPECT_TRUE(fromProject.cueImage.IsEmpty() && fromImage.cueImage.IsEmpty()) << "no wizard opened";

    // Created only after PATH has been restored. The image that was refused a moment ago is then
    // accepted, which shows that the missing program was the sole reason.
    TestSupport::FakeCdrdao cdrdao(TestSupport::FakeCdrdao::Writes);
    RecordingWriter found;
    EXPECT_TRUE(found.WriteDiscFromImage(*disc, PathOf("Holiday.bin"), nullptr, imageError)) << imageError.ToUtf8();
    EXPECT_EQ(found.cueImage, PathOf("Holiday.cue")) << "the stand-in on PATH is found as the write finds it";
}

// Without vcdimager's authoring program a video CD image cannot be made: the user is told so
// before the movie is rendered.
TEST_F(DiscImageTest, WithoutVcdimagerAVideoCdImageStopsBeforeRenderingWithTheReason)
{
    MakeDisc(DocSize::PalVcd);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The folder named here was not created, so no program can be found through PATH. As in the
    // cdrdao test, the old value is put back before the first expectation.
    setenv("PATH", (folder / "no programs").c_str(), 1);
    const int rendersBefore = disc->renders;
    CString error;
    const BOOL wrote = writer.WriteImage(*disc, PathOf("Holiday.bin"), nullptr, error);
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(error, CString(u"The disc image could not be made: the program \"vcdxbuild\" is not installed."));
    EXPECT_EQ(disc->renders, rendersBefore) << "nothing rendered for an image that cannot be made";
    // The refusal must also leave no file under the requested name, not even an empty one.
    EXPECT_FALSE(fs::exists(folder / "Holiday.bin"));
}

} // namespace
