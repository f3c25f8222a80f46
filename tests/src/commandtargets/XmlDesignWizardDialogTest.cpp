// The design wizard's window with its command target: the children laid out at a 1024 x 768
// client with and without the page list, the bar's buttons; the closing rules (the question and
// its answers, Save and Close, an edited design left unchanged), the placement kept across
// openings, a cancelled preparation or theme choice closing before the window shows, and a
// library that cannot be used said to the user; the target's page commands, theme question and
// editing keys.
#include "outside/common/AppRegistry.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/XmlDesignWizardCT.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardSwatch.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/document/HintReceiver.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/ScriptedModal.h"

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Runs real wizards modally and works them from scripted steps, with the wizard's own questions
// replaced by stored answers. A test makes a ScriptedWizard, sets its answers and steps, and calls
// DoModal, which runs the steps while the dialog is up; the result and the recorded questions,
// failures and flags are read afterwards. The fixture installs the command target maker and the
// registry and supplies three photos. Hooks such as the theme question and the picker runner are
// static, so they are cleared again after use. The last two tests call static functions and open
// no window.
const bool g_qt = TestSupport::UseQtHost();

// Takes the user's place: the overrides answer or record where the wizard would otherwise put up a
// dialog and block the test. The answers must be set before DoModal, as some are used before the
// first step runs.
class ScriptedWizard : public TestSupport::ScriptedModal<XmlDesignWizard, ScriptedWizard> {
public:
    using ScriptedModal::ScriptedModal;

    std::vector<CString> questions;
    int answer = IDNO;
    std::optional<INT_PTR> themeAnswer; // IDOK with no theme when empty
    CString theme;
    INT_PTR monthsAnswer = IDOK;
    std::vector<CString> failures;
    bool initialised = false;
    bool shownAtClose = false;
    int idleKicks = 0;

protected:
    int AskSaveDesign() override
    {
        // Save and Close has already decided to save, so it gets IDYES and leaves no entry. The
        // questions list therefore holds only what a user would really have been asked.
        if (GetSaveWithoutAsking())
            return IDYES;
        // The text is picked by the design's kind and by whether a stored item is being edited, so
        // the recorded string also proves which question was chosen.
        questions.push_back(LoadResString(SaveQuestionId(GetDesignKind(), GetEditedItem() != nullptr)));
        return answer;
    }
    INT_PTR ChooseTheme(CString& name) override
    {
        name = theme;
        return themeAnswer.value_or(IDOK);
    }
    INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end) override
    {
        // January to December 2010 gives a calendar of twelve pages, a number that
        // AChosenThemeFlowsOverTheNewDesign relies on.
        start = COleDateTime(2010, 1, 1, 0, 0, 0);
        end = COleDateTime(2010, 12, 1, 0, 0, 0);
        return monthsAnswer;
    }
    void ReportLibraryFailure(const CString& directory) override { failures.push_back(directory); }
    BOOL OnInitDialog() override
    {
        // Set before the base class runs, so it is true even if the dialog closes during its own
        // initialisation, and false if it never got that far.
        initialised = true;
        return ScriptedModal::OnInitDialog();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Visibility is noted before the base class handles the close, because the window may be
        // hidden or gone afterwards. Both notes only watch: the message still goes on.
        if (message == WM_CLOSE)
            shownAtClose = IsWindowVisible() != FALSE;
        if (message == WM_KICKIDLE)
            ++idleKicks;
        return ScriptedModal::WindowProc(message, wParam, lParam);
    }

};

CRect ChildRect(CWnd& parent, UINT id)
{
    // The rectangle is in the parent's client coordinates, as ComputeChildPlaces gives them. A
    // missing child gives an empty rectangle, so a comparison fails instead of crashing.
    CRect rect;
    CWnd* child = parent.GetDlgItem(static_cast<int>(id));
    if (child == nullptr)
        return rect;
    child->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

bool IsMaximised(CWnd& window)
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length filled in beforehand. A failed call reads as not
    // maximised.
    placement.length = sizeof placement;
    return ::GetWindowPlacement(window.GetSafeHwnd(), &placement) && placement.showCmd == SW_SHOWMAXIMIZED;
}

// The window sized so that its client is that size.
void SizeClient(CWnd& window, CSize client)
{
    // The frame's share is the outer size less the client size. With a frame of 16 by 39, for
    // example, a client of 1024 by 768 needs a window of 1040 by 807.
    CRect outer, inner;
    window.GetWindowRect(&outer);
    window.GetClientRect(&inner);
    window.SetWindowPos(nullptr, 0, 0, client.cx + outer.Width() - inner.Width(),
                        client.cy + outer.Height() - inner.Height(), SWP_NOZORDER | SWP_NOMOVE);
}

class XmlDesignWizardDialogTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        UseShippedBuild();
        // Gives the program its registry, through which the wizard's placement is stored and which
        // the placement test reads and writes directly.
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // The wizard gets its command target from this maker. Tests that cast GetCommandTarget to
        // XmlDesignWizardCT, or send page commands, depend on it.
        XmlDesignWizard::SetTargetMaker(&XmlDesignWizardCT::Make);
        for (int i = 0; i < 3; ++i) {
            // All three items point at the same picture file, so they differ by identity and not
            // by what they show. Commands name them by GetID.
            m_photos.emplace_back(new AlbumItem);
            m_photos.back()->CreateStatus()->SetPath(
                CString::FromUtf8((TestSupport::FixturePhotos() / "Bush-dog.jpg").string()));
            // The array holds plain pointers; m_photos keeps the items alive for as long as the
            // wizards use them.
            m_chosen.Add(m_photos.back().GetPtr());
        }
    }
    void TearDown() override
    {
        // Both hooks are static and would otherwise carry over into the next test, even after a
        // failed one.
        XmlDesignWizard::SetTargetMaker(nullptr);
        XmlDesignWizardCT::SetThemeQuestion(nullptr);
    }
    std::unique_ptr<ScriptedWizard> NewWizard(int kind)
    {
        return std::make_unique<ScriptedWizard>(u"Design", kind, m_chosen, CPtrArray(), CPtrArray());
    }
    // A saved photo album design item of one page holding photo 0.
    Kernel::CPtr<PhotoAlbumItem> SavedAlbum()
    {
        // The design is made by running a wizard and saving from it, so its text is what the
        // program itself writes and an edit can be compared with it.
        std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
        wizard->steps = {[&](ScriptedWizard& w) {
            XmlDesignWizardPage* page = w.GetActivePage();
            ASSERT_NE(page, nullptr);
            RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, page, 0, m_photos[0]->GetID()));
            w.SendMessage(WM_COMMAND, XmlDesignWizard::SaveAndCloseCommand, 0);
        }};
        EXPECT_EQ(wizard->DoModal(), IDOK);
        Kernel::CPtr<PhotoAlbumItem> item(new PhotoAlbumItem);
        item->SetDesignText(wizard->GetDesignXml());
        CPtrArray members;
        members.Add(m_photos[0].GetPtr());
        item->SetMemberItems(members);
        return item;
    }

    std::vector<Kernel::CPtr<AlbumItem>> m_photos;
    CPtrArray m_chosen;
};

TEST_F(XmlDesignWizardDialogTest, ChildPlacesAtA1024By768Client)
{
    // The margin is 6 on each side: 1024 - 6 = 1018 and 768 - 6 = 762. The bar is 60 high, then a
    // gap of 15 leads to 81. The strip is 120 high and starts at 642, and 15 above it the middle
    // ends at 627. The page list is 175 wide, and a gap of 10 puts the canvas at 191.
    const XmlDesignWizard::ChildPlaces album = XmlDesignWizard::ComputeChildPlaces(CRect(0, 0, 1024, 768), true);
    EXPECT_EQ(album.buttonBar, CRect(6, 6, 1018, 66));
    EXPECT_EQ(album.pageList, CRect(6, 81, 181, 627));
    EXPECT_EQ(album.canvas, CRect(191, 81, 1018, 627));
    EXPECT_EQ(album.photoStrip, CRect(6, 642, 1018, 762));
    const XmlDesignWizard::ChildPlaces card = XmlDesignWizard::ComputeChildPlaces(CRect(0, 0, 1024, 768), false);
    EXPECT_TRUE(card.pageList.IsRectEmpty());
    // Without a page list the canvas starts at the left margin, 6 instead of 191, and keeps its
    // other three edges.
    EXPECT_EQ(card.canvas, CRect(6, 81, 1018, 627));
}

