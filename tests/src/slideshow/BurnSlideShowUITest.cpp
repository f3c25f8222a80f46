/*
 * Tests how album members become picture files for a disc and how slideshows become timed
 * chapters, titles and export settings. The converter tests pass slideshows to ConvertSlides, read
 * the results back through GetSlidePaths and LookUp, then let the last CPtr go and look at the
 * disk to see whose files remain. The disc tests hand the same array of shows to a converter and
 * to BurnSlideShowUI, so the order of that array is also the order of chapters and show indexes.
 * Expected values are literal milliseconds, pixels and bit rates, so a changed default in the
 * album fixture or a template shows up here as a failure.
 */
#include "src/slideshow/BurnSlideShowUI.h"

#include "outside/burn/CancelToken.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/base/CreatedFiles.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowRenderEngine.h"
#include "tests/platform/imaging/StillFormatFixtures.h"
#include "tests/src/slideshow/MovieAlbum.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Builds the string from the whole byte range, so zero bytes inside the picture data survive;
// going through a C string would cut the file at the first of them.
std::string Text(const StillFixtures::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The array stores bare pointers: the caller keeps the shows alive for as long as the array is in
// use. Order and duplicates are kept as given.
CPtrArray Items(std::initializer_list<void*> items)
{
    CPtrArray array;
    for (void* item : items)
        array.Add(item);
    return array;
}

// Decodes the file instead of trusting its name or header, so a matching size also proves that the
// picture can be loaded. A failed load or an empty result gives 0 x 0, which matches none of the
// sizes expected here.
CSize PictureSize(const CString& path)
{
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() == 0)
        return CSize(0, 0);
    return CSize(bitmaps[0]->GetWidth(), bitmaps[0]->GetHeight());
}

// Keeps what the converter reports so that a test can compare it afterwards. The -1 in begun tells
// a BeginConversion that never came from one that announced zero slides, and done holds one entry
// for each finished slide, in the order reported.
class RecordingCallback : public BurnSlideShowUISlideConverterCallback {
public:
    void BeginConversion(int count) override { begun = count; }
    void SlideConverted(int index, const CString&) override { done.push_back(index); }
    void EndConversion() override { ended = true; }
    int begun = -1;
    std::vector<int> done;
    bool ended = false;
};

using SlideConverterTest = MovieAlbum;

