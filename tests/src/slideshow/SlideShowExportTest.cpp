/*
 * Exports a slideshow of three stills to real movie files in the test folder and checks size,
 * length, codecs, colours and sound with outside decoders. A converter first turns the show into
 * slides, and the export then takes the show, the kind and that converter. Where the progress
 * dialog matters, DrivenExport swaps the modal run for a callback that pumps messages and inspects
 * the controls. Further tests cover the time format, and the size and after-movie dialogs with the
 * user settings they write.
 */
#include "src/slideshow/SlideShowExport.h"

#include "platform/media/MediaReader.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/controls/ProgressThread.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/ExportProgressDlg.h"
#include "src/slideshow/FormatTime.h"
#include "src/slideshow/PostSlideShowMovieActionDlg.h"
#include "src/slideshow/SlideShowExportDlg.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/slideshow/MovieAlbum.h"
#include "tests/support/TestClips.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Initialised at namespace scope so that the host is chosen before a fixture creates its windows;
// the value itself is not read.
const bool g_qt = TestSupport::UseQtHost();

std::map<std::string, std::string> Probe(const fs::path& movie) { return ProbeMovie(movie); }

// The colour (0xRRGGBB) at the middle of the 304 × 256 frame of that number, decoded by ffmpeg
// in order from the start.
std::uint32_t FrameColour(const fs::path& movie, int number)
{
    // The crop takes a 2 × 2 block at 152,128, half of 304 and half of 256, so a movie of another
    // size would not be sampled at its middle. Frame numbers count from 0. The backslash keeps
    // ffmpeg from reading the comma inside eq() as the start of the next filter.
    const std::string command = "ffmpeg -v error -i '" + movie.string() + "' -vf 'select=eq(n\\," +
                                std::to_string(number) +
                                "),crop=2:2:152:128' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    unsigned char rgb[3] = {0, 0, 0};
    // The block holds four pixels of three bytes, and the first pixel is enough. A failed pipe or
    // decode leaves fewer than three bytes, which the expectation below reports.
    const std::size_t got = pipe ? std::fread(rgb, 1, 3, pipe) : 0;
    if (pipe)
        ::pclose(pipe);
    EXPECT_EQ(got, 3u) << movie;
    return (static_cast<std::uint32_t>(rgb[0]) << 16) | (rgb[1] << 8) | rgb[2];
}

