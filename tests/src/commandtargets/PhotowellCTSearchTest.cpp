// The context tools bar in the real main frame over a photowell: the kind of the chosen items
// that the create-and-share pages follow, the bar closing itself when none of them has a button,
// and the search filters' media, text and import-history pages driven through the photowell's
// target, each change one Back step and none an undo step.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/dialogs/SmartOtherTagDlg.h"
#include "src/document/CmdStack.h"
#include "src/frame/ContextControlBar.h"
#include "src/frame/SearchContextDlgs.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "platform/uihost/host/Input.h"

namespace PhotowellCT {
namespace {

// Checks the context bar and its search pages against the smart tags that hold the filter
// settings. A test shows photos, sends a command or a key, and then compares three places: the
// tag's own values, the photowell mode's list of searched tags, and the Back stack, which is
// separate from the album's undo stack. Button states are brought up to date by IdleUpdate, so it
// has to run between a command and a look at a button. The two dialog commands are answered by
// callbacks set on the scripted target.
class SearchTest : public Fixture {
protected:
    // A new album's contents, its smart tags among them.
    void SetUp() override
    {
        Fixture::SetUp();
        // Comes after the base set-up, which provides m_document, and before a test shows its
        // photos.
        m_document->DeleteContents();
    }
    ContextControlBar* Bar() const { return dynamic_cast<ContextControlBar*>(m_frame->GetContextBar()); }
    template <class Page>
    Page* PageOf(UINT templateId) const
    {
        // The cast gives null when the page found is of another class, so callers assert the
        // result before using it.
        return dynamic_cast<Page*>(Bar()->FindPage(ContextBar::SearchPages, templateId));
    }
    // The frame's idle pass over the bar: its current pages' buttons follow their commands.
    void IdleUpdate() { Bar()->OnUpdateCmdUI(m_frame, TRUE); }
    // The media-type tag's file-type numbers in their order.
    static std::vector<int> MediaNumbers()
    {
        CPtrArray types;
        // The order is kept because the test compares whole vectors, not sets.
        FindSmartMediaTypeTag()->GetFileTypes(types);
        std::vector<int> numbers;
        for (INT_PTR i = 0; i < types.GetSize(); ++i)
            numbers.push_back(static_cast<FileType*>(types[i])->GetTypeNumber());
        return numbers;
    }
    BOOL Searched(AlbumItemTag* tag) const
    {
        BOOL exclude = FALSE;
        // The exclude flag is dropped: the result tells only whether the tag is found in the
        // search, not in which sense it is applied.
        return Mode()->FindSearchTag(tag, exclude);
    }
};

// The information area a Back step shows: the type of its area command, -1 without one.
int AreaTypeOf(Cmd* step)
{
    // A null step, such as the top of an empty stack might give, also ends in -1, because
    // dynamic_cast passes null through.
    auto* session = dynamic_cast<CmdSession*>(step);
    if (session == nullptr)
        return -1;
    CPtrArray commands;
    session->GetCommands(commands, TRUE);
    for (INT_PTR i = 0; i < commands.GetSize(); ++i)
        if (const auto* area = dynamic_cast<CmdPhotowellInfoModeAreaType*>(static_cast<Cmd*>(commands[i])))
            return area->GetAreaType();
    return -1;
}

TEST_F(SearchTest, TheItemKindComesFromTheSelectionOrElseFromEveryShownItem)
{
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg"}), nullptr);
    ASSERT_NE(Bar(), nullptr);
    // The first two cases have the same kinds and differ only in the selection: with none chosen
    // all three items count and give 0x4, with the first video chosen only it counts and gives
    // 0x2. The last case expects the same 0x4 as the mixed one.
    const struct {
        const char* what;
        std::vector<DWORD> kinds;
        std::vector<int> selected;
        int kind;
    } cases[] = {
        {"a video and a photo", {AlbumItemKind::Video, AlbumItemKind::Photo, AlbumItemKind::Video}, {}, 0x4},
        {"the selected video alone", {AlbumItemKind::Video, AlbumItemKind::Photo, AlbumItemKind::Video}, {0}, 0x2},
        {"an editor project alone",
         {AlbumItemKind::Project | AlbumItemKind::Collection, AlbumItemKind::Audio, AlbumItemKind::Audio}, {0}, 0x40},
        {"a calendar alone", {AlbumItemKind::Calendar | AlbumItemKind::Design, AlbumItemKind::Photo, 0}, {0}, 0x200},
        {"kinds without a page of their own", {AlbumItemKind::Design, AlbumItemKind::Collection, 0}, {}, 0x4},
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < c.kinds.size(); ++i)
            Item(static_cast<int>(i))->GetStatus()->SetKind(c.kinds[i]);
        // An empty list has to clear the choice of the case before, or the last case would still
        // look at item 0 alone.
        Select(c.selected);
        // The kinds were written straight into the statuses, so the test asks for the recount
        // itself.
        Bar()->UpdateItemKind();
        EXPECT_EQ(Bar()->GetItemKind(), c.kind) << c.what;
    }
}

TEST_F(SearchTest, WithoutACreateAndShareButtonForTheItemsTheBarClosesWithoutAnUndoStep)
{
    ASSERT_NE(Show({"a.jpg"}), nullptr);
    Command(ID_CREATE_AND_SHARE);
    ASSERT_EQ(Bar()->GetCurrentKey(), ContextBar::CreatePages);
    EXPECT_TRUE(Bar()->IsWindowVisible());
    // Counted after the pages are opened, so a step that opening may add is not blamed on the
    // closing.
    const int backSteps = Back().GetCount();
    // Disc slideshows have only the disc buttons, which no export plug-in brings.
    Item(0)->GetStatus()->SetKind(AlbumItemKind::BurnSlideShow);
    // The kind is changed before the broadcast, because the bar judges the items while it handles
    // the hint.
    Broadcast(HintItemAdd);
    EXPECT_EQ(Bar()->GetCurrentKey(), ContextBar::NoPages);
    EXPECT_FALSE(Bar()->IsWindowVisible());
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Back().GetCount(), backSteps);
}

