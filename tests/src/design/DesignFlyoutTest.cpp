// The design flyout and "Choose Theme": their size and parts, when a category list shows and
// which category and design start selected, the flyout's answer about its gallery's frame, the
// chooser's buttons and smallest size and its theme; and the page list panel of the wizard.
#include "outside/burn/RegistryKeyTree.h"
#include "outside/burn/XmlObject.h"
#include "outside/uigdi/PhotowellMode.h"
#include "src/controls/ThemeBtn.h"
#include "src/design/editing/XmlDesignCategories.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/editing/XmlDesignSwatchCell.h"
#include "src/design/editing/XmlDesignSwatchFlyout.h"
#include "src/design/editing/XmlDesignSwatchList.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/XmlDesignStartupWizard.h"
#include "src/design/wizard/XmlDesignWizardSwatch.h"
#include "resources/ResourceIds.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignCanvasFrame.h"
#include "tests/support/PostedInput.h"
#include "tests/support/ScriptedModal.h"

#include <functional>

namespace {

// Nothing below reads this value; the initialiser matters because it calls UseQtHost while the
// statics are set up, ahead of the fixture's SetUp.
const bool g_qt = TestSupport::UseQtHost();

// The result is the window's whole outer rectangle, frame included, measured from the parent's
// client origin. GetWindowRect answers in screen coordinates, so the two windows can only be
// compared after the conversion.
CRect ClientRectIn(CWnd& window, CWnd& parent)
{
    CRect rect;
    window.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// The class passes itself as the second template argument, so each scripted step receives a
// ScriptedChooser& and can call the wizard's own members directly.
class ScriptedChooser : public TestSupport::ScriptedModal<XmlDesignStartupWizard, ScriptedChooser> {
public:
    using ScriptedModal::ScriptedModal;
};

} // namespace

class DesignFlyoutTest : public DesignLibraryFixture {
protected:
    // A fatal failure here, or inside Flow, makes gtest skip the test body but still run TearDown,
    // so no test starts without a prepared frame and an active page.
    void SetUp() override
    {
        UseShippedBuild();
        frame = std::make_unique<TestSupport::DesignCanvasFrame>();
        ASSERT_TRUE(frame->prepared);
        Flow(u"Travel Album");
    }
    void TearDown() override { frame.reset(); }
    // Leaves the wizard with at least one page and page 0 active, which the tests rely on when
    // they dereference GetActivePage(). It has to return void because ASSERT_GT returns from the
    // function on failure.
    void Flow(const CString& theme)
    {
        XmlDesignPagePreserve preserve;
        frame->wizard->FlowTemplate(theme, preserve);
        ASSERT_GT(frame->wizard->GetPageCount(), 0);
        frame->wizard->SetActivePage(frame->wizard->GetPageAt(0));
    }
    // Tracks a flyout of the kind, runs the check while it shows and closes it.
    void Track(int kind, const std::function<void(XmlDesignSwatchFlyout&)>& check)
    {
        // The step is set up before TrackFlyout, since that call does not come back until the
        // flyout has closed. An ASSERT that fails inside the check only leaves the check's own
        // lambda, so EndFlyout is still reached and the test cannot hang on it. The checked flag
        // catches a flyout that closes without the step ever running.
        XmlDesignSwatchFlyout flyout;
        bool checked = false;
        TestSupport::PostedStep step([&] {
            check(flyout);
            checked = true;
            flyout.EndFlyout();
        });
        flyout.TrackFlyout(kind, 20, 30, &frame->parent);
        EXPECT_TRUE(checked);
        EXPECT_EQ(flyout.GetSafeHwnd(), nullptr);
    }
    static std::vector<CString> CellNames(XmlDesignSwatch* gallery)
    {
        // A null gallery gives an empty list rather than a crash, because the loop condition tests
        // it first. Each cell must hold a design object, as its name is read without a check.
        std::vector<CString> names;
        for (int i = 0; gallery != nullptr && i < gallery->GetCellCount(); ++i)
            names.push_back(gallery->GetCell(i)->GetDesignObject()->GetName());
        return names;
    }

