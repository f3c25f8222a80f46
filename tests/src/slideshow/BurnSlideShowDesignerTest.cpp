// The slideshow disc designer: its window and tool bar, "Slideshow VCD" and Arrange Slideshows,
// titles typed for chapters, Save and Close, the chapter preview, and the project kept in its
// two XML texts.
#include "outside/burn/BurnChapterPointServer.h"
#include "outside/burn/BurnProject.h"
#include "outside/burn/BurnProjectXml.h"
#include "outside/common/AppRegistry.h"
#include "platform/media/AudioOutput.h"
#include "platform/ui/Activation.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowChapterDlg.h"
#include "src/slideshow/BurnSlideShowItemsDlg.h"
#include "src/slideshow/BurnSlideShowMainFrame.h"
#include "src/slideshow/BurnSlideShowThumbnailDlg.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShow.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/slideshow/MovieAlbum.h"
#include "tests/support/TestClips.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Initialised before main runs, so the host is chosen before a test makes its first window.
const bool qtHost = TestSupport::UseQtHost();

using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;

CPtrArray Items(std::initializer_list<AlbumItem*> items)
{
    CPtrArray array;
    for (AlbumItem* item : items)
        array.Add(item);
    return array;
}

std::vector<AlbumItem*> ItemsOf(const CPtrArray& array)
{
    std::vector<AlbumItem*> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.push_back(static_cast<AlbumItem*>(array[i]));
    return items;
}

std::vector<CString> Titles(const ChapterPointList& chapters)
{
    std::vector<CString> titles;
    for (const auto& chapter : chapters)
        titles.push_back(chapter->GetText());
    return titles;
}

// The designer's steps, one a tick of a timer that the designer's modal loop runs; the last
// step closes it.
std::vector<std::function<void(BurnSlideShowMainFrame&)>> g_steps;
// Index of the next step to run. It equals the number of steps once all have run, which Run checks
// at the end.
size_t g_nextStep = 0;

bool g_pumping = false;

// A timer callback gets no context of the test's, which is why the steps and their index are
// globals. A tick that comes before the designer has its window is dropped, but its step is not:
// the index stays and a later tick runs it.
void RunStep(HWND, UINT, UINT_PTR, DWORD)
{
    BurnUI* project = BurnUI::Instance();
    auto* frame = project != nullptr ? dynamic_cast<BurnSlideShowMainFrame*>(project->GetMainWnd()) : nullptr;
    // A step that runs messages itself is not interrupted by the next.
    if (frame == nullptr || g_nextStep >= g_steps.size() || g_pumping)
        return;
    // The index moves on before the step is called. A step may open a modal dialog and stay inside
    // this call while the timer ticks on; the next tick must then take the following step, which
    // works on that dialog, and not the same step again.
    g_steps[g_nextStep++](*frame);
}

// Runs the messages of a step (the preview takes its frames and sound) until done or the limit.
void PumpInStep(const std::function<bool()>& done, int limitSeconds = 20)
{
    // A plain flag and not a count, so these calls must not be nested: the inner one would clear
    // it and let the next step start inside the outer one.
    g_pumping = true;
    TestSupport::PumpMessagesUntil(done, limitSeconds);
    g_pumping = false;
}

// Runs messages for a length of time instead of sleeping, as the preview needs them to go on. The
// limit of PumpInStep still holds, so a time above 20 seconds would be cut short.
void PumpInStepFor(std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    PumpInStep([&] { return std::chrono::steady_clock::now() >= until; });
}

// What one audio sink was given: its format, the samples pushed while it was resumed, and
// whether it is resumed now.
struct Heard {
    int rate = 0;
    int channels = 0;
    // Channels are interleaved, so one second of stereo at 44,100 is 88,200 entries.
    std::vector<std::int16_t> samples;
    bool resumed = false;
    // True until the sink's destructor runs. The record is shared and outlives the sink, so a test
    // can still read it after the preview has closed.
    bool open = true;
};

class RecordingSink : public Media::AudioSink {
public:
    explicit RecordingSink(std::shared_ptr<Heard> heard) : m_heard(std::move(heard)) {}
    ~RecordingSink() override { m_heard->open = false; }
    bool Start(int rate, int channels) override
    {
        m_heard->rate = rate;
        m_heard->channels = channels;
        return true;
    }
    bool IsStarted() const override { return m_heard->rate > 0; }
    // What arrives while suspended is dropped, as it would not be heard. The number of samples
    // therefore measures how long sound went out, which the tests compare with the time played.
    void Push(const std::vector<std::int16_t>& samples) override
    {
        if (m_heard->resumed)
            m_heard->samples.insert(m_heard->samples.end(), samples.begin(), samples.end());
    }
    // Leaves the record alone, so the samples add up over every play and pause of one sink.
    void Clear() override {}
    void Resume() override { m_heard->resumed = true; }
    void Suspend() override { m_heard->resumed = false; }

private:
    std::shared_ptr<Heard> m_heard;
};

// Every sink made while it lives records what it would have played.
class SinkRecorder {
public:
    // The maker captures this object, so the destructor must take it away again, or a sink made
    // later would write into a dead list. The recorder has to exist before the designer opens, for
    // only sinks made after this point are recorded.
    SinkRecorder()
    {
        Media::SetAudioSinkMaker([this] {
            m_sinks.push_back(std::make_shared<Heard>());
            return std::make_unique<RecordingSink>(m_sinks.back());
        });
    }
    ~SinkRecorder() { Media::SetAudioSinkMaker(nullptr); }
    const std::vector<std::shared_ptr<Heard>>& Sinks() const { return m_sinks; }

private:
    std::vector<std::shared_ptr<Heard>> m_sinks;
};