// The four members cover the different outcomes: a bitmap used in place, two formats that need a
// converted copy, and a file that is missing by the time of conversion.
TEST_F(SlideConverterTest, EachMemberReadsItsFileACopyOrThePlaceholder)
{
    AlbumItem* jpegless = AddStill("plain.bmp", 32, 24, 0xFF0000);
    AlbumItem* raw = AddFile("camera.dng", Text(StillFixtures::MakeDng(64, 48)));
    AlbumItem* j2k = AddFile("still.jp2", Text(StillFixtures::MakeJpeg2000(40, 30, true)));
    AlbumItem* gone = AddStill("gone.bmp", 16, 16, 0x00FF00);
    SlideShowItem* first = AddShow({jpegless, raw, gone});
    SlideShowItem* second = AddShow({j2k, raw});
    // Removed only after the shows are built, so the member still belongs to its slideshow and the
    // converter is what meets the missing file.
    fs::remove(folder / "gone.bmp");

    CString placeholder, rawCopy, j2kCopy;
    {
        // The block bounds the converter's life: its pointer is released at the closing brace, and
        // the paths declared outside are then used to check that its files went with it.
        Kernel::CPtr<BurnSlideShowUISlideConverter> converter = new BurnSlideShowUISlideConverter;
        placeholder = converter->GetPlaceholderPath();
        ASSERT_FALSE(placeholder.IsEmpty());
        EXPECT_EQ(PictureSize(placeholder), CSize(100, 100)) << "the broken-photo picture";

        RecordingCallback callback;
        ASSERT_TRUE(converter->ConvertSlides(Items({first, second}), &callback, nullptr));
        // The shows list 3 + 2 = 5 members, but the DNG is in both, leaving 4 distinct ones to
        // convert.
        EXPECT_EQ(callback.begun, 4) << "a member of two slideshows counts once";
        EXPECT_EQ(callback.done.size(), 4u);
        EXPECT_TRUE(callback.ended);

        CStringArray paths;
        // GetSlidePaths appends, so the two calls fill one list: indexes 0 to 2 are the first
        // show's members and 3 to 4 the second's. The shared DNG therefore appears at 1 and at 4.
        converter->GetSlidePaths(first, paths);
        converter->GetSlidePaths(second, paths);
        ASSERT_EQ(paths.GetSize(), 5);
        EXPECT_EQ(paths[0], jpegless->GetStatus()->GetFileName(FALSE)) << "read from its own file";
        rawCopy = paths[1];
        EXPECT_TRUE(rawCopy.Right(4) == u".PNG") << rawCopy.ToUtf8();
        EXPECT_EQ(PictureSize(rawCopy), CSize(64, 48));
        EXPECT_EQ(paths[2], placeholder) << "a deleted member";
        j2kCopy = paths[3];
        EXPECT_EQ(PictureSize(j2kCopy), CSize(40, 30));
        EXPECT_EQ(paths[4], rawCopy) << "one record and one copy for the shared member";

        // A fresh recorder is needed because the first one already holds four entries; an empty
        // list here means the second run reported no slide at all.
        RecordingCallback again;
        ASSERT_TRUE(converter->ConvertSlides(Items({first, second}), &again, nullptr));
        EXPECT_TRUE(again.done.empty()) << "nothing is converted twice";
        CString looked;
        ASSERT_TRUE(converter->LookUp(raw, looked));
        EXPECT_EQ(looked, rawCopy);

        // Deleting the copy behind the converter's back shows that a record alone is not enough
        // for reuse: the file has to exist too. The new copy gets another name, so a path fetched
        // before a conversion may be stale after it.
        fs::remove(rawCopy.ToUtf8());
        ASSERT_TRUE(converter->ConvertSlides(Items({second}), &again, nullptr));
        ASSERT_TRUE(converter->LookUp(raw, looked));
        EXPECT_NE(looked, rawCopy) << "a copy that went is made again";
        // From here the replacement is the file whose deletion is checked after the block; the
        // earlier copy was already removed by the test itself.
        rawCopy = looked;
        EXPECT_TRUE(fs::exists(rawCopy.ToUtf8()));
    }
    for (const CString& path : {placeholder, rawCopy, j2kCopy})
        EXPECT_FALSE(fs::exists(path.ToUtf8())) << "the converter deletes what it made: " << path.ToUtf8();
    // The bitmap was read from the album's own file, so the converter's clean-up must leave it
    // alone.
    EXPECT_TRUE(fs::exists(jpegless->GetStatus()->GetFileName(FALSE).ToUtf8()));
}

TEST_F(SlideConverterTest, PreparedFilesAreTheCallersAndCancellingStopsAfterTheCurrentMember)
{
    AlbumItem* a = AddFile("a.dng", Text(StillFixtures::MakeDng(32, 32)));
    AlbumItem* b = AddFile("b.dng", Text(StillFixtures::MakeDng(32, 32)));
    SlideShowItem* show = AddShow({a, b});
    // The content is not a picture, so the test relies on the path being handed back as it is,
    // without the file being decoded.
    const CString prepared = CString::FromUtf8(folder.Write("prepared.png", "not read").string());
    {
        Kernel::CPtr<BurnSlideShowUISlideConverter> converter = new BurnSlideShowUISlideConverter;
        converter->AddPreparedFile(a, prepared);
        CancelToken cancel;
        // Cancelled before the conversion starts, which makes the outcome independent of timing.
        // Member a already has its prepared file, so b is the one whose load meets the cancelled
        // token.
        cancel.Cancel();
        // A cancelled run returns FALSE even though records exist for both members, so the result
        // cannot be read as "nothing was recorded". The null callback is accepted.
        EXPECT_FALSE(converter->ConvertSlides(Items({show}), nullptr, &cancel));
        CString path;
        ASSERT_TRUE(converter->LookUp(a, path));
        EXPECT_EQ(path, prepared);
        ASSERT_TRUE(converter->LookUp(b, path)) << "the member being converted when cancelled keeps a record";
        EXPECT_EQ(path, converter->GetPlaceholderPath()) << "a cancelled load gives the placeholder";
    }
    EXPECT_TRUE(fs::exists(prepared.ToUtf8())) << "a prepared file is not the converter's to delete";
}