TEST_F(SearchTest, ThePhotosButtonTakesThePhotoTypesOutOfTheMediaTagAndPutsThemBackAsBackSteps)
{
    ASSERT_NE(Show({"a.jpg"}), nullptr);
    Bar()->SetContext(ContextBar::SearchPages);
    auto* media = PageOf<MediaTypeContextDlg>(IDD_MEDIA_TYPE_CONTEXT);
    ASSERT_NE(media, nullptr);
    ThemeBtn* photos = media->GetButton(ID_SEARCH_PHOTOS);
    SmartMediaTypeTag* tag = FindSmartMediaTypeTag();
    ASSERT_NE(tag, nullptr);
    // Listed in the order in which the tag returns them after the button adds them, as the vector
    // comparison requires.
    const std::vector<int> photoTypes = {5, 0, 16, 1, 17, 2, 3, 4, 15};
    std::vector<int> expected;
    // Round 0 finds the button unchecked and adds the nine types, round 1 finds it checked and
    // empties the list, round 2 adds them again; the Back count goes 1, 2, 3.
    for (int step = 0; step < 3; ++step) {
        IdleUpdate();
        const bool wasChecked = (photos->GetState() & ThemeBtn::StateChecked) != 0;
        EXPECT_EQ(wasChecked, step % 2 == 1) << step;
        Command(ID_SEARCH_PHOTOS);
        if (wasChecked)
            expected.clear();
        else
            expected.insert(expected.end(), photoTypes.begin(), photoTypes.end());
        EXPECT_EQ(MediaNumbers(), expected) << step;
        // Holds in round 1 as well: a tag with no types left is still part of the search.
        EXPECT_TRUE(Searched(tag)) << "the tag stays in the search, " << step;
        EXPECT_EQ(Back().GetCount(), step + 1);
        EXPECT_EQ(AreaTypeOf(Back().Top()), 1) << "each step shows the tag-search area";
    }
    EXPECT_EQ(Undo().GetCount(), 0);
    IdleUpdate();
    EXPECT_NE(media->GetButton(SearchBarCommand::MediaTypeTag)->GetState() & ThemeBtn::StateChecked, 0u);
    // This returns to the state after round 1, where the list was empty but the tag was searched;
    // the tick box below relies on that.
    Command(ID_VIEW_BACK);
    EXPECT_TRUE(MediaNumbers().empty()) << "Back takes the last step back";
    // The tick box takes the tag out of the search and back in.
    Command(SearchBarCommand::MediaTypeTag);
    EXPECT_FALSE(Searched(tag));
    Command(ID_VIEW_BACK);
    EXPECT_TRUE(Searched(tag));
}

