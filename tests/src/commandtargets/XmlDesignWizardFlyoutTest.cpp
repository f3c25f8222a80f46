// The design wizard's three gallery flyouts through its command target: each opens below its
// button with the kind's designs, a click on a design closes it and applies that design to the
// active page (a theme to every page, after the question), Escape closes it with the design as it
// was, and a click on another category of the themes' list shows that category's themes.
#include "outside/common/AppRegistry.h"
#include "outside/uigdi/PhotowellMode.h"
#include "outside/burn/XmlObject.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/XmlDesignWizardCT.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/editing/XmlDesignSwatchFlyout.h"
#include "src/design/editing/XmlDesignSwatchList.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignStartupWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/PostedInput.h"
#include "tests/support/ScriptedModal.h"

#include <functional>
#include <memory>

namespace {

// Set by a namespace-scope initialiser, so the host is chosen during static initialisation, before
// a test body builds its first window.
const bool g_qt = TestSupport::UseQtHost();

// A new design that keeps its default theme.
class FlyoutWizard : public TestSupport::ScriptedModal<XmlDesignWizard, FlyoutWizard> {
public:
    using ScriptedModal::ScriptedModal;

protected:
    // Answers in place of the theme question a new design would ask: an empty name with IDOK goes
    // on without choosing one, so no dialog waits for a user.
    INT_PTR ChooseTheme(CString& name) override
    {
        name.Empty();
        return IDOK;
    }
    // Needed because the combinations below include the calendar kind. The fixed dates, 1 January
    // and 1 December 2010, keep the design independent of the day the test runs.
    INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end) override
    {
        start = COleDateTime(2010, 1, 1, 0, 0, 0);
        end = COleDateTime(2010, 12, 1, 0, 0, 0);
        return IDOK;
    }
};

// The open wizard's target hears the document's hints as the main frame's observers do.
class TargetHintFrame : public HintFrame {
public:
    void GetHintPanes(std::vector<HintReceiver*>&) override {}
    // The wizard is looked up on each call and never stored. The frame can therefore be attached
    // in SetUp, before a wizard exists, and it holds no pointer to one that has closed.
    void GetHintObservers(std::vector<HintReceiver*>& observers) override
    {
        XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
        // dynamic_cast of a null pointer gives null, so this one test covers no open wizard, a
        // wizard without a target and a target that doesn't receive hints.
        if (auto* target = dynamic_cast<HintReceiver*>(wizard != nullptr ? wizard->GetCommandTarget() : nullptr))
            observers.push_back(target);
    }
    HintReceiver* GetHintContextBar() override { return nullptr; }
};

void PostInput(CWnd& window, UINT message, WPARAM wParam, CPoint client)
{
    TestSupport::PostClientInput(window.GetSafeHwnd(), message, wParam, client);
}

// The release carries 0 because wParam lists the buttons still held, and by then the left one is
// up.
void PostClick(CWnd& window, CPoint client)
{
    PostInput(window, WM_LBUTTONDOWN, MK_LBUTTON, client);
    PostInput(window, WM_LBUTTONUP, 0, client);
}

// A null cell or a cell without an object gives an empty name, so a gallery with nothing chosen
// fails a comparison instead of crashing the test.
CString NameOf(XmlDesignSwatchCell* cell)
{
    XmlObject* object = cell != nullptr ? cell->GetDesignObject() : nullptr;
    return object != nullptr ? object->GetName() : CString();
}

// Every design kind with every case.
template <class Case, size_t N>
std::vector<std::pair<int, Case>> Combinations(const Case (&cases)[N])
{
    // The kinds form the outer loop, so the cases of one kind stay together: three cases give 4 x
    // 3 = 12 entries, the first three for photo albums.
    std::vector<std::pair<int, Case>> all;
    for (const int design : {DesignKindPhotoAlbum, DesignKindCalendar, DesignKindGreetingCard, DesignKindPostcard})
        for (const Case& c : cases)
            all.emplace_back(design, c);
    return all;
}

