// The calendars' command target: each burst of diary typing is one undo step, the diary and
// event commands with their updates, and the panes kept on the day and months the view shows.
#include "src/commandtargets/AlbumMonthModeCT.h"

#include "src/frame/AlbumItemDiaryDlg.h"
#include "src/frame/dock/LVDockDiaryDlg.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/CmdAlbumDiaryEntry.h"
#include "src/tags/TagHints.h"
#include "src/views/month/MonthMode.h"
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using Lines = std::vector<std::string>;

// Writes no leading zeros: 20 May 2014 becomes 2014-5-20, and the expected texts in the tests have
// to be written the same way.
std::string DayOf(const COleDateTime& date)
{
    return std::to_string(date.GetYear()) + "-" + std::to_string(date.GetMonth()) + "-" + std::to_string(date.GetDay());
}

// The Events pane as the target sees it, recording what it was told.
class FakeEventsPane : public MonthEventsPane {
public:
    void SetDateRange(const COleDateTime& first, const COleDateTime& last) override
    {
        log.push_back("range " + DayOf(first) + " " + DayOf(last));
    }
    void SelectDate(const COleDateTime& date) override { log.push_back("date " + DayOf(date)); }
    void UpdateButtons() override { log.push_back("buttons"); }
    BOOL GetSelectedEntry(MonthEventsEntry& entry) override
    {
        // An entry without an event stands for a list with nothing selected; the caller's entry is
        // then left as it was.
        if (selected.event == nullptr)
            return FALSE;
        entry = selected;
        return TRUE;
    }
    void FocusList() override { log.push_back("focus"); }
    void SetHold(BOOL hold) override { log.push_back(hold ? "hold" : "release"); }

    MonthEventsEntry selected;
    Lines log;
};

// What the target under test finds around it, and what it did there. The pane pointers own
// nothing: the fixture holds both panes, and null stands for a pane that is not there.
struct Panes {
    AlbumItemDiaryDlg* diary = nullptr;
    FakeEventsPane* events = nullptr;
    Lines expanded;
    // What the event dialog gives back; cancelled when unset.
    std::function<int(AlbumEventValues&)> eventDialog;
    int holidayDialogs = 0;
};

// One static object, because the maker is a plain function and cannot carry anything of the
// fixture. SetUp and TearDown both reset it, so that nothing passes from one test to the next.
Panes& ThePanes()
{
    static Panes panes;
    return panes;
}

// The overrides read ThePanes() on each call and keep no copy. A test can therefore put in a pane,
// take it away or change the dialog's answer after the target has been made.
class PanedTarget : public AlbumMonthModeCT {
public:
    using AlbumMonthModeCT::AlbumMonthModeCT;

protected:
    AlbumItemDiaryDlg* GetDiaryDlg() override { return ThePanes().diary; }
    MonthEventsPane* GetEventsPane() override { return ThePanes().events; }
    void ExpandPane(UINT id) override { ThePanes().expanded.push_back(std::to_string(id)); }
    int RunEventDialog(AlbumEventValues& values) override
    {
        return ThePanes().eventDialog ? ThePanes().eventDialog(values) : IDCANCEL;
    }
    void RunHolidayDialog() override { ++ThePanes().holidayDialogs; }
};

OUICmdTarget* MakePanedTarget(AlbumViewMode* mode)
{
    auto* month = dynamic_cast<MonthMode*>(mode);
    // The cast gives null for a mode of another kind, and no target is made for it.
    return month != nullptr ? new PanedTarget(month) : nullptr;
}