TEST_F(SearchTest, AStarSetsTheRatingFilterKeepingItsComparisonButUnratedAndTheThirdStarTellsIt)
{
    ASSERT_NE(Show({"a.jpg"}), nullptr);
    Bar()->SetContext(ContextBar::SearchPages);
    auto* ratings = PageOf<RatingsContextDlg>(IDD_RATINGS_CONTEXT);
    ASSERT_NE(ratings, nullptr);
    SmartRatingTag* tag = FindSmartRatingTag();
    // Comparison 3 is the unrated one and cannot go with a star, so it becomes 0, at least; 1 and
    // 2 stay as they are.
    const struct {
        int comparison;
        UINT star;
        int newComparison;
        const char16_t* text;
    } cases[] = {
        {3, ID_RATING_SEARCH_3, 0, u"with at least 3 stars"},
        {1, ID_RATING_SEARCH_2, 1, u"with at most 2 stars"},
        {2, ID_RATING_SEARCH_5, 2, u"with exactly 5 stars"},
    };
    int steps = 0;
    for (const auto& c : cases) {
        // Set directly on the tag, so it adds no Back step and the count below sees only the
        // star's command.
        tag->SetComparison(c.comparison);
        Command(c.star);
        EXPECT_EQ(tag->GetComparison(), c.newComparison) << c.star;
        // Relies on the five star ids being consecutive: ID_RATING_SEARCH_5 lies 4 above the
        // first, which gives rating 5.
        EXPECT_EQ(tag->GetRating(), static_cast<int>(c.star - ID_RATING_SEARCH_1) + 1);
        EXPECT_TRUE(Searched(tag));
        EXPECT_EQ(Back().GetCount(), ++steps);
        IdleUpdate();
        // The third star carries the text whichever star was pressed: after the second it reads
        // "with at most 2 stars".
        EXPECT_EQ(ratings->GetButton(ID_RATING_SEARCH_3)->GetText(), CString(c.text));
        // Stars fill up to the rating: for 2, the first and second are checked and the other three
        // are not.
        for (UINT star = ID_RATING_SEARCH_1; star <= ID_RATING_SEARCH_5; ++star)
            EXPECT_EQ((ratings->GetButton(star)->GetState() & ThemeBtn::StateChecked) != 0, star <= c.star) << star;
    }
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(SearchTest, EnterRunsTheTextSearchEscapeLeavesTheFieldAndTypingAloneChangesNothing)
{
    ASSERT_NE(Show({"a.jpg"}), nullptr);
    Bar()->SetContext(ContextBar::SearchPages);
    auto* page = PageOf<TextSearchContextDlg>(IDD_TEXT_SEARCH_CONTEXT);
    ASSERT_NE(page, nullptr);
    TextSearchEdit* edit = page->GetEdit();
    ASSERT_NE(edit->m_hWnd, nullptr);
    SmartTextTag* tag = FindSmartTextTag();
    edit->SetFocus();
    edit->SetWindowText(u"beach");
    edit->SendMessage(WM_CHAR, u'x');
    EXPECT_TRUE(tag->GetSearchText().IsEmpty()) << "typing alone";
    EXPECT_EQ(Back().GetCount(), 0);
    // Searching for an empty text takes the tag out of the search, yet it is a Back step like the
    // other.
    const struct {
        const char16_t* text;
        bool searched;
    } searches[] = {{u"beach sunset", true}, {u"", false}};
    int steps = 0;
    for (const auto& s : searches) {
        edit->SetWindowText(s.text);
        edit->SendMessage(WM_KEYDOWN, VK_RETURN);
        EXPECT_EQ(tag->GetSearchText(), CString(s.text));
        EXPECT_EQ(Searched(tag) != FALSE, s.searched) << CString(s.text);
        EXPECT_EQ(Back().GetCount(), ++steps);
        EXPECT_EQ(AreaTypeOf(Back().Top()), 1);
        CString shown;
        edit->GetWindowText(shown);
        EXPECT_EQ(shown, CString(s.text)) << "no line break goes in";
        // Enter in a dialog can arrive as IDOK and close it, so the window handle is checked as
        // well as the text.
        EXPECT_TRUE(::IsWindow(page->m_hWnd)) << "and the page stays";
    }
    EXPECT_EQ(Undo().GetCount(), 0);
    // Takes back the empty search, the later of the two, so the first text returns.
    Command(ID_VIEW_BACK);
    EXPECT_EQ(tag->GetSearchText(), CString(u"beach sunset"));
    // The focus is put back into the field, so that the check below shows Escape moving it to the
    // photowell's view.
    edit->SetFocus();
    edit->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), View()->m_hWnd);
}