// The page's design of the flyout's kind.
CString PageValue(XmlDesignWizardPage& page, int kind)
{
    switch (kind) {
    case DesignSwatchBackgrounds:
        return page.GetBackground();
    case DesignSwatchLayouts:
        return page.GetLayout();
    default:
        return page.GetOriginalTemplate();
    }
}

} // namespace

// The target maker and the theme question are set through static calls and so outlive a test.
// SetUp installs them and TearDown clears them, so that nothing leaks into other fixtures in the
// same process.
class XmlDesignWizardFlyoutTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        UseShippedBuild();
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // Must come before a test builds its wizard: Target() casts the wizard's command target to
        // XmlDesignWizardCT and dereferences the result unchecked.
        XmlDesignWizard::SetTargetMaker(&XmlDesignWizardCT::Make);
        m_document.SetHintFrame(&m_hints);
        m_document.GetUser()->SetXmlDesignApplyTemplateWarning(TRUE);
        // The lambda captures nothing, so it can reach only static members; that is why the
        // counter and the answer are static. It reads s_answer at the moment of the question,
        // which lets a test change the answer while its wizard is open.
        XmlDesignWizardCT::SetThemeQuestion([](XmlDesignWizard&, BOOL& show) -> INT_PTR {
            ++s_questions;
            show = TRUE;
            return s_answer;
        });
        // A new fixture object is made for each test, but these statics keep their values, so a
        // cancelled answer from one test would otherwise reach the next.
        s_questions = 0;
        s_answer = IDOK;
    }
    void TearDown() override
    {
        // Detached here because m_hints is declared after m_document and is therefore destroyed
        // first; the document would otherwise be left pointing at a dead frame during its own
        // destruction.
        m_document.SetHintFrame(nullptr);
        XmlDesignWizard::SetTargetMaker(nullptr);
        XmlDesignWizardCT::SetThemeQuestion(nullptr);
    }
    static XmlDesignWizardCT& Target(FlyoutWizard& wizard)
    {
        return *dynamic_cast<XmlDesignWizardCT*>(wizard.GetCommandTarget());
    }
    // Presses the gallery button of the command; the step runs while its flyout tracks.
    void WhileTracking(FlyoutWizard& wizard, UINT command, const std::function<void(XmlDesignSwatchFlyout&)>& step)
    {
        bool ran = false;
        // Queued before the command is sent, since SendMessage returns only after the flyout has
        // closed. The flyout's own message loop is what runs the step.
        TestSupport::PostedStep later([&] {
            ran = true;
            XmlDesignSwatchFlyout* flyout = Target(wizard).GetFlyout();
            ASSERT_NE(flyout, nullptr) << command;
            step(*flyout);
            // An ASSERT that fails inside the step merely returns from the lambda, possibly before
            // the input that closes the flyout was posted. Ending the flyout here keeps the
            // SendMessage below from waiting forever.
            if (HasFatalFailure())
                flyout->EndFlyout();
        });
        wizard.SendMessage(WM_COMMAND, command, 0);
        EXPECT_TRUE(ran) << command;
        EXPECT_EQ(Target(wizard).GetFlyout(), nullptr) << "the flyout is gone once it closed";
    }
    // The first of the visible cells that shows another design than the page's.
    static int OtherCell(XmlDesignSwatch& gallery, const CString& current)
    {
        // With cells A, B, C and A current the result is 1; with a name that isn't among them it
        // is 0. An empty gallery, or one whose first four cells all match, gives -1, so callers
        // check the result before using it as an index.
        for (int i = 0; i < gallery.GetCellCount() && i < 4; ++i)
            if (NameOf(gallery.GetCell(i)) != current)
                return i;
        return -1;
    }
    // The steps run in a new design's wizard, each after the input the one before posted.
    void Run(std::vector<FlyoutWizard::Step> steps, int kind = DesignKindPhotoAlbum)
    {
        // The wizard is built afresh on every call, so the combinations of a looping test don't
        // see each other's designs.
        FlyoutWizard wizard(u"Design", kind, CPtrArray(), CPtrArray(), CPtrArray());
        wizard.steps = std::move(steps);
        EXPECT_EQ(wizard.DoModal(), -2);
    }

    LumivaultDoc m_document;
    TargetHintFrame m_hints;
    static inline int s_questions = 0;
    static inline INT_PTR s_answer = IDOK;
};