class DiscTimelineTest : public MovieAlbum {
protected:
    // Returns the converter by smart pointer so that it, and the copies it made, outlive this
    // call; the caller must hold it while the disc uses the paths. The result of ConvertSlides is
    // not passed on.
    Kernel::CPtr<BurnSlideShowUISlideConverter> Convert(const CPtrArray& shows)
    {
        Kernel::CPtr<BurnSlideShowUISlideConverter> converter = new BurnSlideShowUISlideConverter;
        converter->ConvertSlides(shows, nullptr, nullptr);
        return converter;
    }
};

// The floor applies to a show's total, not to each slide. One slide of 1 second is stretched to 2,
// two slides of 1 second without a transition already make 1 + 1 = 2 and keep their duration, and
// one of 3 seconds is left as it is.
TEST_F(DiscTimelineTest, AOneSlideShowOfShortSlidesLastsTwoSecondsOnTheDisc)
{
    AlbumItem* red = AddStill("red.bmp", 32, 24, 0xFF0000);
    AlbumItem* blue = AddStill("blue.bmp", 32, 24, 0x0000FF);
    SlideShowItem* shortShow = AddShow({red}, {.slideDuration = 1});
    SlideShowItem* twoSlides = AddShow({red, blue}, {.slideDuration = 1, .transitionType = 0, .transitionDuration = 0});
    SlideShowItem* longer = AddShow({red}, {.slideDuration = 3});
    const CPtrArray shows = Items({shortShow, twoSlides, longer});
    auto converter = Convert(shows);
    BurnSlideShowUI disc(shows, CPtrArray(), CPtrArray(), TRUE, BurnSlideShowUI::ExportMpg, converter);
    ASSERT_EQ(disc.GetSlideShows().size(), 3u);
    EXPECT_EQ(disc.GetSlideShows()[0]->GetSlideDuration(), 2);
    EXPECT_EQ(disc.GetSlideShows()[1]->GetSlideDuration(), 1) << "two seconds already";
    EXPECT_EQ(disc.GetSlideShows()[2]->GetSlideDuration(), 3);
    EXPECT_EQ(disc.GetSlideShows()[0]->GetFileCount(), 1);
}