std::string Bytes(const fs::path& path)
{
    // A file that cannot be opened gives an empty string, so a comparison with known contents
    // fails instead of passing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A progress owner that shows nothing and records what it is told.
class RecordingOwner : public ProgressThread {
public:
    void StopWork() override {}
    // Cancel only raises the flag that IsCancelled returns. As GetCancelEvent gives no handle, the
    // flag is the one way to learn of a cancel from this owner.
    void Cancel() override { cancelled = TRUE; }
    BOOL IsCancelled() override { return cancelled; }
    HANDLE GetCancelEvent() override { return nullptr; }
    BOOL CanCancel() override { return TRUE; }
    ProgressThreadBar* CreateBar() override { return nullptr; }
    CString Text()
    {
        CString text;
        // GetState fills the pointers it is given; null marks the values that are not wanted.
        GetState(nullptr, nullptr, nullptr, nullptr, &text);
        return text;
    }
    int Position()
    {
        // Starts at -1 so that a position never filled in differs from the 0 expected after a
        // cancel.
        int position = -1;
        GetState(nullptr, nullptr, &position, nullptr, nullptr);
        return position;
    }
    BOOL cancelled = FALSE;
};

// An export whose progress dialog the test drives: made modeless, it runs until the step says
// what to do next.
class DrivenExport : public SlideShowExport {
public:
    using SlideShowExport::SlideShowExport;
    // Must be set before Export is called, because calling an empty std::function throws.
    std::function<void(SlideShowExportProgressDlg&)> drive;

protected:
    BOOL RunProgress(ProgressThread* owner, OrvelAV::UI::CExportFile& file) override
    {
        SlideShowExportProgressDlg dialog(owner, &file, nullptr);
        // Create returns at once where DoModal would block, so the test's callback runs while the
        // dialog is alive. Nothing else pumps messages meanwhile; the callback has to do it for
        // the dialog to advance.
        EXPECT_TRUE(dialog.Create(SlideShowExportProgressDlg::IDD));
        drive(dialog);
        // Read before the window is destroyed. Only the complete state counts as success, so a
        // callback that returns early, a cancel and a failure all give FALSE.
        const BOOL complete = dialog.GetState() == CSimpleExportProgressDlg::StateComplete;
        dialog.DestroyWindow();
        return complete;
    }
};

CString Label(CWnd& dialog, int id)
{
    CString text;
    // A missing control gives an empty text. The waits for a status other than "Progress:" would
    // therefore end at once if the control were absent.
    if (CWnd* control = dialog.GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

class SlideShowExportTest : public MovieAlbum {
protected:
    // Three stills of five seconds with cross fades of a second and a background track.
    SlideShowItem* ThreeStills()
    {
        const CString music = PathOf("music.wav");
        // A clip with no frames and 20 seconds of sound, longer than the movie: three slides of 5
        // s and two fades of 1 s make 17 s.
        EXPECT_TRUE(WriteTestClip(music.ToUtf8(), {.frames = 0, .soundSeconds = 20}));
        return AddShow({AddStill("red.bmp", 320, 240, 0xFF0000), AddStill("blue.bmp", 320, 240, 0x0000FF),
                        AddStill("green.bmp", 320, 240, 0x00FF00)},
                       {.background = music});
    }
    Kernel::CPtr<BurnSlideShowUISlideConverter> Converter(SlideShowItem* show)
    {
        // The converter is reference counted, so one conversion can serve several exports, as the
        // tests that loop over kinds or names do.
        Kernel::CPtr<BurnSlideShowUISlideConverter> converter = new BurnSlideShowUISlideConverter;
        CPtrArray shows;
        shows.Add(show);
        converter->ConvertSlides(shows, nullptr, nullptr);
        return converter;
    }
};

TEST_F(SlideShowExportTest, ThreeStillsBecomeMoviesOfTheRoundedSizeWithTheirFramesSoundAndFades)
{
    SlideShowItem* show = ThreeStills();
    auto converter = Converter(show);
    const struct {
        int kind;
        const char* name;
        const char* format;
        const char* video;
        const char* audio;
    } kinds[] = {{BurnSlideShowUI::ExportMpg, "show.mpg", "mpeg", "mpeg1video", "mp2"},
                 {BurnSlideShowUI::ExportWmv, "show.wmv", "asf", "wmv2", "wmav2"}};
    for (const auto& kind : kinds) {
        SlideShowExport movie(show, kind.kind, converter);
        // A kind the export cannot use ends up as ExportNone, so this stops the test before it
        // examines a movie that was never made.
        ASSERT_EQ(movie.GetExportKind(), kind.kind) << "the shipped templates load";
        RecordingOwner owner;
        // Neither side is a multiple of 16, so the movie comes out larger than asked: 300 goes up
        // to 19 × 16 = 304 and 250 to 16 × 16 = 256.
        ASSERT_TRUE(movie.Export(&owner, PathOf(kind.name), 4, CSize(300, 250))) << kind.name;
        EXPECT_EQ(owner.Position(), 100);
        EXPECT_EQ(owner.Text(), CString(u"Exporting movie: 0:00:17.00"));

        auto probe = Probe(folder / kind.name);
        EXPECT_EQ(probe["format_name"], kind.format) << kind.name;
        EXPECT_EQ(probe["video.codec_name"], kind.video);
        EXPECT_EQ(probe["video.width"], "304");
        EXPECT_EQ(probe["video.height"], "256");
        EXPECT_EQ(probe["video.r_frame_rate"], "25/1");
        // 17 seconds at 25 frames a second are 425 frames; one frame more or less is accepted.
        EXPECT_NEAR(std::atoi(probe["video.nb_read_frames"].c_str()), 425, 1) << kind.name;
        EXPECT_NEAR(std::atof(probe["duration"].c_str()), 17.0, 0.05) << kind.name;
        EXPECT_EQ(probe["audio.codec_name"], kind.audio);
        EXPECT_EQ(probe["audio.sample_rate"], "44100");
        EXPECT_EQ(probe["audio.channels"], "2");

        // Frame 137 (5.48 s) lies in the cross fade from the red slide to the blue one.
        const std::uint32_t middle = FrameColour(folder / kind.name, 137);
        // The fade runs from 5 s to 6 s, so at 5.48 s red and blue are each near half strength,
        // well above 60 even after lossy coding. Green belongs to the third slide and must stay
        // low.
        EXPECT_GT(middle >> 16, 60u) << kind.name << std::hex << " " << middle;
        EXPECT_GT(middle & 0xFF, 60u) << kind.name << std::hex << " " << middle;
        EXPECT_LT((middle >> 8) & 0xFF, 60u) << kind.name << std::hex << " " << middle;
        std::vector<std::int16_t> sound;
        Media::MediaReader reader;
        ASSERT_TRUE(reader.Open((folder / kind.name).string()));
        ASSERT_TRUE(reader.AudioAt(8, 4410, sound));
        // The peak is taken because single samples of a sound can be near zero. Widening to int
        // lets -32768 become 32768, which 16 bits cannot hold.
        int loudest = 0;
        for (std::int16_t sample : sound)
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        EXPECT_GT(loudest, 1000) << kind.name << " the background track";
    }
    // Looks at the folder after both exports, so a temporary left by either one is found.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().extension() == ".part", false) << "no temporary is left: " << entry.path();
}

TEST_F(SlideShowExportTest, FrameSizesAndTheWindowsMediaProfile)
{
    // Kinds 243 and -4 round each side up to a multiple of 16 and keep it in range: 352 × 288
    // already fits, 40000 is cut to 4080 = 255 × 16, and 20 becomes 32. Kind -2 leaves 300 × 250
    // as it is.
    const struct {
        int kind;
        CSize requested;
        CSize frame;
    } sizes[] = {{243, {300, 250}, {304, 256}}, {-4, {300, 250}, {304, 256}}, {243, {352, 288}, {352, 288}},
                 {243, {40000, 20}, {4080, 32}},  {-2, {300, 250}, {300, 250}}};
    for (const auto& s : sizes)
        EXPECT_EQ(SlideShowExport::GetFrameSize(s.kind, s.requested), s.frame) << s.requested.cx;

    // The text is compared whole, so a changed attribute or a changed order fails. The frame size
    // has to appear in three elements: the source rectangle, the target rectangle and the bitmap
    // header.
    EXPECT_EQ(SlideShowExport::WindowsMediaProfile(CSize(304, 256)).ToUtf8(),
              "<profile version=\"589824\" storageformat=\"1\" name=\"LV Export\" description=\"\">"
              "<streamconfig majortype=\"{73647561-0000-0010-8000-00AA00389B71}\" streamnumber=\"1\" "
              "streamname=\"Audio Stream\" inputname=\"Audio809\" bitrate=\"64040\" bufferwindow=\"-1\" "
              "reliabletransport=\"0\" decodercomplexity=\"\" rfc1766langid=\"en-gb\">"
              "<wmmediatype subtype=\"{00000161-0000-0010-8000-00AA00389B71}\" bfixedsizesamples=\"1\" "
              "btemporalcompression=\"0\" lsamplesize=\"0\">"
              "<waveformatex wFormatTag=\"353\" nChannels=\"2\" nSamplesPerSec=\"44100\" nAvgBytesPerSec=\"8005\" "
              "nBlockAlign=\"1487\" wBitsPerSample=\"16\" codecdata=\"008800000F00792E0000\"/>"
              "</wmmediatype></streamconfig>"
              "<streamconfig majortype=\"{73646976-0000-0010-8000-00AA00389B71}\" streamnumber=\"2\" "
              "streamname=\"Video Stream\" inputname=\"Video809\" bitrate=\"420000\" bufferwindow=\"3000\" "
              "reliabletransport=\"0\" decodercomplexity=\"\" rfc1766langid=\"en-gb\">"
              "<videomediaprops maxkeyframespacing=\"30000000\" quality=\"90\"/>"
              "<wmmediatype subtype=\"{33564D57-0000-0010-8000-00AA00389B71}\" bfixedsizesamples=\"0\" "
              "btemporalcompression=\"1\" lsamplesize=\"0\">"
              "<videoinfoheader dwbitrate=\"420000\" dwbiterrorrate=\"0\" avgtimeperframe=\"333333\">"
              "<rcsource left=\"0\" top=\"0\" right=\"304\" bottom=\"256\"/>"
              "<rctarget left=\"0\" top=\"0\" right=\"304\" bottom=\"256\"/>"
              "<bitmapinfoheader biwidth=\"304\" biheight=\"256\" biplanes=\"1\" bibitcount=\"24\" "
              "bicompression=\"WMV3\" bisizeimage=\"0\" bixpelspermeter=\"0\" biypelspermeter=\"0\" biclrused=\"0\" "
              "biclrimportant=\"0\"/>"
              "</videoinfoheader></wmmediatype></streamconfig></profile>");
}

TEST_F(SlideShowExportTest, AnUnknownKindOrAnEmptyShowExportsNothing)
{
    SlideShowItem* show = ThreeStills();
    // 7 is not an export kind, and the object reports ExportNone instead of keeping the number.
    // The converter is a working one, so the kind alone causes the refusal.
    SlideShowExport unknown(show, 7, Converter(show));
    EXPECT_EQ(unknown.GetExportKind(), BurnSlideShowUI::ExportNone);
    EXPECT_FALSE(unknown.Export(nullptr, PathOf("a.mpg"), 4, CSize(320, 240)));
    // The reverse case: a valid kind, but no converter to supply slides.
    SlideShowExport withoutSlides(show, BurnSlideShowUI::ExportMpg, nullptr);
    EXPECT_FALSE(withoutSlides.Export(nullptr, PathOf("b.mpg"), 4, CSize(320, 240)));
    // A refused export must not leave even an empty file under the requested name.
    EXPECT_FALSE(fs::exists(folder / "a.mpg"));
    EXPECT_FALSE(fs::exists(folder / "b.mpg"));
}

TEST_F(SlideShowExportTest, TheProgressDialogShowsTimesThenCompletes)
{
    SlideShowItem* show = ThreeStills();
    DrivenExport movie(show, BurnSlideShowUI::ExportMpg, Converter(show));
    RecordingOwner owner;
    CString before, duration, during, after, caption;
    // Both start at the opposite of what is expected, so the test fails if the callback never
    // runs.
    BOOL openBefore = TRUE, openAfter = FALSE;
    // Runs inside Export, on the dialog that RunProgress created, and stores what it sees in the
    // locals checked afterwards.
    movie.drive = [&](SlideShowExportProgressDlg& dialog) {
        before = Label(dialog, IDC_EXPORT_ELAPSED);
        duration = Label(dialog, IDC_EXPORT_DURATION);
        openBefore = dialog.GetDlgItem(IDC_EXPORT_OPEN)->IsWindowEnabled();
        TestSupport::PumpMessagesUntil([&] { return dialog.GetState() == CSimpleExportProgressDlg::StateRunning; });
        // Calls the timer handler directly, so the elapsed time is refreshed now and the test need
        // not wait for a real tick.
        dialog.OnTimer(CSimpleExportProgressDlg::kTimerId);
        during = Label(dialog, IDC_EXPORT_ELAPSED);
        TestSupport::PumpMessagesUntil([&] { return dialog.GetState() == CSimpleExportProgressDlg::StateComplete; });
        after = Label(dialog, IDC_EXPORT_ELAPSED);
        dialog.GetWindowText(caption);
        openAfter = dialog.GetDlgItem(IDC_EXPORT_OPEN)->IsWindowEnabled() &&
                    dialog.GetDlgItem(IDC_EXPORT_OPEN_FOLDER)->IsWindowEnabled();
    };
    ASSERT_TRUE(movie.Export(&owner, PathOf("show.mpg"), 4, CSize(160, 120)));
    EXPECT_EQ(before, CString(u"00:00:00:00")) << "until the first tick";
    EXPECT_EQ(duration, CString(u"0:00:17.00"));
    // The elapsed time depends on how far the encoder got, so only the tens of seconds are
    // checked: 0 or 1 covers everything up to 17 s. The length of 10 also rules out the initial
    // "00:00:00:00", which has 11 characters.
    EXPECT_TRUE(during.Left(6) == u"0:00:0" || during.Left(6) == u"0:00:1") << during.ToUtf8();
    EXPECT_EQ(during.GetLength(), 10) << during.ToUtf8();
    EXPECT_EQ(after, CString(u"0:00:17.00"));
    EXPECT_EQ(caption, CString(u"Export Complete"));
    EXPECT_FALSE(openBefore);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(owner.Text(), CString(u"Exporting movie: 0:00:17.00"));
}

TEST_F(SlideShowExportTest, CancelEndsWithNoNewFileAndKeepsAnOlderOne)
{
    SlideShowItem* show = ThreeStills();
    auto converter = Converter(show);
    folder.Write("kept.mpg", "an older movie");
    // The same cancel is tried on a name that already exists and on a new one, since the first
    // must survive and the second must not appear.
    for (const char* name : {"kept.mpg", "new.mpg"}) {
        DrivenExport movie(show, BurnSlideShowUI::ExportMpg, converter);
        CString caption, status, close;
        BOOL openEnabled = TRUE;
        movie.drive = [&](SlideShowExportProgressDlg& dialog) {
            // Waits for the running state so that the cancel meets an export at work.
            TestSupport::PumpMessagesUntil([&] { return dialog.GetState() == CSimpleExportProgressDlg::StateRunning; });
            // SendMessage returns only after the command has been handled, so the cancelling state
            // and the disabled button can be checked at once. The export itself ends later, which
            // the next wait covers.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXPORT_CANCEL, BN_CLICKED), 0);
            EXPECT_EQ(dialog.GetState(), CSimpleExportProgressDlg::StateCancelling);
            EXPECT_FALSE(dialog.GetDlgItem(IDC_EXPORT_CANCEL)->IsWindowEnabled());
            TestSupport::PumpMessagesUntil([&] { return Label(dialog, IDC_EXPORT_STATUS) != u"Progress:"; });
            dialog.GetWindowText(caption);
            status = Label(dialog, IDC_EXPORT_STATUS);
            // The cancel button keeps its id and changes its text once there is nothing left to
            // cancel.
            close = Label(dialog, IDC_EXPORT_CANCEL);
            openEnabled = dialog.GetDlgItem(IDC_EXPORT_OPEN)->IsWindowEnabled();
        };
        RecordingOwner owner;
        // This frame has far more pixels than the 160 × 120 used elsewhere, which leaves more work
        // still to do when the cancel arrives.
        EXPECT_FALSE(movie.Export(&owner, PathOf(name), 4, CSize(1280, 720))) << name;
        EXPECT_EQ(caption, CString(u"Export Cancelled"));
        EXPECT_EQ(status, CString(u"Export Cancelled"));
        EXPECT_EQ(close, CString(u"&Close"));
        EXPECT_FALSE(openEnabled);
        EXPECT_EQ(owner.Position(), 0);
    }
    // Compares the contents, because an export that had replaced or truncated the older file would
    // still leave one of that name.
    EXPECT_EQ(Bytes(folder / "kept.mpg"), "an older movie");
    EXPECT_FALSE(fs::exists(folder / "new.mpg"));
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(SlideShowExportTest, AFolderThatCannotBeWrittenFailsTheExportAndKeepsTheOldFile)
{
    SlideShowItem* show = ThreeStills();
    SlideShowExport movie(show, BurnSlideShowUI::ExportMpg, Converter(show));
    // The parent folders do not exist, and the export has to fail without creating them. No owner
    // is passed, so failure must also work without one.
    EXPECT_FALSE(movie.Export(nullptr, PathOf("missing/folder/show.mpg"), 4, CSize(160, 120)));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// A movie that cannot take its name at the end (a folder stands there) fails: the user is told
// why, the dialog's caption says so with the error, and the folder is left as it was.
TEST_F(SlideShowExportTest, AMovieThatCannotTakeItsNameFailsWithTheErrorInTheCaption)
{
    SlideShowItem* show = ThreeStills();
    // The inner folder lets the end of the test see that the contents were left alone as well as
    // the name.
    fs::create_directories(folder / "taken.mpg" / "inside");
    std::vector<CString> told;
    // Answers the error box without a user and keeps each text, so that the number of messages can
    // be checked.
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT) {
        told.push_back(text);
        return IDOK;
    });
    DrivenExport movie(show, BurnSlideShowUI::ExportMpg, Converter(show));
    CString caption, status, close;
    int state = 0;
    BOOL openEnabled = TRUE;
    movie.drive = [&](SlideShowExportProgressDlg& dialog) {
        // Waits for the status text to change, since the name is only taken after the movie has
        // been written. The state is read afterwards, when the outcome is settled.
        TestSupport::PumpMessagesUntil([&] { return Label(dialog, IDC_EXPORT_STATUS) != u"Progress:"; }, 60);
        state = dialog.GetState();
        dialog.GetWindowText(caption);
        status = Label(dialog, IDC_EXPORT_STATUS);
        close = Label(dialog, IDC_EXPORT_CANCEL);
        openEnabled = dialog.GetDlgItem(IDC_EXPORT_OPEN)->IsWindowEnabled();
    };
    EXPECT_FALSE(movie.Export(nullptr, PathOf("taken.mpg"), 4, CSize(160, 120)));
    // The handler refers to the local list of messages, so it has to be removed before this
    // function returns.
    SetMessageBoxAnswer(nullptr);
    EXPECT_EQ(state, CSimpleExportProgressDlg::StateFailed);
    EXPECT_EQ(caption, CString(u"Export failed with error: 0x8007001d"));
    EXPECT_EQ(status, caption);
    EXPECT_EQ(close, CString(u"&Close"));
    EXPECT_FALSE(openEnabled);
    EXPECT_EQ(told.size(), 1u) << "the user is told once";
    EXPECT_TRUE(fs::is_directory(folder / "taken.mpg" / "inside"));
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST(FormatTime, HoursMinutesAndSecondsWithTheirDecimals)
{
    // Rounding comes before the split into fields: 59.995 to two decimals is 60.00 and carries
    // into the minutes. 3725.5 is one hour, two minutes and 5.5 seconds. Hours are not padded, a
    // minus sign stands before the whole text, 0 decimals drops the point, and -1 shows 12.5
    // without padding zeros.
    const struct {
        double seconds;
        int decimals;
        const char* text;
    } cases[] = {{65.25, 2, "0:01:05.25"}, {0, 2, "0:00:00.00"},     {1.4, 2, "0:00:01.40"},
                 {3725.5, 1, "1:02:05.5"}, {-65.25, 2, "-0:01:05.25"}, {59.995, 2, "0:01:00.00"},
                 {17, 0, "0:00:17"},       {12.5, -1, "0:00:12.5"},     {36000, 2, "10:00:00.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(c.seconds, c.decimals).ToUtf8(), c.text) << c.seconds;
}

using SizeDialogTest = MovieAlbum;

TEST_F(SizeDialogTest, BoxesKeepMultiplesOfSixteenWithinTheLimitsAndOkStoresThem)
{
    // Values go up to the next multiple of 16 between 32 and 4080. "100 px" is read as 100 and
    // becomes 7 × 16 = 112, while "abc" has no number and ends at the minimum like "0".
    const struct {
        const char* typed;
        const char* kept;
    } boxes[] = {{"20", "32"}, {"40000", "4080"}, {"48", "48"}, {"0", "32"}, {"100 px", "112"}, {"abc", "32"}};
    CurrentUser& user = *doc.GetUser();
    for (const auto& box : boxes) {
        // A new dialog for each text starts again from 320 × 240, so no case depends on the one
        // before. The height is never edited and 240 = 15 × 16 needs no rounding.
        ScriptedDialog<SlideShowExportDlg> dialog(320, 240, nullptr);
        CString kept;
        dialog.step = [&](ScriptedDialog<SlideShowExportDlg>& shown) {
            CWnd* width = shown.GetDlgItem(IDC_MOVIE_WIDTH);
            width->SetWindowText(CString::FromUtf8(box.typed));
            // Setting the text from code does not move the focus, so the notification that makes
            // the dialog correct the box is sent by hand.
            shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MOVIE_WIDTH, CBN_KILLFOCUS),
                              reinterpret_cast<LPARAM>(width->GetSafeHwnd()));
            // Read inside the step, while the dialog's controls still exist.
            kept = shown.ControlText(IDC_MOVIE_WIDTH);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(kept.ToUtf8(), box.kept) << box.typed;
        EXPECT_EQ(user.GetSlideShowExportWidth(), std::atoi(box.kept));
        EXPECT_EQ(user.GetSlideShowExportHeight(), 240);
    }

    ScriptedDialog<SlideShowUploadDlg> upload(480, 360, nullptr);
    int presets = 0;
    upload.step = [&](ScriptedDialog<SlideShowUploadDlg>& shown) {
        presets = static_cast<int>(::SendDlgItemMessage(shown.GetSafeHwnd(), IDC_MOVIE_HEIGHT, CB_GETCOUNT, 0, 0));
        // No focus notification follows this text, so OK itself has to turn 250 into 256 before it
        // stores the pair.
        shown.GetDlgItem(IDC_MOVIE_HEIGHT)->SetWindowText(u"250");
    };
    // A width of 1 is below the dialog's minimum, so it serves as a marker: if it is still there
    // later, neither the upload dialog nor the cancelled one wrote the export width.
    user.SetSlideShowExportWidth(1);
    ASSERT_EQ(upload.DoModal(), IDOK);
    EXPECT_EQ(presets, 13);
    EXPECT_EQ(user.GetSlideShowUploadWidth(), 480);
    EXPECT_EQ(user.GetSlideShowUploadHeight(), 256) << "OK fits a box it was typed in";
    EXPECT_EQ(user.GetSlideShowExportWidth(), 1) << "the upload keeps its own pair";

    ScriptedDialog<SlideShowExportDlg> cancelled(64, 64, nullptr);
    // Without the cancel this dialog would store 64, which the check of the marker would reveal.
    cancelled.press = IDCANCEL;
    ASSERT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(user.GetSlideShowExportWidth(), 1);
}

TEST_F(SizeDialogTest, AfterTheMovieTheChoicesAreReadAndTheImportBoxRemembered)
{
    CurrentUser& user = *doc.GetUser();
    user.SetSlideShowImportMovie(0);
    // The order of the rows matters, as each one starts from the setting the last one left. The
    // first raises it from 0 to 1 and the second brings it back to 0, so the ticked box in the
    // cancelled third row would show up as a 1 if cancelling stored it.
    const struct {
        UINT press;
        bool tick;
        BOOL open, folder;
        int stored;
    } presses[] = {{IDC_MOVIE_OPEN, true, TRUE, FALSE, 1}, {IDC_MOVIE_OPEN_FOLDER, false, FALSE, TRUE, 0},
                   {IDCANCEL, true, FALSE, FALSE, 0}};
    for (const auto& p : presses) {
        ScriptedDialog<PostSlideShowMovieActionDlg> dialog(nullptr);
        dialog.press = p.press;
        dialog.step = [&](ScriptedDialog<PostSlideShowMovieActionDlg>& shown) {
            ::CheckDlgButton(shown.GetSafeHwnd(), IDC_MOVIE_IMPORT, p.tick ? BST_CHECKED : BST_UNCHECKED);
        };
        // The result is not needed: the two getters tell which button was pressed, and they are
        // read after the dialog has closed.
        dialog.DoModal();
        EXPECT_EQ(dialog.GetOpen(), p.open);
        EXPECT_EQ(dialog.GetOpenFolder(), p.folder);
        EXPECT_EQ(user.GetSlideShowImportMovie(), p.stored) << p.press;
    }
}

} // namespace