    std::unique_ptr<TestSupport::DesignCanvasFrame> frame;
};

TEST_F(DesignFlyoutTest, ThemesOfSeveralCategoriesListThemAndSelectTheOneHoldingThePagesTheme)
{
    Track(DesignSwatchTemplates, [&](XmlDesignSwatchFlyout& flyout) {
        // The numbers follow from a one pixel border: in a window of 485 by 430 the list runs from
        // 1 to 165, which is 164 wide, and the gallery ends at 485 - 1 = 484, with 430 - 1 = 429
        // as the bottom.
        CRect window;
        flyout.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), CSize(485, 430));
        ASSERT_NE(flyout.GetList(), nullptr);
        EXPECT_EQ(ClientRectIn(*flyout.GetList(), flyout), CRect(1, 1, 165, 429)) << "164 wide inside the border";
        const CRect gallery = ClientRectIn(*flyout.GetGallery(), flyout);
        EXPECT_GT(gallery.left, 165) << "the band lies between";
        EXPECT_EQ(gallery.right, 484);
        ASSERT_NE(flyout.GetList()->GetSelection(), nullptr);
        EXPECT_EQ(flyout.GetList()->GetSelection()->GetText(), CString(u"Travel"));
        const std::vector<CString> names = CellNames(flyout.GetGallery());
        ASSERT_FALSE(names.empty());
        XmlDesignSwatchCell* chosen = flyout.GetGallery()->GetChosenCell();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetDesignObject()->GetName(), CString(u"Travel Album"));
    });
}

TEST_F(DesignFlyoutTest, APageWhoseThemeNoCategoryHoldsSelectsTheFirstCategoryAndNoTheme)
{
    // A stored design whose theme has left the library.
    frame->wizard->SaveDesignXml();
    CString stored = frame->wizard->GetDesignXml();
    // Replace returns how many places it changed, so the assertion stops the test if the saved XML
    // no longer spells the attribute this way.
    ASSERT_GT(stored.Replace(u"OriginalTemplate=\"Travel Album\"", u"OriginalTemplate=\"Gone Album\""), 0);
    // Index 0 is removed repeatedly because the remaining pages move down after each removal. The
    // old pages have to go first, so that those examined below come from the edited XML.
    while (frame->wizard->GetPageCount() > 0)
        frame->wizard->RemovePage(0);
    frame->wizard->SetDesignXml(stored);
    ASSERT_TRUE(frame->wizard->LoadDesignPages());
    frame->wizard->SetActivePage(frame->wizard->GetPageAt(0));
    ASSERT_EQ(frame->wizard->GetActivePage()->GetOriginalTemplate(), CString(u"Gone Album"));
    Track(DesignSwatchTemplates, [&](XmlDesignSwatchFlyout& flyout) {
        ASSERT_NE(flyout.GetList(), nullptr);
        // With no category to match, the list falls back to item 0, whose gallery includes Family
        // Album, while the gallery's own selection stays empty.
        EXPECT_EQ(flyout.GetList()->GetSelection(), flyout.GetList()->GetItem(0));
        const std::vector<CString> names = CellNames(flyout.GetGallery());
        EXPECT_NE(std::find(names.begin(), names.end(), CString(u"Family Album")), names.end());
        EXPECT_TRUE(flyout.GetGallery()->GetMode()->GetSelection().empty());
    });
}

TEST_F(DesignFlyoutTest, LayoutsOfOneCategoryAndBackgroundsShowNoListAndTheirDesigns)
{
    Track(DesignSwatchLayouts, [&](XmlDesignSwatchFlyout& flyout) {
        // Without a list the gallery takes over its strip and the band too: it starts at x = 1
        // instead of beyond 165 and fills everything inside the border.
        EXPECT_EQ(flyout.GetList(), nullptr);
        EXPECT_EQ(ClientRectIn(*flyout.GetGallery(), flyout), CRect(1, 1, 484, 429));
        const std::vector<CString> names = CellNames(flyout.GetGallery());
        EXPECT_NE(std::find(names.begin(), names.end(), frame->wizard->GetActivePage()->GetLayout()), names.end());
        XmlDesignSwatchCell* chosen = flyout.GetGallery()->GetChosenCell();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetDesignObject()->GetName(), frame->wizard->GetActivePage()->GetLayout());
    });
    Track(DesignSwatchBackgrounds, [&](XmlDesignSwatchFlyout& flyout) {
        EXPECT_EQ(flyout.GetList(), nullptr);
        const std::vector<CString> names = CellNames(flyout.GetGallery());
        EXPECT_NE(std::find(names.begin(), names.end(), frame->wizard->GetActivePage()->GetBackground()), names.end())
            << "both background categories show";
    });
    // For this kind the flyout still opens and closes normally, but measures 100 by 100 instead of
    // 485 by 430 and has no list.
    Track(7, [&](XmlDesignSwatchFlyout& flyout) {
        CRect window;
        flyout.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), CSize(100, 100));
        EXPECT_EQ(flyout.GetList(), nullptr);
    });
}