class MonthTargetTest : public PhotowellCT::Fixture {
protected:
    void SetUp() override
    {
        PhotowellCT::Fixture::SetUp();
        ThePanes() = Panes{};
        // The maker has to be set before the view enters Month, since a target made earlier would
        // not be a PanedTarget.
        MonthMode::SetCommandTargetMaker(&MakePanedTarget);
        if (m_document->GetDiary() == nullptr)
            m_document->OnNewDocument();
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        // Set once the Album view is there: leaving it would store its own day.
        m_document->GetUser()->SetMonthModeDate(COleDateTime(2014, 5, 20, 0, 0, 0));
        View()->SetMode(ViewModeId::Month);
        TestSupport::PumpMessages();
        ASSERT_NE(MonthTarget(), nullptr);
        m_diary = std::make_unique<AlbumItemDiaryDlg>();
        ASSERT_TRUE(m_diary->Create(AlbumItemDiaryDlg::TemplateId, m_frame));
        m_diary->MoveWindow(0, 0, 200, 120);
        // The panes are handed over after the switch to Month, so the log of the Events pane
        // starts without anything from that switch.
        ThePanes().diary = m_diary.get();
        ThePanes().events = &m_events;
    }
    void TearDown() override
    {
        // The pointers are cleared before the dialog they name is destroyed. The view leaves Month
        // after that, and the target then finds no panes.
        ThePanes() = Panes{};
        m_diary.reset();
        if (View() != nullptr)
            View()->SetMode(ViewModeId::PhotowellInfo);
        // The maker is set on the class and not on an object, so it would otherwise stay in force
        // after this test.
        MonthMode::SetCommandTargetMaker(nullptr);
        PhotowellCT::Fixture::TearDown();
    }
    AlbumMonthModeCT* MonthTarget() const
    {
        // Gives null when the view shows another mode or when the mode has no such target, and
        // otherwise the first match. The target belongs to the mode, so the pointer must be
        // fetched again after a change of mode.
        auto* mode = dynamic_cast<MonthMode*>(View()->GetMode());
        if (mode == nullptr)
            return nullptr;
        for (INT_PTR i = 0; i < mode->GetCommandTargets().GetSize(); ++i)
            if (auto* target = dynamic_cast<AlbumMonthModeCT*>(mode->GetCommandTargets()[i]))
                return target;
        return nullptr;
    }
    RichEditCtrl& Edit() { return *m_diary->GetEditCtrl(); }
    // Keys as the user types them, then the pause that settles the burst.
    void TypeBurst(const char* text)
    {
        Edit().SetFocus();
        for (; *text != 0; ++text)
            Edit().SendMessage(WM_CHAR, static_cast<WPARAM>(*text), 0);
        // Sends the timer's message by hand, so the burst settles at once and the test does not
        // wait for the real pause.
        m_diary->SendMessage(WM_TIMER, RichEditCtrlDlg::SettleTimerId, 0);
    }
    CString DiaryText(const COleDateTime& date)
    {
        AlbumDiaryEntry* entry = m_document->GetDiary()->FindEntry(date);
        return entry != nullptr ? entry->GetText() : CString(u"<none>");
    }
    void AddEntry(const COleDateTime& date, const CString& text)
    {
        // Goes straight into the diary and not through a command, so the undo count stays the
        // same. The pane is not told either; a test that wants to see the text has to refresh it.
        auto* entry = new AlbumDiaryEntry;
        entry->Set(m_document->GetDiary(), date, text);
        CPtrArray one;
        one.Add(entry);
        m_document->GetDiary()->AddEntries(one);
    }
    void SetDate(const COleDateTime& date) { m_document->GetUser()->SetMonthModeDate(date); }
    void BroadcastDiary(int id, int step)
    {
        AlbumDiaryEntryHint hint(id, step, 16, 12);
        m_document->BroadcastHint(HintBroadcastCode, &hint);
    }
    Kernel::CPtr<AlbumEvent> MakeEvent(const CString& name, BOOL user)
    {
        Kernel::CPtr<AlbumEvent> event(new AlbumEvent);
        // The event is only built here and not put into the album. The user flag set next decides
        // whether the tests expect the edit command to be offered.
        event->Init(nullptr, name, COleDateTime(2014, 5, 21, 0, 0, 0), 0, FALSE, TRUE, 0, FALSE, 1);
        event->SetUser(user);
        return event;
    }

    // The same day that SetUp writes into the user's settings. The two must change together, as
    // the tests look for the typed text under this date.
    const COleDateTime m_day{2014, 5, 20, 0, 0, 0};
    std::unique_ptr<AlbumItemDiaryDlg> m_diary;
    FakeEventsPane m_events;
};

TEST_F(MonthTargetTest, EachBurstOfTypingIsOneUndoStep)
{
    const int before = Undo().GetCount();
    TypeBurst("abc");
    EXPECT_EQ(DiaryText(m_day), CString(u"abc"));
    EXPECT_EQ(Undo().GetCount(), before + 1) << "typing began and settled make one step";
    TypeBurst("de");
    EXPECT_EQ(DiaryText(m_day), CString(u"abcde"));
    EXPECT_EQ(Undo().GetCount(), before + 2) << "a pause starts the next step";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(DiaryText(m_day), CString(u"abc"));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(DiaryText(m_day), CString(u"<none>"));
    Command(ID_EDIT_REDO);
    EXPECT_EQ(DiaryText(m_day), CString(u"abc"));
    EXPECT_EQ(Edit().GetTextLength(), 3) << "the undo and redo show the day's text again";
}