TEST_F(XmlDesignWizardDialogTest, TheWindowLaysItsChildrenOutAndCentresTheBarsButtons)
{
    struct Case {
        int kind;
        bool pageList;
    };
    for (const Case& c : {Case{DesignKindPhotoAlbum, true}, Case{DesignKindGreetingCard, false}}) {
        std::unique_ptr<ScriptedWizard> wizard = NewWizard(c.kind);
        wizard->steps = {[&](ScriptedWizard& w) {
            SizeClient(w, CSize(1024, 768));
            // The expected places come from the function whose numbers are checked in the test
            // above, so this one checks that the window really puts its children there.
            const XmlDesignWizard::ChildPlaces places =
                XmlDesignWizard::ComputeChildPlaces(CRect(0, 0, 1024, 768), c.pageList);
            EXPECT_EQ(ChildRect(w, XmlDesignWizard::ButtonBarId), places.buttonBar);
            EXPECT_EQ(ChildRect(w, XmlDesignWizard::CanvasId), places.canvas) << c.kind;
            EXPECT_EQ(ChildRect(w, XmlDesignWizard::PhotoStripId), places.photoStrip);
            EXPECT_EQ(w.GetDlgItem(XmlDesignWizard::PageListId) != nullptr, c.pageList) << c.kind;
            // The x values are button centres inside the bar. The y of 30 checked below is the
            // middle of the bar's height of 60.
            const std::pair<UINT, int> centres[] = {{XmlDesignWizard::ThemesCommand, 35},
                                                    {XmlDesignWizard::DesignsCommand, 150},
                                                    {XmlDesignWizard::BackgroundsCommand, 263},
                                                    {XmlDesignWizard::PrintCommand, 399},
                                                    {XmlDesignWizard::SaveAndCloseCommand, 498}};
            for (const auto& [command, x] : centres) {
                ThemeBtn* button = w.GetBarButton(command);
                ASSERT_NE(button, nullptr) << command;
                EXPECT_EQ(button->GetCentre(), CPoint(x, 30)) << command;
                EXPECT_EQ(button->GetPointSize(), 10);
            }
            EXPECT_EQ(w.GetBarButton(XmlDesignWizard::SaveAndCloseCommand)->GetText(), CString(u"Save and Close"));
            EXPECT_EQ(w.GetBarButton(XmlDesignWizard::PrintCommand)->GetAlignment(), 5);
            EXPECT_EQ(w.GetBarButton(XmlDesignWizard::ThemesCommand)->GetAlignment(), 7);
            // The PDF printer is always there, so a design can always print.
            EXPECT_EQ(w.GetBarButton(XmlDesignWizard::PrintCommand)->GetState() & ThemeBtn::StateDisabled, 0u);
            // Smaller than the least size is refused.
            MINMAXINFO info{};
            w.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            EXPECT_EQ(info.ptMinTrackSize.x, 640);
            EXPECT_EQ(info.ptMinTrackSize.y, 480);
            EXPECT_TRUE(w.GetWizardReady());
            EXPECT_GT(w.GetPageCount(), 0) << "the default template's pages";
        }};
        // No step closes the wizard, so it is still open when the script runs out and ends it.
        // That ending gives -2, which neither IDOK nor IDCANCEL can be mistaken for.
        EXPECT_EQ(wizard->DoModal(), -2);
    }
}

TEST_F(XmlDesignWizardDialogTest, ClosingANewDesignAsksAndSavesOnlyOnYes)
{
    struct Case {
        int answer;
        INT_PTR result;
        bool saved;
    };
    // No closes the wizard too, but with IDCANCEL and no design text, so a caller sees the same as
    // after a cancel. Only Yes leaves text to store.
    for (const Case& c : {Case{IDNO, IDCANCEL, false}, Case{IDYES, IDOK, true}}) {
        std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
        wizard->answer = c.answer;
        wizard->steps = {[](ScriptedWizard& w) { w.PostMessage(WM_CLOSE); }};
        EXPECT_EQ(wizard->DoModal(), c.result) << c.answer;
        EXPECT_EQ(wizard->questions, std::vector<CString>{LoadResString(IDS_SAVE_NEW_PHOTO_ALBUM)});
        EXPECT_EQ(!wizard->GetDesignXml().IsEmpty(), c.saved);
    }
    // Cancel keeps the window open; the script then ends it.
    std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
    wizard->answer = IDCANCEL;
    // Sent and not posted, so the question has been asked and answered before the next step looks
    // at the window.
    wizard->steps = {[](ScriptedWizard& w) { w.SendMessage(WM_CLOSE); },
                     [](ScriptedWizard& w) { EXPECT_TRUE(w.IsWindowVisible()); }};
    EXPECT_EQ(wizard->DoModal(), -2);
    EXPECT_EQ(wizard->questions.size(), 1u);
}