TEST_F(XmlDesignWizardFlyoutTest, EachButtonsFlyoutOpensBelowItAndAClickedDesignIsAppliedToThePage)
{
    struct Case {
        UINT command;
        int kind;
        bool list;
    };
    const Case cases[] = {{XmlDesignWizard::ThemesCommand, DesignSwatchTemplates, true},
                          {XmlDesignWizard::DesignsCommand, DesignSwatchLayouts, false},
                          {XmlDesignWizard::BackgroundsCommand, DesignSwatchBackgrounds, false}};
    for (const auto& [design, c] : Combinations(cases)) {
        SCOPED_TRACE(testing::Message() << "design kind " << design << ", command " << c.command);
        // SetUp runs once for all twelve combinations, so the count has to be restarted for each.
        s_questions = 0;
        Run({[&](FlyoutWizard& w) {
            const CString before = PageValue(*w.GetActivePage(), c.kind);
            const int pages = w.GetPageCount();
            CString picked;
            WhileTracking(w, c.command, [&](XmlDesignSwatchFlyout& flyout) {
                EXPECT_EQ(flyout.GetKind(), c.kind);
                EXPECT_EQ(flyout.GetList() != nullptr, c.list) << c.command;
                ThemeBtn* button = w.GetBarButton(c.command);
                ASSERT_NE(button, nullptr);
                CRect shown, bar;
                flyout.GetWindowRect(&shown);
                w.GetButtonBar()->GetWindowRect(&bar);
                // The rectangle is relative to the button bar, while both window rectangles are in
                // screen coordinates, hence the sum below. With the bar at (100, 50) and a
                // rectangle with left 10 and bottom 60, the flyout has to open at (110, 110).
                const CRect rect = button->GetRect(ThemeBtn::PartImage | ThemeBtn::PartFrame | ThemeBtn::PartLabel);
                EXPECT_EQ(shown.TopLeft(), CPoint(bar.left + rect.left, bar.top + rect.bottom)) << c.command;
                // Checks the position without relying on GetRect: an empty rectangle would let the
                // comparison above pass with the flyout lying over the bar.
                EXPECT_GT(shown.top, bar.top + 30) << "below the button's middle";
                XmlDesignSwatch* gallery = flyout.GetGallery();
                ASSERT_NE(gallery, nullptr);
                EXPECT_EQ(NameOf(gallery->GetChosenCell()), before) << "the page's design starts selected";
                const int other = OtherCell(*gallery, before);
                ASSERT_GE(other, 0) << c.command;
                // The name is copied while the flyout is open, because its gallery can't be asked
                // once it has closed. The click is only posted here and takes effect after this
                // step has returned.
                picked = NameOf(gallery->GetCell(other));
                PostClick(*gallery, gallery->GetCellPreviewRect(other).CenterPoint());
            });
            // Stays empty if the step stopped early, in which case the comparisons below would
            // mean nothing.
            ASSERT_FALSE(picked.IsEmpty());
            EXPECT_EQ(PageValue(*w.GetActivePage(), c.kind), picked) << c.command;
            EXPECT_EQ(w.GetModified(), 1);
            if (c.kind == DesignSwatchTemplates) {
                EXPECT_EQ(s_questions, 1) << "the theme asks first";
                for (int i = 0; i < w.GetPageCount(); ++i)
                    EXPECT_EQ(w.GetPageAt(i)->GetOriginalTemplate(), picked) << "every page takes the theme";
            } else {
                EXPECT_EQ(s_questions, 0);
                EXPECT_EQ(w.GetPageCount(), pages);
            }
        }}, design);
    }
}