TEST_F(DesignFlyoutTest, TheFlyoutAnswersZeroWhereItsGallerysFrameIsAndOneElsewhere)
{
    Track(DesignSwatchTemplates, [&](XmlDesignSwatchFlyout& flyout) {
        XmlDesignSwatch* gallery = flyout.GetGallery();
        CRect window, client;
        gallery->GetWindowRect(&window);
        gallery->GetClientRect(&client);
        gallery->ClientToScreen(&client);
        // The three points are the last pixel column inside the gallery's right edge (a
        // rectangle's right is exclusive, hence the - 1), the middle of its client area, and a
        // spot 20 pixels to the left of it. All are in screen coordinates, which is why the client
        // rectangle was converted above.
        for (const CPoint point : {CPoint(window.right - 1, window.CenterPoint().y), client.CenterPoint(),
                                   CPoint(window.left - 20, window.CenterPoint().y)}) {
            // The message carries a pointer to the point, so a writable copy is passed.
            // SendMessage returns only after the flyout has answered, so the local stays valid
            // throughout.
            POINT asked = point;
            const LRESULT expected = gallery->IsInFrameArea(point) ? 0 : 1;
            EXPECT_EQ(flyout.SendMessage(WM_OUI_FLYOUTHITTEST, 0, reinterpret_cast<LPARAM>(&asked)), expected)
                << point.x << "," << point.y;
        }
        // The loop takes its expected answers from IsInFrameArea; this check fixes one answer
        // independently, so the two cannot simply agree on a wrong result for the client area.
        POINT inside = client.CenterPoint();
        EXPECT_EQ(flyout.SendMessage(WM_OUI_FLYOUTHITTEST, 0, reinterpret_cast<LPARAM>(&inside)), 1);
    });
}

TEST_F(DesignFlyoutTest, TheChooserListsTheKindsThemesAndGivesTheChosenOnesName)
{
    struct Case {
        bool otherCategory; // Travel rather than the first, Family
        bool noThemes;
        const char16_t* name;
    };
    // The cases are the first category left as it opens, a switch to the second category, and a
    // gallery emptied before OK, which must give an empty name.
    for (const Case& c : {Case{false, false, u"Family Album"}, Case{true, false, u"Travel Album"},
                          Case{false, true, u""}}) {
        ScriptedChooser chooser(CPoint(600, 400));
        chooser.steps.push_back([&](ScriptedChooser& self) {
            CString title;
            self.GetWindowText(title);
            EXPECT_EQ(title, CString(u"Album Theme"));
            CRect window;
            self.GetWindowRect(&window);
            EXPECT_EQ(window.CenterPoint(), CPoint(600, 400));
            ASSERT_NE(self.GetSwatchList(), nullptr);
            EXPECT_EQ(self.GetSwatchList()->GetItemCount(), 2);
            EXPECT_EQ(self.GetSwatchList()->GetSelection(), self.GetSwatchList()->GetItem(0));
            if (c.otherCategory) {
                // The category is selected first, then shown, and only then is its first theme
                // chosen, so the choice is made among Travel's themes and not Family's.
                self.GetSwatchList()->SetSelection(self.GetSwatchList()->GetItem(1));
                self.ShowSelectedCategory();
                self.SelectFirstTheme();
            }
            // No theme to choose: the category holds none.
            if (c.noThemes)
                self.GetThemeSwatch()->DeleteAllCells();
            // Posted rather than sent, so the step returns before the dialog handles OK and
            // closes.
            self.PostMessage(WM_COMMAND, IDOK);
        });
        // OK is accepted even when the gallery is empty. The name is read after DoModal has
        // returned, so it must outlive the dialog's window.
        EXPECT_EQ(chooser.DoModal(), IDOK);
        EXPECT_EQ(chooser.GetThemeName(), CString(c.name));
    }
}