TEST_F(XmlDesignWizardDialogTest, SaveAndCloseSavesWithoutAskingAndAnUnchangedEditClosesAsCancelled)
{
    // A new design: saved, no question.
    Kernel::CPtr<PhotoAlbumItem> item = SavedAlbum();
    ASSERT_FALSE(item->GetDesignText().IsEmpty());

    // Opens the saved item, makes the given change if there is one, then saves and closes. The
    // result and the text are returned together because the wizard itself is gone after the call.
    // No question may come up on either path.
    const auto edit = [&](const std::function<void(ScriptedWizard&)>& change) {
        auto wizard = std::make_unique<ScriptedWizard>(u"Design", item.GetPtr(), CPtrArray(), CPtrArray());
        wizard->steps = {[&change](ScriptedWizard& w) {
            EXPECT_TRUE(w.GetStartedFromItem());
            if (change)
                change(w);
            w.SendMessage(WM_COMMAND, XmlDesignWizard::SaveAndCloseCommand, 0);
        }};
        const INT_PTR result = wizard->DoModal();
        EXPECT_TRUE(wizard->questions.empty());
        return std::make_pair(result, wizard->GetDesignXml());
    };
    // The empty braces make an empty function, which the helper skips, so the design is saved
    // exactly as it was loaded.
    EXPECT_EQ(edit({}).first, IDCANCEL) << "an unchanged edit stores nothing";
    const auto changed = edit([&](ScriptedWizard& w) {
        // Photo 1 has the same picture file as photo 0, so the design counts as changed because
        // another item is named, not because the page looks different.
        RunWizardCommand(
            new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, w.GetActivePage(), 0, m_photos[1]->GetID()));
    });
    EXPECT_EQ(changed.first, IDOK);
    EXPECT_NE(changed.second, item->GetDesignText());

    // The close box on an unchanged edit: no question either.
    auto wizard = std::make_unique<ScriptedWizard>(u"Design", item.GetPtr(), CPtrArray(), CPtrArray());
    wizard->steps = {[](ScriptedWizard& w) { w.PostMessage(WM_CLOSE); }};
    EXPECT_EQ(wizard->DoModal(), IDCANCEL);
    EXPECT_TRUE(wizard->questions.empty());
}

// Return on a pane of the wizard is no way out of it: ending there would add a new design
// without its pages, or store an edited one as it was before, as though saved.
TEST_F(XmlDesignWizardDialogTest, ReturnOnAPaneEndsNeitherANewNorAnEditedDesign)
{
    // The last entry is the wizard's own window, so Return is also tried with the focus on none of
    // the panes.
    const std::function<CWnd*(ScriptedWizard&)> panes[] = {
        [](ScriptedWizard& w) -> CWnd* { return w.GetPageGallery(); },
        [](ScriptedWizard& w) -> CWnd* { return w.GetPageList(); },
        [](ScriptedWizard& w) -> CWnd* { return w.GetButtonBar(); },
        [](ScriptedWizard& w) -> CWnd* { return &w; }};
    for (std::size_t i = 0; i < std::size(panes); ++i) {
        SCOPED_TRACE(testing::Message() << "pane " << i);
        std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
        wizard->steps = {[&](ScriptedWizard& w) {
                             CWnd* pane = panes[i](w);
                             ASSERT_NE(pane, nullptr);
                             pane->SetFocus();
                             w.Key(VK_RETURN);
                         },
                         [](ScriptedWizard& w) { EXPECT_TRUE(w.IsWindowVisible()); }};
        // Had Return ended the dialog, DoModal would give that ending's result and not -2, so this
        // check holds even if the second step never ran.
        EXPECT_EQ(wizard->DoModal(), -2) << "Return ended the wizard";
        EXPECT_TRUE(wizard->questions.empty());
    }

    // An edited design changed, then Return: still open, and Save and Close then stores the change.
    Kernel::CPtr<PhotoAlbumItem> item = SavedAlbum();
    auto wizard = std::make_unique<ScriptedWizard>(u"Design", item.GetPtr(), CPtrArray(), CPtrArray());
    wizard->steps = {[&](ScriptedWizard& w) {
                         RunWizardCommand(new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, w.GetActivePage(), 0,
                                                                             m_photos[1]->GetID()));
                         w.GetPageGallery()->SetFocus();
                         w.Key(VK_RETURN);
                     },
                     [](ScriptedWizard& w) {
                         EXPECT_TRUE(w.IsWindowVisible()) << "Return ended the edited design";
                         w.SendMessage(WM_COMMAND, XmlDesignWizard::SaveAndCloseCommand, 0);
                     }};
    // IDOK comes from Save and Close in the second step, and the differing text shows that the
    // change made before Return was still there to be saved.
    EXPECT_EQ(wizard->DoModal(), IDOK);
    EXPECT_NE(wizard->GetDesignXml(), item->GetDesignText());
}