TEST_F(MonthTargetTest, TypingStoresTheTextOfTheCurrentDayAsWritten)
{
    AddEntry(m_day, u"Zo\u00EB \u6771\u4EAC \U0001F600");
    const int before = Undo().GetCount();
    // The entry was added behind the pane's back, so the target is asked to load the day. That
    // load must not count as typing.
    MonthTarget()->RefreshDiaryDate();
    // The program's load is not typing; the user's next key is.
    EXPECT_EQ(Undo().GetCount(), before);
    // The caret goes to the end by the control's own length. The last character takes two UTF-16
    // units, so a length counted by eye could be wrong.
    Edit().SetSel(Edit().GetTextLength(), Edit().GetTextLength());
    TypeBurst("!");
    EXPECT_EQ(DiaryText(m_day), CString(u"Zo\u00EB \u6771\u4EAC \U0001F600!"));
}

// Moving to another day within the second after typing keeps the whole burst for its own day.
TEST_F(MonthTargetTest, ABurstTypedBeforeTheDayChangesStaysWithItsDay)
{
    const COleDateTime next(2014, 5, 21, 0, 0, 0);
    AddEntry(next, u"tomorrow");
    Edit().SetFocus();
    for (const char* c = "today"; *c != 0; ++c)
        Edit().SendMessage(WM_CHAR, static_cast<WPARAM>(*c), 0);
    // Read after the keys but before the burst has settled. The step of the burst is already on
    // the stack, so settling must not raise the count.
    const int before = Undo().GetCount();
    SetDate(next);
    Hint moved(HintMonthSelectionSet, HintStepNone, HintReceiverAll);
    // No timer message is sent in this test, so the hint itself has to settle the burst. The
    // settings already name 21 May at this point, yet the text must go to 20 May, where it was
    // typed.
    MonthTarget()->OnHint(&moved);
    EXPECT_EQ(DiaryText(m_day), CString(u"today"));
    EXPECT_EQ(DiaryText(next), CString(u"tomorrow"));
    EXPECT_EQ(Undo().GetCount(), before) << "the settle joined the burst's step";
    CString shown;
    Edit().GetText(shown);
    EXPECT_EQ(shown, CString(u"tomorrow"));
    // Leaving the text now sends nothing more: the burst is settled.
    m_frame->SetFocus();
    EXPECT_EQ(DiaryText(m_day), CString(u"today"));
    EXPECT_EQ(DiaryText(next), CString(u"tomorrow"));
}

TEST_F(MonthTargetTest, DeleteDiaryEntryNeedsTextOnTheDay)
{
    // The day has no entry at all here. Further down it has one with empty text, and both must
    // turn the command off.
    EXPECT_FALSE(StateOf(ID_DIARY_DELETE_ENTRY).enabled);
    TypeBurst("note");
    EXPECT_TRUE(StateOf(ID_DIARY_DELETE_ENTRY).enabled);
    const int before = Undo().GetCount();
    Command(ID_DIARY_DELETE_ENTRY);
    EXPECT_EQ(DiaryText(m_day), CString(u"<none>"));
    EXPECT_EQ(Undo().GetCount(), before + 1);
    EXPECT_EQ(Edit().GetTextLength(), 0) << "the delete's hint empties the pane";
    // A day whose entry exists with empty text offers no delete.
    AddEntry(m_day, CString());
    EXPECT_FALSE(StateOf(ID_DIARY_DELETE_ENTRY).enabled);
    // The command is sent although it is disabled, and the count must stay at before + 1.
    Command(ID_DIARY_DELETE_ENTRY);
    EXPECT_EQ(Undo().GetCount(), before + 1);
}