TEST_F(DiscTimelineTest, EachSlideShowIsAChapterWithItsTitle)
{
    AlbumItem* red = AddStill("red.bmp", 32, 24, 0xFF0000);
    AlbumItem* blue = AddStill("blue.bmp", 32, 24, 0x0000FF);
    // Two, one and three slides give the shows different lengths, so a chapter placed by the wrong
    // show's end would land on a visibly wrong time.
    const CPtrArray shows = Items({AddShow({red, blue}, {.title = u"Summer"}), AddShow({blue}, {.title = u"Autumn"}),
                                   AddShow({red, blue, red}, {.title = u"Winter"})});
    auto converter = Convert(shows);
    BurnSlideShowUI disc(shows, CPtrArray(), CPtrArray(), TRUE, BurnSlideShowUI::ExportMpg, converter);
    BurnInfo info;
    info.SetDocSize(DocSize::PalVcd);
    // The document size has to be in info before the designer opens, since the frame width checked
    // below follows from it.
    EXPECT_EQ(OpenAndCloseDesigner(disc, info), 0);
    ASSERT_NE(disc.GetSlideShowRenderEngine(), nullptr);
    EXPECT_EQ(disc.GetSlideShowRenderEngine()->GetOutputFormat().GetWidth(), 352) << "the PAL video CD's frame";

    CPtrArray items;
    ChapterPointList chapters;
    disc.GetSlideShowItemsAndChapters(items, chapters);
    ASSERT_EQ(items.GetSize(), 3);
    ASSERT_EQ(chapters.size(), 3u);
    // GetShowEnd takes a show's index, and the end of one show is the start of the next chapter.
    // The one-slide second show lasts 16000 - 11000 = 5000 ms; the two-slide first show lasts
    // 11000, which is 1000 more than two such slides.
    const LONGLONG first = disc.GetSlideShowRenderEngine()->GetShowEnd(0);
    const LONGLONG second = disc.GetSlideShowRenderEngine()->GetShowEnd(1);
    EXPECT_EQ(first, 11000);
    EXPECT_EQ(second, 16000);
    const struct {
        LONGLONG at;
        const char16_t* title;
    } expected[] = {{0, u"Summer"}, {first, u"Autumn"}, {second, u"Winter"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chapters[i]->GetPosition().GetMilliseconds(), expected[i].at) << i;
        EXPECT_EQ(chapters[i]->GetText(), CString(expected[i].title)) << i;
    }
    // The last chapter has no following one to mark its end, so the burn's end time has to match
    // the full length of the rendered shows.
    EXPECT_EQ(disc.GetBurnInfo().GetEndTime().GetMilliseconds(), disc.GetSlideShowRenderEngine()->GetTotalDuration());
    EXPECT_EQ(disc.GetBurnInfo().GetPrefs().GetMinChapterLength(), 2000);

    // A title typed in the designer stays with its slideshow.
    ChapterPointList typed = chapters;
    // Keeps the second chapter's position and changes its text alone. The title therefore finds
    // its show by the chapter it sits on, and must survive the rebuild that follows.
    typed[1] = new ChapterPoint(chapters[1]->GetPosition(), OrvelAV::CTPos(), u"Fall", OrvelAV::CTPos(), 0);
    disc.GetBurnInfo().SetChapterPoints(typed);
    disc.UpdateChapterNames(FALSE);
    disc.BuildSlideShows();
    EXPECT_EQ(disc.GetSlideShows()[1]->GetTitle(), CString(u"Fall"));
}