TEST_F(SearchTest, OneImportOfTwelveItemsFillsTheFiveTilesWithItsFirstFive)
{
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("photo" + std::to_string(i) + ".jpg");
    ASSERT_NE(Show(names), nullptr);
    Kernel::CPtr<ImportSession> session(new ImportSession);
    for (int i = 0; i < 12; ++i)
        session->AddItem(Item(i));
    m_document->AddImportSession(session.GetPtr());
    // Every album has the import-history tag; the page lists the sessions it chooses.
    CArray<GUID> chosen;
    chosen.Add(session->GetID());
    FindSmartImportSessionTag()->SetSessionIds(chosen);
    auto* history = PageOf<HistoryContextDlg>(IDD_HISTORY_CONTEXT);
    ASSERT_NE(history, nullptr);
    // SWP_NOMOVE keeps the position, so the two zeros are ignored and only the size of 178 by 80
    // takes effect, ahead of the refresh.
    history->SetWindowPos(nullptr, 0, 0, 178, 80, SWP_NOZORDER | SWP_NOMOVE);
    history->Refresh();
    CPtrArray sessions;
    HistoryContextDlg::CollectSessions(sessions);
    ASSERT_EQ(sessions.GetSize(), 1);
    for (int i = 0; i < 12; ++i) {
        const GUID& key = session->GetItem(i)->GetPosterFrame()->GetThumbnailKey();
        // photo0 to photo4 must be shown and photo5 to photo11 must not, which checks the choice
        // of items as well as their number.
        EXPECT_EQ(history->IsThumbnailIdShown(key) != FALSE, i < 5) << i;
    }
    m_document->RemoveImportSession(session.GetPtr());
    // The tag still holds the removed session's id here, so the refresh has to cope with an id
    // that no longer has a session.
    history->Refresh();
    EXPECT_FALSE(history->IsThumbnailIdShown(Item(0)->GetPosterFrame()->GetThumbnailKey()));
    EXPECT_FALSE(history->IsRetryTimerRunning()) << "empty tiles wait for nothing";
}