TEST_F(MonthTargetTest, HintsMoveThePanesToTheViewsDayAndMonths)
{
    CurrentUser* user = m_document->GetUser();
    // The range covers six whole weeks around May 2014, from Monday 28 April to Sunday 8 June, so
    // it reaches past the month on both sides.
    user->SetMonthModeDateRangeFrom(COleDateTime(2014, 4, 28, 0, 0, 0));
    user->SetMonthModeDateRangeTo(COleDateTime(2014, 6, 8, 0, 0, 0));
    struct Case {
        int hint;
        int step;
        Lines events;
        bool diaryReloads;
    };
    // Each row lists the exact calls the Events pane must get, in order, with the range before the
    // date. After a Do step of a diary entry the pane already shows what was typed and is not
    // reloaded; Undo and Redo change the text from outside, so they do reload it.
    const std::vector<Case> cases = {
        {HintDocumentCleared, HintStepNone, {"range 2014-4-28 2014-6-8"}, true},
        {HintAlbumDiaryEntryDelete, HintStepUndo, {"range 2014-4-28 2014-6-8"}, true},
        {HintAppMode, HintStepNone, {"range 2014-4-28 2014-6-8", "date 2014-5-20"}, false},
        {HintDocumentOpened, HintStepNone, {"range 2014-4-28 2014-6-8", "date 2014-5-20"}, false},
        {HintMonthDate, HintStepNone, {"range 2014-4-28 2014-6-8", "date 2014-5-20"}, false},
        {HintMonthSelectionSet, HintStepNone, {"date 2014-5-20"}, true},
        {HintAlbumEventAdd, HintStepDo, {"range 2014-4-28 2014-6-8"}, false},
        {HintAlbumEventDelete, HintStepUndo, {"range 2014-4-28 2014-6-8"}, false},
        {HintAlbumEventModify, HintStepRedo, {"range 2014-4-28 2014-6-8"}, false},
        {HintAlbumDiaryEntry, HintStepDo, {}, false},
        {HintAlbumDiaryEntry, HintStepUndo, {}, true},
        {HintAlbumDiaryEntry, HintStepRedo, {}, true},
    };
    // The two days have different texts, so the text in the pane tells what happened: kept means
    // that the view's day was loaded, stale that the pane was left alone.
    AddEntry(m_day, u"kept");
    const COleDateTime otherDay(2014, 5, 21, 0, 0, 0);
    AddEntry(otherDay, u"stale");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        SCOPED_TRACE(c.step);
        m_events.log.clear();
        // Puts the pane on the wrong day again before each case, so that a reload in one case
        // cannot hide a missing one in the next.
        m_diary->ShowEntry(otherDay);
        Hint* hint = nullptr;
        AlbumDiaryEntryHint diaryHint(c.hint, c.step, 16, 12);
        Hint plain(c.hint, c.step, HintReceiverAll);
        // Both hints are built in every round and the id picks the one to send: the two diary ids
        // go out as the diary's own hint type, the others as a plain hint.
        hint = c.hint == HintAlbumDiaryEntry || c.hint == HintAlbumDiaryEntryDelete ? &diaryHint : &plain;
        MonthTarget()->OnHint(hint);
        EXPECT_EQ(m_events.log, c.events);
        CString shown;
        Edit().GetText(shown);
        EXPECT_EQ(shown, c.diaryReloads ? CString(u"kept") : CString(u"stale"));
    }
}

TEST_F(MonthTargetTest, ShowingAnotherDayTypesNothing)
{
    TypeBurst("one");
    const int before = Undo().GetCount();
    // Goes to a day without an entry and back again, two loads in all. If a load were taken for
    // typing, the count would rise or the settle timer would run.
    SetDate(COleDateTime(2014, 5, 21, 0, 0, 0));
    MonthTarget()->RefreshDiaryDate();
    SetDate(m_day);
    MonthTarget()->RefreshDiaryDate();
    EXPECT_EQ(Undo().GetCount(), before);
    EXPECT_FALSE(m_diary->IsSettleTimerRunning());
}