TEST_F(DiscTimelineTest, DiscFormatsHaveTheirStreamsTemplatesAndEstimates)
{
    const CPtrArray shows = Items({AddShow({AddStill("red.bmp", 32, 24, 0xFF0000)})});
    // No converter is given, since this test asks for settings and estimates and renders no slide.
    BurnSlideShowUI disc(shows, CPtrArray(), CPtrArray(), TRUE, BurnSlideShowUI::ExportMpg, nullptr);
    const struct {
        int format;
        CSize frame;
        double rate;
    } formats[] = {{1, {352, 240}, 29.97}, {2, {720, 480}, 29.97}, {5, {352, 288}, 25}, {8, {720, 576}, 25}};
    for (const auto& f : formats) {
        OrvelAV::CVideoStreamInfo video;
        OrvelAV::CAudioStreamInfo audio;
        ASSERT_TRUE(disc.GetStreamSettings(f.format, video, audio)) << f.format;
        EXPECT_EQ(video.frameSize, f.frame) << f.format;
        // EXPECT_DOUBLE_EQ allows only a few rounding steps, so the rate must be 29.97 itself;
        // 30000 / 1001, about 29.97003, would fail.
        EXPECT_DOUBLE_EQ(video.frameRate, f.rate) << f.format;
        EXPECT_EQ(DocSize::GetDim(f.format), f.frame) << f.format;
        ASSERT_TRUE(disc.GetMpegExportTemplate(f.format, nullptr)) << f.format;
        EXPECT_EQ(disc.GetMpegExportTemplate(f.format, nullptr)->GetMediaTemplate().video.frameSize, f.frame);
        ASSERT_TRUE(disc.GetAudioExportTemplate(f.format)) << f.format;
        EXPECT_EQ(disc.GetAudioFormat(disc.GetAudioExportTemplate(f.format)), 2);
    }
    OrvelAV::CVideoStreamInfo untouched;
    OrvelAV::CAudioStreamInfo audio;
    // An arbitrary value that a refused format must leave in place: GetStreamSettings returns
    // FALSE for 9 without writing to the video settings.
    untouched.frameRate = 7;
    EXPECT_FALSE(disc.GetStreamSettings(9, untouched, audio));
    EXPECT_EQ(untouched.frameRate, 7);

    int rate = 0, bits = 0, channels = 0;
    // Uncompressed sound, so the rate is the plain product: 48000 x 16 x 2 = 1536000 bits per
    // second. The next template reports 224000 and shows that each of the three outputs may be
    // null.
    EXPECT_EQ(disc.GetAudioBitRate(disc.GetAudioExportTemplate(6), &rate, &bits, &channels), 48000.0 * 16 * 2);
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(disc.GetAudioBitRate(disc.GetMpegExportTemplate(5, nullptr), nullptr, nullptr, nullptr), 224000);
    EXPECT_EQ(disc.GetAudioFormat(nullptr), 4);

    // The rate travels by pointer, so null can mean that none was given. Reading it back through
    // GetExportTemplateVideoBitRate proves it reached the template's options.
    const double given = 900000;
    EXPECT_EQ(disc.GetMpegExportTemplate(5, &given)->GetMediaTemplate().options.IsEmpty(), false);
    double value = 0;
    BurnUI::GetExportTemplateVideoBitRate(disc.GetMpegExportTemplate(5, &given), nullptr, nullptr, nullptr, &value);
    EXPECT_EQ(value, given) << "the bit rate given is written into the template";

    // A budget of 1 spread over 60 seconds would leave almost nothing, yet the answer stays at
    // 6000000: for this format the budget plays no part.
    EXPECT_EQ(disc.EstimateVideoBitRate(6, 1, 60), 6000000) << "a DVD keeps its template's own rate";
    // A video CD's rate from its budget, within the template's range and floor.
    EXPECT_EQ(disc.EstimateVideoBitRate(5, 700LL * 1000 * 1000, 60), 1150000);
    // The total is exactly video plus audio for the same template and duration; any allowance
    // added to one side alone would break the equality. A null template counts as size 0.
    EXPECT_EQ(disc.EstimateMpegSize(&disc.GetMpegExportTemplate(1, nullptr)->GetMediaTemplate(), 60),
              disc.EstimateMpegVideoSize(&disc.GetMpegExportTemplate(1, nullptr)->GetMediaTemplate(), 60) +
                  disc.EstimateMpegAudioSize(&disc.GetMpegExportTemplate(1, nullptr)->GetMediaTemplate(), 60));
    EXPECT_EQ(disc.EstimateMpegVideoSize(nullptr, 60), 0);

    EXPECT_EQ(disc.GetExportFactory().GetFileTypeCount(), 3);
    EXPECT_EQ(disc.GetExportFactory().GetFileTypeInfo(2)->GetType(), CString(u"WAV"));
    EXPECT_EQ(disc.GetExportFactory().GetTemplateFile(3), CString());
    // Must be set before the query, which then answers IDYES.
    disc.SetSaveAndClose(TRUE);
    EXPECT_EQ(disc.QuerySaveProject(), IDYES);

    // Paths are kept as they are: on Linux two names that differ in case are two files.
    disc.AddCreatedFile(u"/movies/Summer.MPG");
    // The record is by path alone: neither file is created by this test, and the disc's entry is
    // visible through CreatedFiles without going through the disc object.
    EXPECT_TRUE(CreatedFiles::Contains(u"/movies/Summer.MPG"));
    EXPECT_FALSE(CreatedFiles::Contains(u"/movies/summer.mpg"));
}

} // namespace