TEST_F(XmlDesignWizardDialogTest, ACancelledPreparationOrThemeChoiceClosesBeforeTheWindowShows)
{
    // A calendar asks for its months while it prepares, before the dialog exists. Cancelling there
    // means that OnInitDialog is never reached.
    std::unique_ptr<ScriptedWizard> months = NewWizard(DesignKindCalendar);
    months->monthsAnswer = IDCANCEL;
    EXPECT_EQ(months->DoModal(), IDCANCEL);
    EXPECT_FALSE(months->initialised);

    // The theme is asked for later than the months, once initialisation has begun. So initialised
    // is true here, and what matters is that the window was not visible when it closed and that no
    // step ran.
    std::unique_ptr<ScriptedWizard> theme = NewWizard(DesignKindCalendar);
    theme->themeAnswer = IDCANCEL;
    theme->steps = {[](ScriptedWizard&) { ADD_FAILURE() << "the cancelled wizard ran on"; }};
    EXPECT_EQ(theme->DoModal(), IDCANCEL);
    EXPECT_TRUE(theme->initialised);
    EXPECT_FALSE(theme->shownAtClose);
    EXPECT_TRUE(theme->questions.empty());
}

TEST_F(XmlDesignWizardDialogTest, AChosenThemeFlowsOverTheNewDesign)
{
    std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindCalendar);
    wizard->theme = u"Meadow Calendar";
    CString defaultTemplate;
    wizard->steps = {[&](ScriptedWizard& w) {
        // Carried out of the step for the check after DoModal: if the default were the chosen
        // theme, the page's template name would prove nothing.
        defaultTemplate = w.GetDefaultTemplate();
        ASSERT_EQ(w.GetPageCount(), 12);
        EXPECT_EQ(w.GetPageAt(0)->GetOriginalTemplate(), CString(u"Meadow Calendar"));
        EXPECT_EQ(w.GetActivePageIndex(), 0);
    }};
    EXPECT_EQ(wizard->DoModal(), -2);
    EXPECT_NE(defaultTemplate, CString(u"Meadow Calendar"));
}

TEST_F(XmlDesignWizardDialogTest, APlacementIsKeptAMinimisedOneReopensMaximisedAndAnOddSizedOneIsIgnored)
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    ASSERT_NE(registry, nullptr);
    const CString name = LoadResString(IDS_XML_DESIGN_WIZARD_POSITION);
    std::unique_ptr<ScriptedWizard> first = NewWizard(DesignKindGreetingCard);
    // The window is given a normal size first and minimised in a second step. The script then ends
    // the dialog, and the placement is read from the registry after that.
    first->steps = {[](ScriptedWizard& w) { w.SetWindowPos(nullptr, 40, 50, 900, 700, SWP_NOZORDER); },
                    [](ScriptedWizard& w) { w.ShowWindow(SW_MINIMIZE); }};
    first->DoModal();
    std::vector<BYTE> stored;
    // The placement is stored as the raw bytes of a WINDOWPLACEMENT, so its size is the first
    // thing to check.
    ASSERT_TRUE(registry->Get(nullptr, name, stored));
    ASSERT_EQ(stored.size(), sizeof(WINDOWPLACEMENT));
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, stored.data(), sizeof placement);
    // The minimised state is already turned into a maximised one in the stored value, so a wizard
    // can't come back as a window the user doesn't see.
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));

    std::unique_ptr<ScriptedWizard> second = NewWizard(DesignKindGreetingCard);
    bool zoomed = false;
    second->steps = {[&](ScriptedWizard& w) { zoomed = IsMaximised(w); }};
    second->DoModal();
    EXPECT_TRUE(zoomed) << "a wizard closed while minimised opens maximised";

    // A value of another size: the window goes to the main frame's monitor instead.
    const BYTE odd[40] = {};
    // These are 40 bytes, while a WINDOWPLACEMENT takes 44: three numbers, two points and a
    // rectangle. The size alone gives the value away as unusable.
    ASSERT_TRUE(registry->Set(nullptr, name, odd, sizeof odd));
    std::unique_ptr<ScriptedWizard> third = NewWizard(DesignKindGreetingCard);
    CRect shown;
    third->steps = {[&](ScriptedWizard& w) {
        // zoomed is still true from the second wizard, so the false expected below also proves
        // that this step ran.
        zoomed = IsMaximised(w);
        w.GetWindowRect(&shown);
    }};
    third->DoModal();
    EXPECT_FALSE(zoomed);
    EXPECT_GT(shown.Width(), 0);
}