TEST_F(XmlDesignWizardFlyoutTest, EscapeOrAThemeQuestionCancelledLeavesTheDesignAsItWas)
{
    Run({[&](FlyoutWizard& w) {
        const CString layout = w.GetActivePage()->GetLayout(), theme = w.GetActivePage()->GetOriginalTemplate();
        WhileTracking(w, XmlDesignWizard::DesignsCommand, [&](XmlDesignSwatchFlyout& flyout) {
            PostInput(*flyout.GetGallery(), WM_KEYDOWN, VK_ESCAPE, CPoint(0, 0));
        });
        EXPECT_EQ(w.GetActivePage()->GetLayout(), layout);
        // A press outside closes it the same way.
        WhileTracking(w, XmlDesignWizard::BackgroundsCommand, [&](XmlDesignSwatchFlyout&) {
            // The press goes to the wizard's canvas, not to the flyout. The background isn't
            // compared afterwards; the unmodified state checked at the end covers it.
            PostInput(*w.GetWizardCanvas(), WM_LBUTTONDOWN, MK_LBUTTON, CPoint(600, 400));
        });
        s_answer = IDCANCEL;
        WhileTracking(w, XmlDesignWizard::ThemesCommand, [&](XmlDesignSwatchFlyout& flyout) {
            XmlDesignSwatch* gallery = flyout.GetGallery();
            const int other = OtherCell(*gallery, theme);
            ASSERT_GE(other, 0);
            PostClick(*gallery, gallery->GetCellPreviewRect(other).CenterPoint());
        });
        // One question in total, so the two flyouts dismissed earlier asked nothing.
        EXPECT_EQ(s_questions, 1);
        EXPECT_EQ(w.GetActivePage()->GetOriginalTemplate(), theme);
        EXPECT_EQ(w.GetModified(), 0);
    }});
}

TEST_F(XmlDesignWizardFlyoutTest, AnotherCategoryClickedInTheThemesListShowsItsThemes)
{
    Run({[&](FlyoutWizard& w) {
        const CString theme = w.GetActivePage()->GetOriginalTemplate();
        // Declared outside the step so that it outlives it: the check has to run after the step
        // has returned and the posted click has been handled.
        std::unique_ptr<TestSupport::PostedStep> check;
        WhileTracking(w, XmlDesignWizard::ThemesCommand, [&](XmlDesignSwatchFlyout& flyout) {
            XmlDesignSwatchList* list = flyout.GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 2);
            XmlDesignSwatchListItem* current = list->GetSelection();
            ASSERT_NE(current, nullptr);
            // With the first category current, other is 1 and the click lands at y = 5 + 23 + 11 =
            // 39, the middle of the second row, which starts at 28. With the second current it
            // lands at y = 16.
            const int other = current == list->GetItem(0) ? 1 : 0;
            // Rows are 22 pixels high every 23 from y = 5; the check comes after the click.
            PostClick(*list, CPoint(60, 5 + 23 * other + 11));
            // list and other are copied because they are locals of a step that has returned by the
            // time this runs. The flyout can be held by reference, as it keeps tracking until the
            // check ends it.
            check = std::make_unique<TestSupport::PostedStep>([&flyout, list, other] {
                EXPECT_EQ(list->GetSelection(), list->GetItem(other));
                XmlDesignSwatch* gallery = flyout.GetGallery();
                // Without a cell the loop below would pass without checking anything.
                EXPECT_GT(gallery->GetCellCount(), 0);
                for (int i = 0; i < gallery->GetCellCount(); ++i)
                    EXPECT_TRUE(XmlDesignSwatch::DirectoryContains(list->GetItem(other)->GetNode(),
                                                                   NameOf(gallery->GetCell(i))))
                        << "the gallery shows the clicked category";
                EXPECT_TRUE(gallery->GetMode()->GetSelection().empty()) << "the page's theme is in the other one";
                // Choosing a category leaves the flyout open, so the check has to close it for
                // WhileTracking to return.
                flyout.EndFlyout();
            });
        });
        EXPECT_EQ(w.GetActivePage()->GetOriginalTemplate(), theme) << "a category alone changes nothing";
    }});
}

class ScriptedChooser : public TestSupport::ScriptedModal<XmlDesignStartupWizard, ScriptedChooser> {
public:
    using ScriptedModal::ScriptedModal;
};