TEST_F(DesignFlyoutTest, TheChooserKeepsItsButtonsAtTheBottomRightAndRefusesToShrinkBelow520By450)
{
    ScriptedChooser chooser(CPoint(600, 400));
    chooser.steps.push_back([](ScriptedChooser& self) {
        MINMAXINFO info{};
        self.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, 520);
        EXPECT_EQ(info.ptMinTrackSize.y, 450);
        // Both sizes exceed the 520 by 450 minimum, so neither is clamped, and using two shows
        // that the layout is worked out again on each resize. SWP_NOMOVE makes the zero position
        // ignored.
        for (const CSize size : {CSize(700, 560), CSize(900, 700)}) {
            self.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            CRect client;
            self.GetClientRect(&client);
            // The positions are checked relative to the dialog's own margin, working up from the
            // bottom. If m were 10 and the client bottom 520, Cancel would end at 510, the
            // separator 10 above Cancel's top, and the list 10 above the separator's top.
            const int m = self.GetButtonMargin();
            EXPECT_GT(m, 0);
            const CRect cancel = ClientRectIn(*self.GetDlgItem(IDCANCEL), self);
            const CRect ok = ClientRectIn(*self.GetDlgItem(IDOK), self);
            EXPECT_EQ(cancel.BottomRight(), CPoint(client.right - m, client.bottom - m)) << size.cx;
            EXPECT_EQ(cancel.left - ok.right, 10);
            EXPECT_EQ(ok.top, cancel.top);
            const CRect line = ClientRectIn(*self.GetDlgItem(XmlDesignStartupWizard::SeparatorId), self);
            EXPECT_EQ(line.bottom, cancel.top - m);
            EXPECT_EQ(self.GetListRect(), CRect(0, 0, 165, line.top - m));
            EXPECT_EQ(self.GetSwatchRect().right, client.right);
            EXPECT_EQ(ClientRectIn(*self.GetThemeSwatch(), self), self.GetSwatchRect());
        }
        self.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(chooser.DoModal(), IDCANCEL);
}

class DesignPagePanelTest : public DesignFlyoutTest {
protected:
    void TearDown() override
    {
        // The panel is a child of the frame's parent window, so it is destroyed before the base
        // TearDown drops the frame. The checks cover a test that failed before creating it or has
        // already destroyed it.
        if (panel && panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        panel.reset();
        DesignFlyoutTest::TearDown();
    }
    void ShowPanel()
    {
        panel = std::make_unique<XmlDesignWizardSwatch>();
        ASSERT_TRUE(panel->Create(&frame->parent, CRect(0, 0, 300, 600), 343));
    }
    std::unique_ptr<XmlDesignWizardSwatch> panel;
};

TEST_F(DesignPagePanelTest, APhotoAlbumsPagesStartBelowItsTwoButtonsAndAResetReflowEmptiesTheGallery)
{
    ShowPanel();
    ASSERT_NE(panel->GetGallery(), nullptr);
    // In a panel of 300 by 600 the side and bottom margins are 6, giving 300 - 6 = 294 and 600 - 6
    // = 594. The gallery's top of 30 is where the button bar ends, and the buttons are centred at
    // y = 15, half the bar's height.
    EXPECT_EQ(ClientRectIn(*panel->GetGallery(), *panel), CRect(6, 30, 294, 594));
    EXPECT_EQ(ClientRectIn(panel->GetButtonBar(), *panel), CRect(6, 0, 294, 30));
    ThemeBtn* add = panel->GetButtonBar().GetButton(XmlDesignWizardSwatch::AddPageCommand);
    ThemeBtn* remove = panel->GetButtonBar().GetButton(XmlDesignWizardSwatch::DeletePageCommand);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(add->GetCentre(), CPoint(12, 15));
    EXPECT_EQ(remove->GetCentre(), CPoint(86, 15));
    EXPECT_EQ(add->GetText(), CString(u"Add Page"));
    EXPECT_EQ(frame->wizard->GetPageGallery(), panel->GetGallery());

    // Fills the gallery first, so that the counts after the two commands can tell kept cells from
    // removed ones.
    panel->GetGallery()->SyncWithPages();
    ASSERT_GT(panel->GetGallery()->GetCellCount(), 0);
    frame->forwardHints = false;
    RunWizardCommand(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, TRUE, u"Family Album", XmlDesignPagePreserve(), 0));
    EXPECT_GT(panel->GetGallery()->GetCellCount(), 0) << "a reflow without a reset keeps the cells";
    // Only the last argument differs from the command before: 0 kept the cells, 1 empties the
    // gallery.
    RunWizardCommand(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, TRUE, u"Family Album", XmlDesignPagePreserve(), 1));
    EXPECT_EQ(panel->GetGallery()->GetCellCount(), 0);
    panel->DestroyWindow();
    panel.reset();
    // The wizard pointed at the panel's gallery while it was shown; once the panel is gone that
    // pointer must be null, or the wizard would keep a dangling one.
    EXPECT_EQ(frame->wizard->GetPageGallery(), nullptr);
}

TEST_F(DesignPagePanelTest, OtherKindsHaveNoButtonsAndTheirPagesFillThePanelFromTheTop)
{
    // The old wizard is released before its successor is built; assigning straight away would
    // construct the new one while the old still existed.
    frame->wizard.reset();
    frame->wizard = std::make_unique<XmlDesignWizard>(u"Card", DesignKindGreetingCard, CPtrArray(), CPtrArray(), CPtrArray());
    ASSERT_TRUE(frame->wizard->Prepare());
    ShowPanel();
    // The bar object is still there to ask, but it has no window, so the gallery's top moves up
    // from 30 to 0 while the other margins stay the same.
    EXPECT_EQ(panel->GetButtonBar().GetSafeHwnd(), nullptr);
    EXPECT_EQ(ClientRectIn(*panel->GetGallery(), *panel), CRect(6, 0, 294, 594));
}