TEST_F(MonthTargetTest, EventCommandsGoThroughTheDialogAndTheUndoStack)
{
    const int before = Undo().GetCount();
    // No dialog answer is set yet, so the dialog counts as cancelled. A pane is opened all the
    // same, but nothing reaches the undo stack.
    Command(ID_EVENT_NEW);
    EXPECT_EQ(Undo().GetCount(), before) << "a cancelled dialog builds nothing";
    EXPECT_EQ(ThePanes().expanded, Lines{"361"});
    AlbumEventValues offered;
    ThePanes().eventDialog = [&](AlbumEventValues& values) {
        // Copies what the target filled in before the name is changed, so that the defaults can be
        // checked after the command: the standard name and the day of the view.
        offered = values;
        values.name = u"Picnic";
        return IDOK;
    };
    Command(ID_EVENT_NEW);
    EXPECT_EQ(offered.name, LoadResString(IDS_EVENT_NAME));
    EXPECT_EQ(DayOf(offered.date), "2014-5-20");
    EXPECT_EQ(Undo().GetCount(), before + 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_ADD_ALBUM_EVENT));

    // The event just added is not selected in the fake pane, so there is nothing to edit or delete
    // yet.
    EXPECT_FALSE(StateOf(ID_EVENT_EDIT).enabled);
    EXPECT_FALSE(StateOf(ID_EVENT_DELETE).enabled);
    Kernel::CPtr<AlbumEvent> holiday = MakeEvent(u"Holiday", FALSE);
    m_events.selected = {holiday.GetPtr(), holiday->GetDate()};
    EXPECT_FALSE(StateOf(ID_EVENT_EDIT).enabled) << "a built-in holiday is not edited";
    EXPECT_TRUE(StateOf(ID_EVENT_DELETE).enabled);
    Kernel::CPtr<AlbumEvent> mine = MakeEvent(u"Mine", TRUE);
    m_events.selected = {mine.GetPtr(), mine->GetDate()};
    EXPECT_TRUE(StateOf(ID_EVENT_EDIT).enabled);
    // Answers OK with the values untouched, so the target has to compare them and leave the count
    // at before + 1. The next answer changes the duration and must give one step more.
    ThePanes().eventDialog = [](AlbumEventValues&) { return IDOK; };
    Command(ID_EVENT_EDIT);
    EXPECT_EQ(Undo().GetCount(), before + 1) << "an unchanged OK builds nothing";
    ThePanes().eventDialog = [](AlbumEventValues& values) {
        values.duration = 3;
        return IDOK;
    };
    Command(ID_EVENT_EDIT);
    EXPECT_EQ(Undo().GetCount(), before + 2);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_MODIFY_EVENT));
    // The pane's button reaches the target as a WM_COMMAND through the frame, under an id of its
    // own. It must end in the same kind of undo step as a delete command: one for the new event,
    // one for the edit and this one make before + 3.
    m_frame->SendMessage(WM_COMMAND, AlbumMonthModeCT::DeleteEventButton);
    EXPECT_EQ(Undo().GetCount(), before + 3);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_DELETE_ALBUM_EVENT));
    m_events.log.clear();
    m_frame->SendMessage(WM_COMMAND, AlbumMonthModeCT::EditHolidaysButton);
    EXPECT_EQ(ThePanes().holidayDialogs, 1);
    EXPECT_EQ(m_events.log, Lines{"focus"});
}

TEST_F(MonthTargetTest, SelectingAnEventMovesTheViewToItsDayWithoutAnUndoStep)
{
    auto* mode = dynamic_cast<MonthMode*>(View()->GetMode());
    Kernel::CPtr<AlbumEvent> event = MakeEvent(u"Fair", TRUE);
    // The entry is dated 23 May while the event itself is dated 21 May. The checks below want the
    // 23rd, so the view must follow the entry that was picked in the list and not the event's own
    // date.
    m_events.selected = {event.GetPtr(), COleDateTime(2014, 5, 23, 0, 0, 0)};
    const int before = Undo().GetCount();
    // Sends the list's notification straight to the target, as a list box does when its selection
    // changes.
    MonthTarget()->OnCmdMsg(AlbumMonthModeCT::EventsListControl, LBN_SELCHANGE, nullptr, nullptr);
    ASSERT_NE(mode->GetSelectionFocusDay(), nullptr);
    EXPECT_EQ(DayOf(mode->GetSelectionFocusDay()->GetDate()), "2014-5-23");
    EXPECT_EQ(DayOf(m_document->GetUser()->GetMonthModeDate()), "2014-5-23");
    EXPECT_EQ(Undo().GetCount(), before);
    // Only the two ends are compared. The pane must be held before the view moves and released
    // after it, whatever calls come in between.
    ASSERT_GE(m_events.log.size(), 2u);
    EXPECT_EQ(m_events.log.front(), "hold");
    EXPECT_EQ(m_events.log.back(), "release");
    m_events.log.clear();
    MonthTarget()->OnCmdMsg(AlbumMonthModeCT::EventsListControl, LBN_SELCHANGE, nullptr, nullptr);
    EXPECT_EQ(m_events.log, Lines{"buttons"}) << "the day that has the focus is not selected again";
    m_events.selected = {event.GetPtr(), COleDateTime(2016, 1, 1, 0, 0, 0)};
    m_events.log.clear();
    MonthTarget()->OnCmdMsg(AlbumMonthModeCT::EventsListControl, LBN_SELCHANGE, nullptr, nullptr);
    EXPECT_EQ(m_events.log, Lines{"buttons"}) << "a day outside the shown months changes nothing";
}