TEST_F(XmlDesignWizardFlyoutTest, AnotherCategoryClickedInChooseThemeShowsItsThemesWithTheFirstSelected)
{
    // The chooser runs its own modal loop inside the wizard's step, so the wizard stays open
    // around it.
    Run({[&](FlyoutWizard&) {
        ScriptedChooser chooser(CPoint(600, 400));
        chooser.steps = {[](ScriptedChooser& c) {
                             ASSERT_EQ(c.GetSwatchList()->GetItemCount(), 2);
                             EXPECT_EQ(c.GetSwatchList()->GetSelection(), c.GetSwatchList()->GetItem(0));
                             // The second row, at y = 39. The result is checked in a separate step
                             // because the click is handled only after this one returns.
                             PostClick(*c.GetSwatchList(), CPoint(60, 5 + 23 + 11));
                         },
                         [](ScriptedChooser& c) {
                             XmlDesignSwatchList* list = c.GetSwatchList();
                             EXPECT_EQ(list->GetSelection(), list->GetItem(1));
                             XmlDesignSwatch* themes = c.GetThemeSwatch();
                             ASSERT_GT(themes->GetCellCount(), 0);
                             for (int i = 0; i < themes->GetCellCount(); ++i)
                                 EXPECT_TRUE(XmlDesignSwatch::DirectoryContains(list->GetItem(1)->GetNode(),
                                                                                NameOf(themes->GetCell(i))));
                             // Unlike the flyout, which leaves nothing selected in a category
                             // without the page's theme, the chooser selects index 0.
                             EXPECT_EQ(themes->GetMode()->GetSelection(), std::vector<int>{0}) << "the first theme";
                         }};
        EXPECT_EQ(chooser.DoModal(), -2);
        EXPECT_EQ(XmlDesignStartupWizard::GetOpenChooser(), nullptr);
    }});
}

TEST_F(XmlDesignWizardFlyoutTest, ABackgroundChosenForTheActivePageRedrawsItsCellInThePageList)
{
    Run({[&](FlyoutWizard& w) {
        XmlDesignSwatch* pages = w.GetPageGallery();
        ASSERT_NE(pages, nullptr);
        ASSERT_GE(w.GetPageCount(), 2);
        ASSERT_EQ(pages->GetCellCount(), w.GetPageCount());
        // Activates the second page, index 1, so that the first can serve as the page that must
        // not change.
        RunWizardCommand(new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE, 1));
        const CString background = w.GetActivePage()->GetBackground();
        // Previews are made while messages are pumped. Both must exist first, or a null taken as
        // the old preview would make the first one ever drawn look like a redraw.
        TestSupport::PumpMessagesUntil([&] { return pages->GetCell(0)->GetPreview() && pages->GetCell(1)->GetPreview(); });
        // Holding the old bitmap keeps it alive, so a new one can't be allocated at the same
        // address and compare equal to it.
        const Kernel::CPtr<LtUserMemBitmap> before = pages->GetCell(1)->GetPreview();
        const Kernel::CPtr<LtUserMemBitmap> first = pages->GetCell(0)->GetPreview();
        ASSERT_TRUE(before && first);
        WhileTracking(w, XmlDesignWizard::BackgroundsCommand, [&](XmlDesignSwatchFlyout& flyout) {
            XmlDesignSwatch* gallery = flyout.GetGallery();
            const int other = OtherCell(*gallery, background);
            ASSERT_GE(other, 0);
            PostClick(*gallery, gallery->GetCellPreviewRect(other).CenterPoint());
        });
        EXPECT_NE(w.GetActivePage()->GetBackground(), background);
        EXPECT_NE(w.GetPageAt(0)->GetBackground(), w.GetActivePage()->GetBackground()) << "the active page alone";
        EXPECT_EQ(pages->GetMode()->GetSelection(), std::vector<int>{1}) << "the active page's cell stays chosen";
        // The new preview also arrives through the message loop, so the comparisons have to wait
        // for it; checking the first cell only afterwards gives an unwanted redraw time to show.
        TestSupport::PumpMessagesUntil([&] { return pages->GetCell(1)->GetPreview() != before; }, 10);
        EXPECT_NE(pages->GetCell(1)->GetPreview(), before) << "its preview is made again";
        EXPECT_EQ(pages->GetCell(0)->GetPreview(), first) << "the other pages keep theirs";
    }});
}