int Loudest(const std::vector<std::int16_t>& samples)
{
    int loudest = 0;
    // Widened to int before the sign is dropped, because -32768 has no positive counterpart in 16
    // bits. An empty list gives 0, the same as silence, so a test of silence also has to check the
    // number of samples.
    for (std::int16_t sample : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

// "Slideshow VCD" run modeless: the steps see it with its window, then it closes with the answer.
struct ArrangeScript {
    // May be left empty; the dialog is then opened and closed with its list as it was.
    std::function<void(BurnSlideShowThumbnailDlg&)> step;
    INT_PTR answer = IDOK;
    // Counts each opening, also one whose window could not be made.
    int runs = 0;
};

class DesignerTest : public MovieAlbum {
protected:
    DesignerTest()
    {
        m_red = AddStill("red.bmp", 32, 24, 0xFF0000);
        m_blue = AddStill("blue.bmp", 32, 24, 0x0000FF);
        m_green = AddStill("green.bmp", 32, 24, 0x00FF00);
        // With no transitions a slideshow lasts its stills times their duration: Summer 2 x 2 = 4
        // s, Autumn 1 x 3 = 3 s, Winter 2 x 2 = 4 s. The chapter positions and ranges expected in
        // the tests are sums of these.
        m_shows = {AddShow({m_red, m_blue}, {.slideDuration = 2, .transitionDuration = 0, .title = u"Summer"}),
                   AddShow({m_blue}, {.slideDuration = 3, .transitionDuration = 0, .title = u"Autumn"}),
                   AddShow({m_green, m_red}, {.slideDuration = 2, .transitionDuration = 0, .title = u"Winter"})};
        m_converter = new BurnSlideShowUISlideConverter;
        // All three are converted here, before a disc is made, because every disc from MakeDisc
        // gets this one converter, whichever slideshows it starts with.
        m_converter->ConvertSlides(Items({m_shows[0], m_shows[1], m_shows[2]}), nullptr, nullptr);
        // Takes the place of the modal run, which would wait for a user. The window is destroyed
        // before the answer is returned, so the designer reads the arranged list from a dialog
        // that has no window any more. A window that cannot be made gives -1, as DoModal does.
        BurnSlideShowUI::SetArrangeRunner([this](BurnSlideShowThumbnailDlg& dialog) {
            ++m_arrange.runs;
            if (!dialog.Create(BurnSlideShowThumbnailDlg::IDD, nullptr))
                return static_cast<INT_PTR>(-1);
            if (m_arrange.step)
                m_arrange.step(dialog);
            dialog.DestroyWindow();
            return m_arrange.answer;
        });
        // Every message box is answered at once and its text kept. The answer is read at the time
        // of the call, so a step can change it between two boxes.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            m_messages.push_back(text);
            return m_saveAnswer;
        });
        // A place stored by an earlier test would change how the arrange dialog opens.
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Delete(nullptr, u"Burn Dialog Pos");
        ForgetDesignerState();
    }
    // The arrange runner and the message answer capture this object, and the picker runner
    // captures locals of the test that sets it, so all of them are taken away before the next
    // test.
    ~DesignerTest() override
    {
        ForgetDesignerState();
        BurnSlideShowUI::SetArrangeRunner(nullptr);
        BurnSlideShowThumbnailDlg::SetPickerRunner(nullptr);
        SetMessageBoxAnswer(nullptr);
    }

    // The designer opens as it does the first time: its tool bar shown, at its own size.
    static void ForgetDesignerState()
    {
        // The tool bar's state and the window's place are stored apart, so both are removed. This
        // runs before and after each test, so that no test sees what another one left; within a
        // test the stored state lasts from one designer to the next.
        CString barState = u"Software\\";
        barState += BurnProject::GetAppName() + u"\\" + BurnUIMainFrame::kBarStateSection;
        RegDeleteTree(HKEY_CURRENT_USER, barState);
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Delete(nullptr, BurnSlideShowMainFrame::PlacementValue);
    }

    std::unique_ptr<BurnSlideShowUI> MakeDisc(std::initializer_list<AlbumItem*> shows, BOOL fresh = TRUE)
    {
        // The disc starts with the slideshows asked for, in that order, while the two other lists
        // hold all three. That lets a test arrange one in that was not on the disc at first.
        const CPtrArray all = Items({m_shows[0], m_shows[1], m_shows[2]});
        return std::make_unique<BurnSlideShowUI>(Items(shows), all, all, fresh, BurnSlideShowUI::ExportMpg, m_converter);
    }

    // Runs the designer through the steps; the result flags.
    int Run(BurnSlideShowUI& disc, const BurnInfo& info, std::vector<std::function<void(BurnSlideShowMainFrame&)>> steps)
    {
        // The designer's modal loop ends only when a step closes it, so the last step must do so.
        // The steps are run from the timer inside DoModal, and what they capture by reference has
        // to live until this returns.
        g_steps = std::move(steps);
        g_nextStep = 0;
        // A timer without a window ignores the id it is given, so the id returned is the one that
        // stops it.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, RunStep);
        const int result = disc.DoModal(nullptr, info);
        ::KillTimer(nullptr, timer);
        // Fails when the designer closed before its script was done, in which case the later
        // checks would rest on steps that never ran.
        EXPECT_EQ(g_nextStep, g_steps.size()) << "every step ran";
        return result;
    }

    // Sent and not posted, so the command has been carried out on return, including a modal dialog
    // it opens and closes.
    static void Press(BurnUIMainFrame& frame, UINT command) { frame.SendMessage(WM_COMMAND, command, 0); }

    static void Type(BurnUIMainFrame& frame, int chapter, const CString& title)
    {
        CEdit* edit = frame.GetChapterList().GetTitleEdit(chapter);
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText(title);
        // Tells the list of the change as the edit would when typed in: the low word is the edit's
        // id, the first id plus the chapter's index.
        frame.GetChapterList().SendMessage(WM_COMMAND, MAKEWPARAM(BurnChapterList::kFirstEditId + chapter, EN_CHANGE),
                                           reinterpret_cast<LPARAM>(edit->m_hWnd));
    }

    // The swatch of "Slideshow VCD" shows these, as a drag would leave it.
    static void Reorder(BurnSlideShowThumbnailDlg& dialog, std::vector<AlbumItem*> order)
    {
        // Replaces the whole content of the swatch, so the same helper can reorder, add a
        // slideshow or, with an empty list, remove them all.
        ItemArray items;
        for (AlbumItem* item : order)
            items.Add(item);
        ASSERT_NE(dialog.GetSwatch(), nullptr);
        dialog.GetSwatch()->SetItems(items);
    }

    static std::vector<AlbumItem*> Shown(BurnSlideShowThumbnailDlg& dialog)
    {
        ItemArray shown;
        dialog.GetShownItems(shown);
        std::vector<AlbumItem*> items;
        for (INT_PTR i = 0; i < shown.GetSize(); ++i)
            items.push_back(shown[i]);
        return items;
    }

    AlbumItem* m_red = nullptr;
    AlbumItem* m_blue = nullptr;
    AlbumItem* m_green = nullptr;
    std::vector<AlbumItem*> m_shows;
    Kernel::CPtr<BurnSlideShowUISlideConverter> m_converter;
    ArrangeScript m_arrange;
    std::vector<CString> m_messages;
    // Given to every message box, also to one that only informs. IDCANCEL on the save question
    // keeps the designer open, so a script that uses it needs a further step to close.
    int m_saveAnswer = IDYES;
};