TEST_F(XmlDesignWizardDialogTest, ALibraryThatCannotBeUsedIsSaidAndNothingOpens)
{
    // The change is made to a copy of the library. The folder is put back empty, so it is the
    // missing contents that get refused, not a missing folder.
    UseCopy([](const std::filesystem::path& library, std::string&) {
        std::filesystem::remove_all(library / "Colours");
        std::filesystem::create_directories(library / "Colours");
    });
    std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
    EXPECT_EQ(wizard->DoModal(), IDCANCEL);
    // The library is checked before the dialog is made, so initialisation never starts and the
    // failure names the folder at fault.
    EXPECT_FALSE(wizard->initialised);
    EXPECT_EQ(wizard->failures, std::vector<CString>{CString(u"Colours")});
}

TEST_F(XmlDesignWizardDialogTest, PagesAreAddedAndDeletedInPhotoAlbumsOnlyAndNeverBelowOne)
{
    struct Case {
        int kind;
        bool changes;
    };
    for (const Case& c : {Case{DesignKindPhotoAlbum, true}, Case{DesignKindCalendar, false}}) {
        std::unique_ptr<ScriptedWizard> wizard = NewWizard(c.kind);
        wizard->steps = {[&](ScriptedWizard& w) {
            EXPECT_EQ(w.CanChangeDesign(), c.changes);
            const int pages = w.GetPageCount();
            w.SendMessage(WM_COMMAND, XmlDesignWizard::AddPageCommand, 0);
            EXPECT_EQ(w.GetPageCount(), pages + (c.changes ? 1 : 0)) << c.kind;
            if (c.changes) {
                // A new wizard starts on page 0, so the page after the active one has index 1.
                EXPECT_EQ(w.GetActivePageIndex(), 1) << "the new page follows the active one";
            }
            // The test of c.changes keeps a calendar out of this loop. Its delete command does
            // nothing, so the page count would never fall and the loop would not end.
            while (w.GetPageCount() > 1 && c.changes)
                w.SendMessage(WM_COMMAND, XmlDesignWizard::DeletePageCommand, 0);
            // This is 1 for the album, and the untouched page count for the calendar. One more
            // delete must change neither.
            const int left = w.GetPageCount();
            w.SendMessage(WM_COMMAND, XmlDesignWizard::DeletePageCommand, 0);
            EXPECT_EQ(w.GetPageCount(), left) << "the last page stays";
        }};
        EXPECT_EQ(wizard->DoModal(), -2);
    }
}