TEST_F(SearchTest, MoreSearchOptionsRunsBothPagesCommandsAndSwitchesEachTagByItsUseInOneStep)
{
    ScriptedCT* target = Show({"a.jpg"});
    ASSERT_NE(target, nullptr);
    SmartFileTag* file = FindSmartFileTag();
    SmartDateTag* date = FindSmartDateTag();
    ASSERT_NE(file, nullptr);
    ASSERT_NE(date, nullptr);
    // A known starting range, so that both Cancel and Back can be checked against the same value.
    file->SetWidthRange(Range(1, 10, 0, 0, 1));
    const int backSteps = Back().GetCount();

    // Returning FALSE plays the part of Cancel, with no commands handed back.
    target->otherSheet = [](Cmd*&, BOOL&, Cmd*&, BOOL&) { return FALSE; };
    Command(ID_FILTER_BY_DATE_PROPERTIES);
    EXPECT_EQ(Back().GetCount(), backSteps) << "Cancel adds no step";
    EXPECT_EQ(file->GetWidthRange(), Range(1, 10, 0, 0, 1));

    // The pages as OK leaves them: a width filter switched on, no date kind checked.
    target->otherSheet = [&](Cmd*& fileCommand, BOOL& fileInUse, Cmd*& dateCommand, BOOL& dateInUse) {
        SmartFileTagDlg filePage(file);
        SmartDateTagDlg datePage(date);
        // With the first minimum switched on and set to 640, building the page yields a command
        // that turns the range's 10 into 640.
        filePage.m_minEnabled[0] = 1;
        filePage.m_min[0] = 640;
        filePage.SmartTagPageBuild();
        datePage.SmartTagPageBuild();
        fileCommand = filePage.GetCommand();
        // The pages are locals and go away when the callback returns, so each command gets a
        // reference of its own for the caller.
        fileCommand->AddRef();
        dateCommand = datePage.GetCommand();
        dateCommand->AddRef();
        // Read after the pages are built; these two flags decide separately whether each tag joins
        // the search, here the file tag but not the date tag.
        fileInUse = filePage.IsInUse();
        dateInUse = datePage.IsInUse();
        return TRUE;
    };
    Command(ID_FILTER_BY_DATE_PROPERTIES);
    ASSERT_EQ(Back().GetCount(), backSteps + 1);
    EXPECT_EQ(Back().Top()->GetUndoText(), u"PhotowellMode Enable Tag");
    EXPECT_EQ(AreaTypeOf(Back().Top()), 1);
    EXPECT_EQ(file->GetWidthRange(), Range(1, 640, 0, 0, 1));
    EXPECT_TRUE(Searched(file));
    EXPECT_FALSE(Searched(date));
    EXPECT_EQ(Undo().GetCount(), 0);
    Command(ID_VIEW_BACK);
    EXPECT_EQ(file->GetWidthRange(), Range(1, 10, 0, 0, 1)) << "one step takes back the settings too";
    EXPECT_FALSE(Searched(file));
}

TEST_F(SearchTest, FilterByHistoryAddsTheSearchStepsToTheDialogsOwnCommand)
{
    ScriptedCT* target = Show({"a.jpg"});
    ASSERT_NE(target, nullptr);
    SmartImportSessionTag* history = FindSmartImportSessionTag();
    ASSERT_NE(history, nullptr);
    const int backSteps = Back().GetCount();
    UINT asked = 0;
    target->filterDialog = [&](UINT id, CmdSession*& command, BOOL& enable) {
        asked = id;
        CArray<GUID> ids;
        GUID id1{};
        // Sets the id apart from an all-zero one; the test adds no session with it and later
        // checks only that one id was kept.
        id1.Data1 = 7;
        ids.Add(id1);
        command = new CmdSession(IDS_SMART_HISTORY_TAG);
        command->AddRef();
        // The session is handed over with the tag's change alone, so the area command found in the
        // Back step below must have been added by the target.
        command->Add(new CmdItemImportSessionTag(IDS_SMART_HISTORY_TAG, TRUE, history, ids), TRUE);
        enable = TRUE;
        return TRUE;
    };
    Command(ID_FILTER_BY_IMPORT_HISTORY);
    EXPECT_EQ(asked, static_cast<UINT>(ID_FILTER_BY_IMPORT_HISTORY));
    ASSERT_EQ(Back().GetCount(), backSteps + 1);
    // The step bears the dialog command's own name, which shows that the search steps joined that
    // session instead of wrapping it in another.
    EXPECT_EQ(Back().Top()->GetUndoText(), u"Smart History Tag");
    EXPECT_EQ(AreaTypeOf(Back().Top()), 1);
    EXPECT_TRUE(Searched(history));
    CArray<GUID> kept;
    history->GetSessionIds(kept);
    EXPECT_EQ(kept.GetSize(), 1);
    EXPECT_EQ(Undo().GetCount(), 0);
}

} // namespace
} // namespace PhotowellCT