TEST_F(DesignerTest, TheToolBarHoldsArrangeSecondAndSaveAndCloseLastBothFollowingThePreview)
{
    auto disc = MakeDisc({m_shows[0], m_shows[1]});
    BurnInfo info;
    std::vector<UINT> commands;
    bool enabledWithChapters = false;
    int result = Run(*disc, info,
                     {[&](BurnSlideShowMainFrame& frame) {
                          OUIToolBar* bar = frame.GetMainToolBar();
                          ASSERT_NE(bar, nullptr);
                          for (int i = 0; i < bar->GetCount(); ++i)
                              commands.push_back(bar->GetItemID(i));
                          // The states are brought up to date by hand, so the buttons read next do
                          // not depend on whether the frame has done so by itself yet.
                          frame.UpdateCommandStates();
                          enabledWithChapters = (bar->GetButtonStyle(1) & TBBS_DISABLED) == 0 &&
                                                (bar->GetButtonStyle(bar->GetCount() - 1) & TBBS_DISABLED) == 0;
                          EXPECT_TRUE(frame.GetToolBarImages().HasImage(IDS_ARRANGE_SLIDESHOWS));
                          EXPECT_TRUE(frame.GetToolBarImages().HasImage(IDS_SAVE_AND_CLOSE_VCD_PROJECT));
                      },
                      [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});
    // Stops here if the bar is shorter, since the checks below read fixed places counted from both
    // ends.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[0], static_cast<UINT>(BurnUIMainFrame::ID_BURN_PLAY));
    EXPECT_EQ(commands[1], static_cast<UINT>(IDS_ARRANGE_SLIDESHOWS));
    EXPECT_EQ(commands.back(), static_cast<UINT>(IDS_SAVE_AND_CLOSE_VCD_PROJECT));
    EXPECT_EQ(commands[commands.size() - 2], static_cast<UINT>(ID_SEPARATOR));
    EXPECT_TRUE(enabledWithChapters);
    EXPECT_TRUE(m_messages.empty()) << "Save and Close asks nothing";
    // Only the one flag is looked at, as others may be set along with it.
    EXPECT_EQ(result & BurnUI::ResultSaved, BurnUI::ResultSaved);

    // A designer whose preview cannot run (no timeline) leaves both disabled.
    auto empty = std::make_unique<BurnSlideShowUI>(CPtrArray(), CPtrArray(), CPtrArray(), TRUE, BurnSlideShowUI::ExportMpg,
                                                   nullptr);
    bool disabled = false;
    // Closing by WM_CLOSE asks whether to save, and IDNO lets the designer go without it.
    m_saveAnswer = IDNO;
    Run(*empty, info, {[&](BurnSlideShowMainFrame& frame) {
                           frame.UpdateCommandStates();
                           OUIToolBar* bar = frame.GetMainToolBar();
                           disabled = (bar->GetButtonStyle(1) & TBBS_DISABLED) != 0 &&
                                      (bar->GetButtonStyle(bar->GetCount() - 1) & TBBS_DISABLED) != 0;
                           frame.SendMessage(WM_CLOSE);
                       }});
    EXPECT_TRUE(disabled);
}

TEST_F(DesignerTest, ClosingAsksTheSaveQuestionAndCancelKeepsTheDesignerOpen)
{
    auto disc = MakeDisc({m_shows[0]});
    BurnInfo info;
    bool stillOpen = false;
    m_saveAnswer = IDCANCEL;
    // The first close is cancelled, so the modal loop goes on and the second step can run at all.
    // That step changes the answer before it closes again, which makes two questions in all.
    const int result = Run(*disc, info,
                           {[](BurnSlideShowMainFrame& frame) { frame.SendMessage(WM_CLOSE); },
                            [&](BurnSlideShowMainFrame& frame) {
                                stillOpen = frame.GetSafeHwnd() != nullptr && BurnUI::Instance() != nullptr;
                                m_saveAnswer = IDNO;
                                frame.SendMessage(WM_CLOSE);
                            }});
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[0], LoadResString(IDS_SAVE_NEW_DISC_PROJECT));
    EXPECT_EQ(result, 0) << "not saved";
}