TEST_F(XmlDesignWizardDialogTest, AThemeAsksWithTheWizardsTitleAndCancelLeavesTheDesign)
{
    LumivaultDoc document;
    // The question is only put while this user's warning is on, so it is set before the wizard
    // runs.
    document.GetUser()->SetXmlDesignApplyTemplateWarning(TRUE);
    // The hook below is a lambda without captures and can reach only statics. They are reset by
    // hand so that a repeated run starts from zero.
    static CString caption;
    static int asked = 0;
    caption.Empty();
    asked = 0;
    XmlDesignWizardCT::SetThemeQuestion([](XmlDesignWizard& wizard, BOOL& show) -> INT_PTR {
        ++asked;
        caption = wizard.GetTitle();
        show = TRUE;
        return IDCANCEL;
    });
    std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
    wizard->steps = {[&](ScriptedWizard& w) {
        auto* target = dynamic_cast<XmlDesignWizardCT*>(w.GetCommandTarget());
        ASSERT_NE(target, nullptr);
        const CString before = w.GetPageAt(0)->GetOriginalTemplate();
        auto* other = dynamic_cast<XmlDesignTemplate*>(w.GetTemplatesDir()->GetObjectFromName(u"Travel Album"));
        ASSERT_NE(other, nullptr);
        // Read before the choice and compared after it, so a cancelled theme must leave no trace
        // in the modified count, besides keeping the page's template.
        const int modified = w.GetModified();
        target->ApplyGalleryChoice(other);
        EXPECT_EQ(w.GetPageAt(0)->GetOriginalTemplate(), before);
        EXPECT_EQ(w.GetModified(), modified);
        // Ctrl+C with no title being edited changes nothing either.
        w.SendMessage(WM_COMMAND, ID_DESIGN_EDIT_COPY, 0);
    }};
    EXPECT_EQ(wizard->DoModal(), -2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(caption, CString(u"Design"));
}

// The program's command groups, so that the panels' buttons and the page list's clicks reach the
// target through the wizard's group as they do under the main frame.
OUICmdGrpMgr* TestGroups()
{
    // Made on the first call and kept until the program ends, so the pointer stays good for
    // whoever asks for the groups later.
    static OUICmdGrpMgr groups;
    return &groups;
}

// Hands the album's hints to the open wizard's target, as the main frame hands them to its
// command targets.
class WizardHintFrame : public HintFrame {
public:
    void GetHintPanes(std::vector<HintReceiver*>& panes) override { panes.clear(); }
    void GetHintObservers(std::vector<HintReceiver*>& observers) override
    {
        observers.clear();
        // The open wizard is looked up for each request. With no wizard open, or one without a
        // target that takes hints, the list stays empty.
        XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
        if (auto* target = wizard != nullptr ? dynamic_cast<HintReceiver*>(wizard->GetCommandTarget()) : nullptr)
            observers.push_back(target);
    }
    HintReceiver* GetHintContextBar() override { return nullptr; }
};

int ChosenPage(ScriptedWizard& w)
{
    // Gives -1 when there is no gallery or no chosen cell. A comparison with the active page's
    // index then fails cleanly.
    XmlDesignSwatchCell* cell = w.GetPageGallery() != nullptr ? w.GetPageGallery()->GetChosenCell() : nullptr;
    return cell != nullptr ? w.GetPageIndex(cell->GetPage()) : -1;
}

TEST_F(XmlDesignWizardDialogTest, ThePanelsShowThePagesAndPhotosAndFollowAddDeleteAndAClickedPage)
{
    // Set before the wizard runs, as the page list's commands below have to find their way through
    // these groups.
    SetDesignCommandGroupsFinder(&TestGroups);
    LumivaultDoc document;
    WizardHintFrame hints;
    document.SetHintFrame(&hints);
    static int pickerRuns = 0;
    pickerRuns = 0;
    // The runner answers as a cancelled picker, so no photo is added, and the count alone shows
    // that Add Photos got there.
    XmlDesignWizardItemSwatch::SetPickerRunner([](SelectItemDlg&) -> INT_PTR {
        ++pickerRuns;
        return IDCANCEL;
    });
    std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
    const auto pageButtonEnabled = [](ScriptedWizard& w, UINT command) {
        ThemeBtn* button = w.GetPageButton(command);
        EXPECT_NE(button, nullptr) << command;
        // A missing button is recorded as a failure and then reads as disabled, since EXPECT does
        // not stop the lambda.
        return button != nullptr && (button->GetState() & ThemeBtn::StateDisabled) == 0;
    };
    // The click is posted, so the gallery handles it only after the step has returned. That is why
    // its effect is checked in the next step.
    const auto clickCell = [](ScriptedWizard& w, int index) {
        const CPoint centre = w.GetPageGallery()->GetCellPreviewRect(index).CenterPoint();
        w.GetPageGallery()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        w.GetPageGallery()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    };
    wizard->steps = {
        [&](ScriptedWizard& w) {
            ASSERT_NE(w.GetPageList(), nullptr);
            ASSERT_NE(w.GetPageGallery(), nullptr);
            EXPECT_EQ(w.GetPageList()->GetGallery(), w.GetPageGallery());
            ASSERT_EQ(w.GetPageGallery()->GetCellCount(), w.GetPageCount());
            EXPECT_EQ(ChosenPage(w), w.GetActivePageIndex());
            SelectItemDlg::ItemArray shown;
            w.GetPhotoStrip()->GetShownItems(shown);
            ASSERT_EQ(shown.GetSize(), 3) << "the strip holds the chosen photos";
            EXPECT_EQ(shown[0], m_photos[0].GetPtr());
            while (w.GetPageCount() > 1)
                w.GetPageList()->SendMessage(WM_COMMAND, XmlDesignWizard::DeletePageCommand, 0);
            EXPECT_EQ(w.GetPageGallery()->GetCellCount(), 1);
            EXPECT_TRUE(pageButtonEnabled(w, XmlDesignWizard::AddPageCommand));
            EXPECT_FALSE(pageButtonEnabled(w, XmlDesignWizard::DeletePageCommand)) << "one page left";
            // The panel's buttons reach the target through the wizard's group.
            w.GetPageList()->SendMessage(WM_COMMAND, XmlDesignWizard::AddPageCommand, 0);
            w.GetPageList()->SendMessage(WM_COMMAND, XmlDesignWizard::AddPageCommand, 0);
            ASSERT_EQ(w.GetPageCount(), 3);
            EXPECT_EQ(w.GetPageGallery()->GetCellCount(), 3);
            EXPECT_EQ(w.GetActivePageIndex(), 2);
            EXPECT_EQ(ChosenPage(w), 2) << "the new page's cell is selected";
            EXPECT_TRUE(pageButtonEnabled(w, XmlDesignWizard::DeletePageCommand));
            clickCell(w, 0);
        },
        [&](ScriptedWizard& w) {
            EXPECT_EQ(w.GetActivePageIndex(), 0) << "a clicked page becomes the active one";
            EXPECT_EQ(ChosenPage(w), 0);
            w.GetPageList()->SendMessage(WM_COMMAND, XmlDesignWizard::DeletePageCommand, 0);
            EXPECT_EQ(w.GetPageGallery()->GetCellCount(), 2);
            EXPECT_EQ(ChosenPage(w), w.GetActivePageIndex());
            w.GetPhotoStrip()->SendMessage(WM_COMMAND, XmlDesignWizard::AddPhotosCommand, 0);
            EXPECT_EQ(pickerRuns, 1) << "Add Photos runs the picker";
        }};
    EXPECT_EQ(wizard->DoModal(), -2);
    // The fixture's TearDown leaves these two hooks to the test. A failed ASSERT inside a step
    // returns from that step's lambda only, so these lines are still reached.
    XmlDesignWizardItemSwatch::SetPickerRunner(nullptr);
    SetDesignCommandGroupsFinder(nullptr);
}

TEST_F(XmlDesignWizardDialogTest, ALayoutOrBackgroundAppliedKicksTheWizardsIdleAtOnce)
{
    std::unique_ptr<ScriptedWizard> wizard = NewWizard(DesignKindPhotoAlbum);
    wizard->steps = {[&](ScriptedWizard& w) {
        auto* target = dynamic_cast<XmlDesignWizardCT*>(w.GetCommandTarget());
        ASSERT_NE(target, nullptr);
        for (XmlObject* design : {w.GetLayoutsDir()->GetObjectFromName(u"Album Four Photos"),
                                  w.GetBackgroundsDir()->GetObjectFromName(u"Dawn")}) {
            ASSERT_NE(design, nullptr);
            // The count is compared straight after the call, with no messages pumped in between,
            // so the kick has to arrive while ApplyGalleryChoice is still running.
            const int before = w.idleKicks;
            target->ApplyGalleryChoice(design);
            EXPECT_EQ(w.idleKicks, before + 1) << design->GetName();
        }
    }};
    EXPECT_EQ(wizard->DoModal(), -2);
}

TEST(XmlDesignWizardCTTest, AddedPhotosAreNeverTwiceInTheStrip)
{
    AlbumItem a, b, c;
    // Of the four offered, b and a are in the strip already and the second c repeats the first,
    // which leaves one c.
    EXPECT_EQ(XmlDesignWizardCT::NewItemsOnly({&a, &b}, {&b, &c, &c, &a}), (std::vector<AlbumItem*>{&c}));
    EXPECT_TRUE(XmlDesignWizardCT::NewItemsOnly({&a}, {}).empty());
}

TEST(XmlDesignWizardKindTest, AnItemsKindBitsNameItsDesignAndNoneMeansAPostcard)
{
    struct Case {
        DWORD bits;
        int kind;
    };
    // 0x600 has both the calendar bit 0x200 and the album bit 0x400, and the calendar wins, so the
    // order of the tests matters. 0x100 is none of the known bits and falls back to the postcard.
    for (const Case& c : {Case{0x400, DesignKindPhotoAlbum}, Case{0x200, DesignKindCalendar},
                          Case{0x800, DesignKindGreetingCard}, Case{0x1000, DesignKindPostcard},
                          Case{0x100, DesignKindPostcard}, Case{0x600, DesignKindCalendar}}) {
        AlbumItem item;
        item.CreateStatus()->SetKind(c.bits);
        EXPECT_EQ(XmlDesignWizard::KindFromItem(&item), c.kind) << std::hex << c.bits;
    }
    // A number that is no known kind becomes a postcard, the same fallback as for an item; a valid
    // kind comes back unchanged.
    EXPECT_EQ(XmlDesignWizard::ValidateKind(7), DesignKindPostcard);
    EXPECT_EQ(XmlDesignWizard::ValidateKind(DesignKindCalendar), DesignKindCalendar);
}

} // namespace