TEST_F(MonthTargetTest, CutCopyAndPasteActOnTheDiaryText)
{
    Edit().SetText(u"hello");
    Edit().SetSel(0, 0);
    EXPECT_FALSE(StateOf(ID_RICH_EDIT_CUT).enabled);
    EXPECT_FALSE(StateOf(ID_RICH_EDIT_COPY).enabled);
    Edit().SetSel(0, 4);
    EXPECT_TRUE(StateOf(ID_RICH_EDIT_COPY).enabled);
    // Cuts the first four characters of hello, leaving o. Pasting with the caret at 1, right
    // behind that letter, then gives ohell.
    Command(ID_RICH_EDIT_CUT);
    CString text;
    Edit().GetText(text);
    EXPECT_EQ(text, CString(u"o"));
    EXPECT_TRUE(StateOf(ID_RICH_EDIT_PASTE).enabled);
    Edit().SetSel(1, 1);
    Command(ID_RICH_EDIT_PASTE);
    Edit().GetText(text);
    EXPECT_EQ(text, CString(u"ohell"));
    // The paste command goes by what the clipboard holds, so emptying it has to turn the command
    // off.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(StateOf(ID_RICH_EDIT_PASTE).enabled);
    // From here on the target finds no Diary pane. The copy command must be off, and the paste
    // sent at the end must return without reaching for an edit control.
    ThePanes().diary = nullptr;
    EXPECT_FALSE(StateOf(ID_RICH_EDIT_COPY).enabled) << "without the pane";
    Command(ID_RICH_EDIT_PASTE);
}

// The program's own target finds the Diary pane in the docking column and stores its typing.
TEST_F(MonthTargetTest, TheColumnsDiaryPaneTakesTheTyping)
{
    // Replaces the maker from SetUp. The target in use was made by the old one, so the view has to
    // leave Month and enter it again before the new maker counts.
    MonthMode::SetCommandTargetMaker(&AlbumMonthModeCT::Make);
    LVDockFarm* farm = m_frame->GetDockFarm();
    // The test changes the mode itself, so it also has to tell the docking column before and after
    // each change.
    farm->BeforeModeChange();
    View()->SetMode(ViewModeId::PhotowellInfo);
    farm->OnModeChanged();
    // The day is set again just before Month is entered, as in SetUp, so that the typing below
    // lands on the date DiaryText looks for.
    SetDate(m_day);
    farm->BeforeModeChange();
    View()->SetMode(ViewModeId::Month);
    farm->OnModeChanged();
    TestSupport::PumpMessages();
    // This is the pane of the docking column, not the fixture's m_diary, which takes no part in
    // this test.
    auto* pane = farm->GetPaneDialogAs<LVDockDiaryDlg>(DockPaneId::Diary);
    ASSERT_NE(pane, nullptr);
    AlbumItemDiaryDlg* diary = pane->GetDiaryDlg();
    ASSERT_NE(diary->GetEditCtrl(), nullptr);
    ASSERT_NE(diary->GetEditCtrl()->GetSafeHwnd(), nullptr);
    const int before = Undo().GetCount();
    diary->GetEditCtrl()->SetFocus();
    for (const char* c = "pane"; *c != 0; ++c)
        diary->GetEditCtrl()->SendMessage(WM_CHAR, static_cast<WPARAM>(*c), 0);
    diary->SendMessage(WM_TIMER, RichEditCtrlDlg::SettleTimerId, 0);
    EXPECT_EQ(DiaryText(m_day), CString(u"pane"));
    EXPECT_EQ(Undo().GetCount(), before + 1);
    // The day had no entry before the burst, so undoing the one step must leave the docked pane
    // empty.
    Command(ID_EDIT_UNDO);
    CString shown;
    diary->GetEditCtrl()->GetText(shown);
    EXPECT_EQ(shown, CString()) << "the undo's hint shows the day as it was";
}

} // namespace