TEST_F(DesignerTest, ReorderingAndOkChangesTheChapterOrderAndCancelLeavesItAsItWas)
{
    auto disc = MakeDisc({m_shows[0], m_shows[1], m_shows[2]});
    BurnInfo info;
    std::vector<CString> afterCancel, afterOk;
    int chaptersShown = 0;
    Run(*disc, info,
        {[&](BurnSlideShowMainFrame& frame) {
             // The same new order is used for both runs, so the only difference between them is
             // the answer, first IDCANCEL and then IDOK.
             m_arrange.step = [&](BurnSlideShowThumbnailDlg& dialog) { Reorder(dialog, {m_shows[2], m_shows[0], m_shows[1]}); };
             m_arrange.answer = IDCANCEL;
             Press(frame, IDS_ARRANGE_SLIDESHOWS);
             // Read straight after the command, as the dialog has already come and gone inside it.
             afterCancel = Titles(disc->GetBurnInfo().GetChapterPoints());
             m_arrange.answer = IDOK;
             Press(frame, IDS_ARRANGE_SLIDESHOWS);
             afterOk = Titles(disc->GetBurnInfo().GetChapterPoints());
             chaptersShown = frame.GetChapterList().GetChapterCount();
         },
         [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});
    EXPECT_EQ(m_arrange.runs, 2);
    EXPECT_EQ(afterCancel, (std::vector<CString>{u"Summer", u"Autumn", u"Winter"}));
    EXPECT_EQ(afterOk, (std::vector<CString>{u"Winter", u"Summer", u"Autumn"}));
    EXPECT_EQ(chaptersShown, 3);
    CPtrArray items;
    ChapterPointList chapters;
    disc->GetSlideShowItemsAndChapters(items, chapters);
    EXPECT_EQ(ItemsOf(items), (std::vector<AlbumItem*>{m_shows[2], m_shows[0], m_shows[1]}));
    ASSERT_EQ(chapters.size(), 3u);
    // Winter lasts 4 s, Summer 4 s, Autumn 3 s.
    EXPECT_EQ(chapters[0]->GetPosition().GetMilliseconds(), 0);
    EXPECT_EQ(chapters[1]->GetPosition().GetMilliseconds(), 4000);
    EXPECT_EQ(chapters[2]->GetPosition().GetMilliseconds(), 8000);
    // The end is the last start plus the last length: 8000 + 3000 = 11000.
    EXPECT_EQ(disc->GetBurnInfo().GetEndTime().GetMilliseconds(), 11000);
}

TEST_F(DesignerTest, TypedTitlesStayWithTheirSlideshowsAndANewSlideshowGetsItsOwnTitle)
{
    auto disc = MakeDisc({m_shows[0], m_shows[1]});
    BurnInfo info;
    std::vector<CString> shownTitles;
    Run(*disc, info,
        {[&](BurnSlideShowMainFrame& frame) {
             // Titles are typed by position, here over Summer at 0 and Autumn at 1. Characters
             // that XML gives a meaning are used on purpose, since the project is kept as XML
             // text.
             Type(frame, 0, u"Beach days");
             Type(frame, 1, u"Leaves & <rain>");
             // Brings in Winter, which was not on the disc, and moves Summer from first to last. A
             // title that stayed with its position and not with its slideshow would end up on the
             // wrong one.
             m_arrange.step = [&](BurnSlideShowThumbnailDlg& dialog) { Reorder(dialog, {m_shows[1], m_shows[2], m_shows[0]}); };
             Press(frame, IDS_ARRANGE_SLIDESHOWS);
             // Reads the texts from the edit windows and not from the project, so that both can be
             // compared with the expected order.
             for (int i = 0; i < frame.GetChapterList().GetChapterCount(); ++i) {
                 CString text;
                 frame.GetChapterList().GetTitleEdit(i)->GetWindowText(text);
                 shownTitles.push_back(text);
             }
         },
         [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});
    const std::vector<CString> expected{u"Leaves & <rain>", u"Winter", u"Beach days"};
    EXPECT_EQ(Titles(disc->GetBurnInfo().GetChapterPoints()), expected);
    EXPECT_EQ(shownTitles, expected) << "the chapter list shows the arranged chapters";
}

TEST_F(DesignerTest, OkWithAnEmptyListSaysSoAndKeepsTheOldList)
{
    auto disc = MakeDisc({m_shows[0], m_shows[1]});
    BurnInfo info;
    Run(*disc, info,
        {[&](BurnSlideShowMainFrame& frame) {
             // The runner still answers IDOK, so it is the designer that has to refuse the empty
             // list and keep its own.
             m_arrange.step = [&](BurnSlideShowThumbnailDlg& dialog) { Reorder(dialog, {}); };
             Press(frame, IDS_ARRANGE_SLIDESHOWS);
         },
         [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], CString(u"VCD slideshows must have at least one slideshow"));
    EXPECT_EQ(ItemsOf(disc->GetSlideShowItems()), (std::vector<AlbumItem*>{m_shows[0], m_shows[1]}));
    EXPECT_EQ(disc->GetBurnInfo().GetChapterPoints().size(), 2u);
}

TEST_F(DesignerTest, AddingASlideshowAlreadyInTheListDoesNothingAndANewOneGoesLast)
{
    CPtrArray picked;
    // The list to pick is captured by reference, so setting it before each call of OnAddSlideShows
    // decides what that call gets.
    BurnSlideShowThumbnailDlg::SetPickerRunner([&](SelectItemDlg& picker) {
        EXPECT_NE(dynamic_cast<BurnSlideShowItemsDlg*>(&picker), nullptr);
        // Checking a slideshow of the disc again, as the whole-album list would let one.
        const_cast<SelectItemDlg::ItemArray&>(picker.GetShownItems()).RemoveAll();
        // The picker has no window here, so its shown list is filled directly, which takes the
        // cast from const.
        for (INT_PTR i = 0; i < picked.GetSize(); ++i)
            const_cast<SelectItemDlg::ItemArray&>(picker.GetShownItems()).Add(static_cast<AlbumItem*>(picked[i]));
        return static_cast<INT_PTR>(IDOK);
    });
    BurnSlideShowThumbnailDlg dialog(Items({m_shows[0], m_shows[1]}), Items({m_shows[2]}), Items({m_shows[2]}));
    ASSERT_TRUE(dialog.Create(BurnSlideShowThumbnailDlg::IDD, nullptr));
    picked = Items({m_shows[1]});
    dialog.OnAddSlideShows();
    EXPECT_EQ(Shown(dialog), (std::vector<AlbumItem*>{m_shows[0], m_shows[1]}));
    picked = Items({m_shows[2]});
    dialog.OnAddSlideShows();
    EXPECT_EQ(Shown(dialog), (std::vector<AlbumItem*>{m_shows[0], m_shows[1], m_shows[2]}));
    // The window goes first, so the list returned below must not depend on the swatch still being
    // there.
    dialog.DestroyWindow();
    CPtrArray result;
    dialog.GetSlideShows(result);
    EXPECT_EQ(ItemsOf(result), (std::vector<AlbumItem*>{m_shows[0], m_shows[1], m_shows[2]}));
}

TEST_F(DesignerTest, TheSlideshowVcdDialogOpensAt550By400CentredAndKeepsItsPlace)
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    const BYTE wrong[40] = {};
    registry->Set(nullptr, u"Burn Dialog Pos", wrong, sizeof(wrong));
    const CPtrArray shows = Items({m_shows[0], m_shows[1]});
    {
        BurnSlideShowThumbnailDlg dialog(shows, CPtrArray(), CPtrArray());
        ASSERT_TRUE(dialog.Create(BurnSlideShowThumbnailDlg::IDD, nullptr));
        CRect window;
        dialog.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), CSize(550, 400)) << "a stored value of 40 bytes is not a placement";
        // Half of what the screen leaves over goes to each side: on a screen 1920 wide, (1920 -
        // 550) / 2 = 685.
        EXPECT_EQ(window.left, (::GetSystemMetrics(SM_CXSCREEN) - 550) / 2);
        EXPECT_EQ(window.top, (::GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
        // Minimised first, because the state at closing is what gets stored and the next dialog
        // reads.
        dialog.ShowWindow(SW_MINIMIZE);
        dialog.DestroyWindow();
    }
    std::vector<BYTE> stored;
    ASSERT_TRUE(registry->Get(nullptr, u"Burn Dialog Pos", stored));
    // The size of a WINDOWPLACEMENT: three fields of 4 bytes, two points of 8 and a rectangle of
    // 16. The 40 bytes written above fall short of it.
    EXPECT_EQ(stored.size(), 44u);
    BurnSlideShowThumbnailDlg again(shows, CPtrArray(), CPtrArray());
    ASSERT_TRUE(again.Create(BurnSlideShowThumbnailDlg::IDD, nullptr));
    EXPECT_TRUE(::IsZoomed(again.m_hWnd)) << "closed minimised, it reopens maximised";
    again.DestroyWindow();
}

TEST_F(DesignerTest, TheSwatchLineAndButtonsStandAtTheMarginOfTheHiddenFrame)
{
    BurnSlideShowThumbnailDlg dialog(Items({m_shows[0]}), CPtrArray(), CPtrArray());
    ASSERT_TRUE(dialog.Create(BurnSlideShowThumbnailDlg::IDD, nullptr));
    // Gives a child's rectangle in the dialog's client coordinates, so it can be compared with the
    // client area wherever the window stands.
    auto place = [&](CWnd* child) {
        CRect rect;
        child->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        return rect;
    };
    // The margin is taken from the hidden frame and not written as a number, so the checks hold
    // however the dialog's units turn into pixels.
    const int m = place(dialog.GetDlgItem(IDC_BURN_SWATCH_FRAME)).left;
    ASSERT_GT(m, 0);
    // Two sizes, so a control that keeps its place when the dialog grows fails on at least one of
    // them.
    for (CSize size : {CSize(550, 400), CSize(800, 600)}) {
        dialog.MoveWindow(0, 0, size.cx, size.cy);
        CRect client;
        dialog.GetClientRect(&client);
        const CRect cancel = place(dialog.GetDlgItem(IDCANCEL));
        const CRect ok = place(dialog.GetDlgItem(IDOK));
        const CRect add = place(dialog.GetDlgItem(IDC_ADD_SLIDESHOWS));
        const CRect line = place(dialog.GetDlgItem(IDC_BURN_SWATCH_LINE));
        const CRect swatch = place(dialog.GetSwatch());
        SCOPED_TRACE(size.cx);
        // The layout is built from the lower right corner: Cancel stands at the corner, OK to its
        // left, the line above OK, and the swatch takes the rest. With a margin of 10 and a client
        // area of 500 by 300, Cancel ends at 490, 290.
        EXPECT_EQ(cancel.BottomRight(), CPoint(client.right - m, client.bottom - m));
        EXPECT_EQ(ok.BottomRight(), CPoint(cancel.left - m, cancel.bottom));
        EXPECT_EQ(line.left, m);
        EXPECT_EQ(line.right, client.right - m);
        EXPECT_EQ(line.top, ok.top - m - line.Height());
        EXPECT_EQ(add.TopLeft(), CPoint(m, ok.top));
        EXPECT_EQ(swatch, CRect(m, m, client.right - m, line.top - m));
    }
    dialog.DestroyWindow();
}

TEST_F(DesignerTest, ADoubleClickedChapterPreviewsOnlyItsRangeOpeningPausedAtItsStart)
{
    auto disc = MakeDisc({m_shows[0], m_shows[1], m_shows[2]});
    BurnInfo info;
    OrvelAV::CTPos start, end;
    LONGLONG openedAt = -1, stoppedAt = -1;
    int stateAtOpen = -1;
    bool posters = false;
    Run(*disc, info,
        {[&](BurnSlideShowMainFrame& frame) {
             // The poster server has drawn every chapter's poster by now or soon.
             BurnChapterList& list = frame.GetChapterList();
             ASSERT_NE(disc->GetPosterServer(), nullptr);
             // Posters are drawn in the background. The wait lets the server finish, for up to 10
             // seconds, and only then does the list collect them, so the count is not left to
             // chance.
             disc->GetPosterServer()->WaitIdle(10000);
             list.TakePosters();
             posters = list.GetPosterCount() == 3;
             ASSERT_TRUE(disc->GetChapterRange(1, start, end));
             const CPoint centre = list.GetPosterRect(1).CenterPoint();
             // Does not return until the preview is closed, which the next step does from inside
             // the preview's loop.
             list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
         },
         [&](BurnSlideShowMainFrame&) {
             // Runs inside the preview's own modal loop.
             auto* dialog = dynamic_cast<BurnSlideShowChapterDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
             // An assertion that fails leaves only this step. The variables then keep their
             // starting values of -1, which no check below accepts.
             ASSERT_NE(dialog, nullptr) << "the chapter preview is open";
             OrvelAV::CRenderEngine* engine = dialog->GetEngine();
             stateAtOpen = engine->GetState();
             openedAt = engine->GetTimelineTime().GetMilliseconds();
             dialog->Press(ButtonFrameDlg::Play);
             // Waits for at most 1000 x 10 ms = 10 s, well over the chapter's 3 s. No messages run
             // meanwhile, so the engine has to stop at the chapter's end by itself.
             for (int i = 0; i < 1000 && engine->GetState() == OrvelAV::CPlayable::Playing; ++i)
                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
             stoppedAt = engine->GetTimelineTime().GetMilliseconds();
             dialog->Press(ButtonFrameDlg::Close);
         },
         [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});
    EXPECT_TRUE(posters);
    EXPECT_EQ(start.GetMilliseconds(), 4000);
    // Autumn starts where Summer's 4 s end and lasts 3 s.
    EXPECT_EQ(end.GetMilliseconds(), 7000);
    EXPECT_EQ(stateAtOpen, OrvelAV::CPlayable::Paused);
    EXPECT_EQ(openedAt, 4000);
    EXPECT_EQ(stoppedAt, 7000) << "playing stops at the chapter's end";
}

TEST_F(DesignerTest, ASavedProjectReopensWithItsChaptersTitlesAndFormat)
{
    auto disc = MakeDisc({m_shows[0], m_shows[1]});
    BurnInfo info;
    info.SetAvailableFunctionality(7);
    const int result = Run(*disc, info,
                           {[](BurnSlideShowMainFrame& frame) {
                                frame.GetFormatCombo().SetCurSel(DocSize::PalDvd - DocSize::kFirst);
                                // Setting the selection from code sends no change notice, so it is
                                // sent by hand; the list index is the format less the first
                                // format's value.
                                frame.SendMessage(WM_COMMAND, MAKEWPARAM(BurnUIMainFrame::kFormatComboId, CBN_SELCHANGE),
                                                  reinterpret_cast<LPARAM>(frame.GetFormatCombo().m_hWnd));
                                Type(frame, 1, u"Fall \"colours\"");
                            },
                            [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});
    // Compared as a whole, so a flag missing or one too many fails.
    EXPECT_EQ(result, BurnUI::ResultSaved | BurnUI::ResultBurnInfoChanged | BurnUI::ResultContentChanged |
                          BurnUI::ResultChaptersChanged);
    const BurnInfo saved = disc->GetBurnInfo();
    ChapterPointList kept;
    ASSERT_TRUE(BurnProjectXml::ReadContent(saved.GetContentXml(), kept));
    EXPECT_EQ(Titles(kept), (std::vector<CString>{u"Summer", u"Fall \"colours\""}));

    // Reopened from the two texts (the slideshows keep their own titles): same format, chapters
    // and titles; closed unchanged, nothing is reported changed but the save.
    BurnInfo reopen;
    // Only the two texts pass from the first disc to the second. The second slideshow is still
    // titled Autumn itself, so the typed title can have come from nowhere else.
    reopen.SetContentXml(saved.GetContentXml());
    reopen.SetBurnInfoXml(saved.GetBurnInfoXml());
    auto again = MakeDisc({m_shows[0], m_shows[1]}, FALSE);
    int format = 0;
    std::vector<CString> titles;
    const int second = Run(*again, reopen, {[&](BurnSlideShowMainFrame& frame) {
                                                format = frame.GetFormatCombo().GetCurSel() + DocSize::kFirst;
                                                titles = Titles(again->GetBurnInfo().GetChapterPoints());
                                                Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT);
                                            }});
    EXPECT_EQ(format, DocSize::PalDvd);
    EXPECT_EQ(titles, (std::vector<CString>{u"Summer", u"Fall \"colours\""}));
    // Equal to the one flag alone: reading the project back must not count as a change of its
    // content, chapters or settings.
    EXPECT_EQ(second, BurnUI::ResultSaved);
}

TEST_F(DesignerTest, TheChapterPreviewIsHeardOverItsRangeOnlyAndFallsSilentOnPauseAndClose)
{
    const std::string music = (folder / "music.wav").string();
    ASSERT_TRUE(WriteTestClip(music, {.frames = 0, .soundSeconds = 8}));
    // The quiet slideshow fills 0 to 2 s and the one with music 2 to 4 s, so sound that ran past
    // the first chapter's end would be heard as music.
    AlbumItem* quiet = AddShow({m_red}, {.slideDuration = 2, .transitionDuration = 0, .title = u"Quiet"});
    AlbumItem* loud = AddShow({m_blue}, {.slideDuration = 2, .transitionDuration = 0, .background = CString::FromUtf8(music),
                                         .title = u"Music"});
    // The fixture converted only its own three slideshows, so these new ones have to be converted
    // before the disc is made.
    m_converter->ConvertSlides(Items({quiet, loud}), nullptr, nullptr);
    SinkRecorder recorder;
    const CPtrArray all = Items({quiet, loud});
    BurnSlideShowUI disc(all, all, all, TRUE, BurnSlideShowUI::ExportMpg, m_converter);
    BurnInfo info;

    // The chapter's own sound only: the quiet chapter played to its end hears none of the music
    // that starts where it ends.
    std::shared_ptr<Heard> quietHeard, loudHeard;
    size_t heardBeforePause = 0, heardAfterPause = 0;
    bool resumedAfterPause = true;
    const auto previewChapter = [](BurnSlideShowMainFrame& frame, int chapter) {
        const CPoint centre = frame.GetChapterList().GetPosterRect(chapter).CenterPoint();
        frame.GetChapterList().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    };
    const auto openDialog = [] {
        return dynamic_cast<BurnSlideShowChapterDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    };
    std::shared_ptr<Heard> designerHeard;
    size_t designerPlayed = 0;
    Run(disc, info,
        {[&](BurnSlideShowMainFrame& frame) {
             // The designer's own preview is heard while it plays, from the timeline's start.
             ASSERT_FALSE(recorder.Sinks().empty());
             // The newest sink is the designer's own at this point; each chapter preview makes a
             // further one, so it has to be taken now.
             designerHeard = recorder.Sinks().back();
             Press(frame, BurnUIMainFrame::ID_BURN_PLAY);
             PumpInStepFor(std::chrono::milliseconds(500));
             Press(frame, BurnUIMainFrame::ID_BURN_PAUSE);
             // The count is read only after the sink has been suspended, as samples may still come
             // in until then.
             PumpInStep([&] { return !designerHeard->resumed; }, 5);
             // Kept now because the second play adds to the same record.
             designerPlayed = designerHeard->samples.size();
             Press(frame, BurnUIMainFrame::ID_BURN_PLAY);
             // Together with the first half second this comes to about 2.3 s, past the 2 s where
             // the music starts.
             PumpInStepFor(std::chrono::milliseconds(1800));
             Press(frame, BurnUIMainFrame::ID_BURN_PAUSE);
             PumpInStep([&] { return !designerHeard->resumed; }, 5);
         },
         [&](BurnSlideShowMainFrame& frame) { previewChapter(frame, 0); },
         [&](BurnSlideShowMainFrame&) {
             BurnSlideShowChapterDlg* dialog = openDialog();
             ASSERT_NE(dialog, nullptr);
             quietHeard = recorder.Sinks().back();
             OrvelAV::CRenderEngine* engine = dialog->GetEngine();
             dialog->Press(ButtonFrameDlg::Play);
             PumpInStep([&] { return engine->GetState() != OrvelAV::CPlayable::Playing; });
             // Leaves time for sound that came after the chapter's end to be recorded before the
             // sink is gone.
             PumpInStepFor(std::chrono::milliseconds(100));
             dialog->Press(ButtonFrameDlg::Close);
         },
         [&](BurnSlideShowMainFrame& frame) { previewChapter(frame, 1); },
         [&](BurnSlideShowMainFrame&) {
             BurnSlideShowChapterDlg* dialog = openDialog();
             ASSERT_NE(dialog, nullptr);
             loudHeard = recorder.Sinks().back();
             dialog->Press(ButtonFrameDlg::Play);
             PumpInStepFor(std::chrono::milliseconds(700));
             dialog->Press(ButtonFrameDlg::Pause);
             PumpInStep([&] { return !loudHeard->resumed; }, 5);
             heardBeforePause = loudHeard->samples.size();
             // Sound that went on would add some 44,100 samples in this half second.
             PumpInStepFor(std::chrono::milliseconds(500));
             heardAfterPause = loudHeard->samples.size();
             resumedAfterPause = loudHeard->resumed;
             dialog->Press(ButtonFrameDlg::Close);
         },
         [](BurnSlideShowMainFrame& frame) { Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT); }});

    // A step that an assertion ended early leaves its pointer null, and the checks below read
    // through all three.
    ASSERT_TRUE(designerHeard && quietHeard && loudHeard);
    // Half a second of stereo is 0.5 x 44100 x 2 = 44,100 samples, and the check allows 17,640
    // either way, which is 0.2 s.
    EXPECT_NEAR(static_cast<double>(designerPlayed), 0.5 * 44100 * 2, 0.2 * 44100 * 2);
    EXPECT_GT(Loudest(designerHeard->samples), 1000) << "played on into the second slideshow, its music is heard";
    EXPECT_FALSE(designerHeard->resumed);
    EXPECT_EQ(quietHeard->rate, 44100);
    EXPECT_EQ(quietHeard->channels, 2);
    // Two seconds of stereo at 44,100, give or take the frames around the start and the end.
    EXPECT_NEAR(static_cast<double>(quietHeard->samples.size()), 2.0 * 44100 * 2, 0.2 * 44100 * 2);
    EXPECT_EQ(Loudest(quietHeard->samples), 0) << "nothing of the next chapter's music";
    EXPECT_GT(Loudest(loudHeard->samples), 1000) << "the chapter's music is heard";
    // 0.7 s gives 61,740 samples, with 22,050 or a quarter of a second allowed either way.
    EXPECT_NEAR(static_cast<double>(heardBeforePause), 0.7 * 44100 * 2, 0.25 * 44100 * 2);
    EXPECT_EQ(heardAfterPause, heardBeforePause) << "nothing goes out once paused";
    EXPECT_FALSE(resumedAfterPause);
    EXPECT_FALSE(quietHeard->open) << "closing the preview lets its output go";
    EXPECT_FALSE(loudHeard->open);
}

TEST_F(DesignerTest, TheToolBarShownOrHiddenAndTheWindowsPlaceAreThereAgainNextTime)
{
    struct Seen {
        BOOL barShown = FALSE;
        CRect window;
        int chaptersTop = -1;
    };
    const auto look = [](BurnSlideShowMainFrame& frame) {
        Seen seen;
        seen.barShown = frame.IsToolBarShown();
        frame.GetWindowRect(&seen.window);
        CRect chapters;
        frame.GetChapterList().GetWindowRect(&chapters);
        // Turned into the frame's client coordinates, so that the top shows the room the tool bar
        // takes and not where the window stands.
        frame.ScreenToClient(&chapters);
        seen.chaptersTop = chapters.top;
        return seen;
    };
    // Makes a new disc and designer each time, so only what was stored can pass from one run to
    // the next. The look is taken before the change, and so tells how the designer opened and not
    // how it was left.
    const auto run = [&](const std::function<void(BurnSlideShowMainFrame&)>& change) {
        auto disc = MakeDisc({m_shows[0], m_shows[1]});
        Seen seen;
        Run(*disc, BurnInfo(), {[&](BurnSlideShowMainFrame& frame) {
                                    seen = look(frame);
                                    change(frame);
                                    Press(frame, IDS_SAVE_AND_CLOSE_VCD_PROJECT);
                                }});
        return seen;
    };

    CRect moved;
    const Seen first = run([&](BurnSlideShowMainFrame& frame) {
        Press(frame, ID_VIEW_TOOLBAR);
        EXPECT_FALSE(frame.IsToolBarShown());
        frame.SetWindowPos(nullptr, 40, 50, 900, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        // Read back from the window, so the next run is compared with the place it really took.
        frame.GetWindowRect(&moved);
    });
    EXPECT_TRUE(first.barShown) << "the tool bar shows the first time";
    EXPECT_EQ(first.window.Size(), CSize(1100, 720));

    const Seen second = run([](BurnSlideShowMainFrame& frame) { Press(frame, ID_VIEW_TOOLBAR); });
    EXPECT_FALSE(second.barShown) << "hidden as it was left";
    EXPECT_EQ(second.window, moved) << "where and as large as it was closed";
    EXPECT_LT(second.chaptersTop, first.chaptersTop) << "the chapters take the bar's room";

    // Changes nothing itself, so the bar it finds shown is the one the second run brought back.
    const Seen third = run([](BurnSlideShowMainFrame&) {});
    EXPECT_TRUE(third.barShown) << "shown again once the user showed it";
    EXPECT_EQ(third.chaptersTop, first.chaptersTop);
}

} // namespace
