// The context bar's pages on their own: the strip laid out between the pages' least and largest
// widths, the switch of contexts, labels fitted to a page, and where the edit, create-and-share
// and search pages put their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/frame/ContextBar.h"
#include "src/frame/ContextPages.h"
#include "src/frame/CreateShareContextDlg.h"
#include "src/frame/EditContextDlgs.h"
#include "src/frame/SearchContextDlgs.h"
#include "src/items/AlbumItemKinds.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// The call runs while the namespace-scope objects are initialised, before a fixture builds its
// application object or creates a window.
const bool g_qt = TestSupport::UseQtHost();

// A bar over a plain window, 510 pixels wide (500 between its margins), counting its layouts.
class TestBar : public ContextBar {
public:
    // The 95 handed to the base is the same height GetBarRect reports. With a margin of 5 on each
    // side, pages end up between 5 and 90.
    explicit TestBar(CWnd& window) : ContextBar(95), m_window(window) {}
    // A fixed rectangle makes the layout results independent of the 900 pixel parent window, so
    // the widths expected in the tests follow from 510 alone.
    void GetBarRect(CRect& rect) override { rect = CRect(0, 0, 510, 95); }
    void LayoutPages(int key) override
    {
        // Counts first and then runs the real layout, so a test can tell a repeated layout from a
        // skipped one without altering where pages go.
        ++layouts;
        ContextBar::LayoutPages(key);
    }
    int layouts = 0;

private:
    CWnd& m_window;
};

// A page of fixed limits with a number of labelled buttons.
class TestPage : public ContextDlg {
public:
    // The label pointer is stored, not copied, so it has to outlive the page. The tests pass
    // string literals, which last for the whole run.
    TestPage(ContextBar* owner, int minimum, int maximum, int buttons, const char16_t* label = u"Label")
        : ContextDlg(owner), m_minimum(minimum), m_maximum(maximum), m_buttons(buttons), m_label(label)
    {
    }
    // Borrows an existing dialog template just to have something to create from. The widths come
    // from the two overrides below and the buttons from OnInitDialog.
    UINT GetTemplateId() const override { return IDD_FIX_PHOTO_CONTEXT; }
    int GetMinWidth() override { return m_minimum; }
    int GetMaxWidth() override { return m_maximum; }
    BOOL OnInitDialog() override
    {
        // The base initialises first, then the buttons are added. Their centres are 40 apart, at
        // 30, 70 and 110 for three buttons, which is close enough for long labels to overlap.
        ContextDlg::OnInitDialog();
        for (int i = 0; i < m_buttons; ++i) {
            auto* button = new ThemeBtn;
            button->Create(this, 40100 + static_cast<UINT>(i), IDB_CONTEXT_STUDIO, u"PNG");
            button->SetCentre(CPoint(30 + 40 * i, 35));
            button->SetText(m_label, u"Arial", 10);
            // From here the page's own list knows the button, and GetButtonAt returns the buttons
            // in the order they were added.
            AddButton(button);
        }
        return TRUE;
    }

private:
    int m_minimum, m_maximum, m_buttons;
    const char16_t* m_label;
};

// Each test gets a fresh parent window and bar. Pages are children of the parent window, and the
// bar sees them only when a test passes them to SetPages. Tests about one page skip that and call
// its layout methods directly.
class ContextBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent has to be visible because IsWindowVisible also looks at the ancestors. Under
        // a hidden parent a shown page would still report FALSE. A failed creation ends the
        // set-up, and the test body is not run.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900,
                                    200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The page lists are emptied while the parent still exists, so the bar is not left holding
        // pages whose windows go down with the parent.
        bar.SetPages(1, {});
        bar.SetPages(2, {});
        bar.SetPages(3, {});
        parent.DestroyWindow();
    }
    // Creates the page modeless, so OnInitDialog has already run and the buttons exist when this
    // returns. It uses EXPECT because the fatal ASSERT macros need a function returning void. The
    // concrete type is returned, so tests can call methods that ContextDlg lacks.
    template <class Page>
    Page* Make(Page* page)
    {
        EXPECT_TRUE(page->Create(page->GetTemplateId(), &parent));
        return page;
    }
    static CRect PlaceOf(CWnd* page)
    {
        CRect place;
        // GetWindowRect answers in screen coordinates. Converting through the page's own parent
        // gives the coordinates the layout works in, wherever the window stands on the screen.
        page->GetWindowRect(&place);
        page->GetParent()->ScreenToClient(&place);
        return place;
    }
    std::vector<CPoint> Centres(ThemeBtnBar& page)
    {
        // The order is that of the button list, not from left to right. A tick box in the left
        // corner can therefore come last, as on the media type page.
        std::vector<CPoint> centres;
        for (int i = 0; i < page.GetButtonCount(); ++i)
            centres.push_back(page.GetButtonAt(i)->GetCentre());
        return centres;
    }

    // Declaration order matters here: the application object is built before the window and
    // outlives it, and the bar is built last because it keeps a reference to the parent.
    CWinApp app{u"Lumivault"};
    CWnd parent;
    TestBar bar{parent};
};

TEST_F(ContextBarTest, PagesGrowInTurnsUpToTheirLargestWidthAndTheRestStaysEmpty)
{
    // The smallest widths add up to 250 of the 500 pixels. The second page can grow by 200 and the
    // third by 10, which makes 460 and leaves 40 over. The first page has equal limits and cannot
    // grow.
    std::vector<ContextDlg*> pages = {Make(new TestPage(&bar, 100, 100, 1)), Make(new TestPage(&bar, 100, 300, 1)),
                                      Make(new TestPage(&bar, 50, 60, 1))};
    bar.SetPages(ContextBar::FixPages, pages);
    bar.SetContext(ContextBar::FixPages);
    EXPECT_EQ(bar.layouts, 1);
    const int widths[] = {100, 300, 60};
    int x = 5;
    // Pages must touch without gaps: x starts at the left margin and advances by each expected
    // width, so a wrong width also shows up in the places of the pages after it.
    for (size_t i = 0; i < pages.size(); ++i) {
        const CRect place = PlaceOf(pages[i]);
        EXPECT_EQ(place, CRect(x, 5, x + widths[i], 90)) << i;
        EXPECT_TRUE(pages[i]->IsWindowVisible()) << i;
        x += widths[i];
    }
    EXPECT_EQ(505 - x, 40) << "what no page can take stays empty";
    bar.SetContext(ContextBar::FixPages);
    EXPECT_EQ(bar.layouts, 1) << "the current key again does nothing";
    bar.SetContext(ContextBar::NoPages);
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    EXPECT_EQ(bar.GetCurrentKey(), ContextBar::NoPages);
}

TEST_F(ContextBarTest, ThreeGrowablePagesShareTenPixelsThreeAtATimeThenTheLastOne)
{
    // The smallest widths take 490 of 500 pixels. Three rounds of one pixel for each page use nine
    // of the ten left, and the last pixel goes to the first page: 160+4, 160+3 and 170+3.
    std::vector<ContextDlg*> pages = {Make(new TestPage(&bar, 160, 400, 1)), Make(new TestPage(&bar, 160, 400, 1)),
                                      Make(new TestPage(&bar, 170, 400, 1))};
    bar.SetPages(ContextBar::FixPages, pages);
    bar.SetContext(ContextBar::FixPages);
    EXPECT_EQ(PlaceOf(pages[0]).Width(), 164);
    EXPECT_EQ(PlaceOf(pages[1]).Width(), 163);
    EXPECT_EQ(PlaceOf(pages[2]).Width(), 173);
    EXPECT_EQ(PlaceOf(pages[2]).right, 505);
    EXPECT_TRUE(pages[0]->IsFirstPage(TRUE));
    EXPECT_FALSE(pages[1]->IsFirstPage(TRUE));
    EXPECT_TRUE(pages[2]->IsLastPage(TRUE));
}

TEST_F(ContextBarTest, LabelsShareThePageWidthAndOverlappingOnesNarrowDownToTheirWidestWord)
{
    auto* apart = Make(new TestPage(&bar, 100, 100, 3, u"Ab"));
    // Three buttons share 300 pixels, so each label may wrap at 100. The short text does not
    // overlap its neighbours, so that share stays as it is.
    apart->FitLabels(300);
    for (int i = 0; i < 3; ++i) {
        int wrap = 0;
        EXPECT_TRUE(apart->GetButtonAt(i)->GetWrapWidth(wrap));
        EXPECT_EQ(wrap, 100) << i;
    }
    // Buttons 40 apart with long labels: each left one narrows until it no longer overlaps or
    // only its widest word is left.
    auto* close = Make(new TestPage(&bar, 100, 100, 3, u"Create Slideshow Movie Now"));
    close->FitLabels(600);
    // Compares each button with its right neighbour, so the last one is not checked. The equal
    // share would be 600 / 3 = 200, and a wrap width below 200 proves that the label was narrowed.
    // The lower limit allows four pixels less than the widest word.
    for (int j = 0; j + 1 < 3; ++j) {
        ThemeBtn* left = close->GetButtonAt(j);
        CRect overlap;
        const CRect a = left->GetRect(ThemeBtn::PartLabel), b = close->GetButtonAt(j + 1)->GetRect(ThemeBtn::PartLabel);
        const bool overlapping = overlap.IntersectRect(&a, &b) != FALSE;
        EXPECT_TRUE(!overlapping || left->GetLabelExtent().cx <= left->GetWordExtent().cx) << j;
        int wrap = 0;
        left->GetWrapWidth(wrap);
        EXPECT_LT(wrap, 200) << j;
        EXPECT_GE(wrap, left->GetWordExtent().cx - 4) << j;
    }
}

TEST_F(ContextBarTest, TheEditPagesSpreadTheirButtonsOverTheWidth)
{
    auto* fix = Make(new FixPhotoContextDlg(&bar));
    EXPECT_EQ(fix->GetButtonCell(), CSize(44, 44));
    EXPECT_EQ(fix->GetMinWidth(), 297);
    fix->RepositionButtons(297);
    // The steps are 71, 71 and 70 pixels, so a width that does not divide evenly shows up as a
    // single pixel of difference. Keep these as exact values, since another way of rounding would
    // move a centre.
    EXPECT_EQ(Centres(*fix), (std::vector<CPoint>{{43, 35}, {114, 35}, {185, 35}, {255, 35}}));
    auto* rotate = Make(new RotateFlipContextDlg(&bar));
    EXPECT_EQ(rotate->GetMinWidth(), 422);
    rotate->RepositionButtons(422);
    EXPECT_EQ(Centres(*rotate), (std::vector<CPoint>{{71, 35}, {165, 35}, {259, 35}, {353, 35}}));
    auto* revert = Make(new RevertContextDlg(&bar));
    EXPECT_EQ(revert->GetMinWidth(), 80);
    EXPECT_EQ(revert->GetMaxWidth(), 100);
    // The lone button sits one pixel right of the middle at both limits: 80 / 2 + 1 = 41 and 100 /
    // 2 + 1 = 51.
    for (const auto& [width, x] : {std::pair{80, 41}, std::pair{100, 51}}) {
        revert->RepositionButtons(width);
        EXPECT_EQ(revert->GetButtonAt(0)->GetCentre(), CPoint(x, 35)) << width;
    }
    // Message 1292 names the command under a point of the page, 0 over its empty parts.
    for (const auto& [at, id] : {std::pair{CPoint(43, 35), UINT(ID_PHOTO_STUDIO)}, std::pair{CPoint(2, 80), 0u}}) {
        // The start value is neither of the expected answers. Over an empty part the page must
        // therefore write the 0 itself, as an untouched variable would fail the test.
        UINT answer = 12345;
        POINT point = at;
        // Both parameters carry addresses of local variables. That works because SendMessage
        // returns only after the page has handled the message.
        fix->SendMessage(WM_GETCMDIDFROMPOINT, reinterpret_cast<WPARAM>(&answer), reinterpret_cast<LPARAM>(&point));
        EXPECT_EQ(answer, id) << at.x;
    }
    // Enter and Escape leave a page open.
    fix->SendMessage(WM_COMMAND, IDOK);
    fix->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(::IsWindow(fix->m_hWnd));
    // The labels are the string table's, and the prompts come with the commands' own strings.
    EXPECT_EQ(rotate->GetButtonAt(0)->GetText(), CString(u"Rotate Left 90\u00b0"));
    EXPECT_EQ(fix->GetButtonAt(0)->GetCommandId(), static_cast<UINT>(ID_PHOTO_STUDIO));
}

TEST_F(ContextBarTest, TheCreateAndSharePagesShowExactlyTheButtonsOfTheKindInTheirCreationOrder)
{
    std::vector<ContextDlg*> pages = MakeContextPages(&bar, ContextBar::CreatePages);
    for (ContextDlg* page : pages)
        ASSERT_TRUE(page->Create(page->GetTemplateId(), &parent));
    bar.SetPages(ContextBar::CreatePages, pages);
    // Reads the buttons afresh on each call, page by page and then in list order, so comparing two
    // results checks which commands are present and also their order.
    auto visible = [&] {
        std::vector<UINT> commands;
        for (ContextDlg* page : pages)
            for (int i = 0; i < page->GetButtonCount(); ++i)
                commands.push_back(page->GetButtonAt(i)->GetCommandId());
        return commands;
    };
    const std::vector<UINT> all = visible();
    EXPECT_EQ(std::count(all.begin(), all.end(), ID_CREATE_SLIDESHOW_VCD), 0) << "no MPG export, no disc buttons";
    const std::vector<UINT> photo = {ID_FILE_PRINT,         ID_PHOTO_DISC,         ID_CREATE_SLIDESHOW,
                                     ID_CREATE_FLASH_SLIDESHOW, ID_SEND_TO_MOBILE, ID_SEND_TO_EMAIL,
                                     ID_SCREENSAVER,        ID_WALLPAPER,          ID_CREATE_PANORAMA,
                                     ID_CREATE_CALENDAR,    ID_CREATE_PHOTO_ALBUM, ID_CREATE_GREETINGS_CARD,
                                     ID_CREATE_POSTCARD,    ID_UPLOAD_TO_SOCIAL_SITE, ID_UPLOAD_TO_PHOTO_SITE};
    BOOL changed = FALSE;
    // The |= operator does not short-circuit, so each page is updated even after one has reported
    // a change. One changed page is enough to make the result TRUE.
    for (ContextDlg* page : pages)
        changed |= dynamic_cast<CreateShareContextDlg*>(page)->UpdateButtons(AlbumItemKind::Photo);
    EXPECT_TRUE(changed);
    EXPECT_EQ(visible(), photo);
    for (ContextDlg* page : pages)
        EXPECT_FALSE(dynamic_cast<CreateShareContextDlg*>(page)->UpdateButtons(AlbumItemKind::Photo))
            << "the same kind again changes nothing";
    // Slideshows only on the slideshow page; the others ask for no width.
    for (ContextDlg* page : pages)
        dynamic_cast<CreateShareContextDlg*>(page)->UpdateButtons(AlbumItemKind::SlideShow);
    // Comparing the two conditions checks both directions at once: the slideshow page must ask for
    // a width, and the other pages must ask for none.
    for (ContextDlg* page : pages)
        EXPECT_EQ(page->GetMinWidth() == 0, page->GetTemplateId() != IDD_SLIDESHOW_CONTEXT) << page->GetTemplateId();
    // Back to photos: the order is the creation order again.
    for (ContextDlg* page : pages)
        dynamic_cast<CreateShareContextDlg*>(page)->UpdateButtons(AlbumItemKind::Video);
    for (ContextDlg* page : pages)
        dynamic_cast<CreateShareContextDlg*>(page)->UpdateButtons(AlbumItemKind::Photo);
    EXPECT_EQ(visible(), photo);
}

TEST_F(ContextBarTest, TheDesktopPagePacksItsCellsAndSpreadsThemUpToItsLargestWidth)
{
    auto* desktop = Make(new DesktopContextDlg(&bar));
    desktop->UpdateButtons(AlbumItemKind::Photo);
    desktop->PlaceButtons();
    EXPECT_EQ(Centres(*desktop), (std::vector<CPoint>{{29, 35}, {84, 35}}));
    // Two buttons give 161 - 121 = 40 pixels of growth, twenty for each, in line with the single
    // button checked further down.
    EXPECT_EQ(desktop->GetMinWidth(), 121);
    EXPECT_EQ(desktop->GetMaxWidth(), 161);
    desktop->BuildLayout();
    // At 121 pixels the centres are nearly the packed ones. The 40 extra pixels at 161 move the
    // first by 10 and the second by 28, so the gap between them widens from 56 to 74.
    for (const auto& [width, first, second] : {std::tuple{121, 29, 85}, std::tuple{161, 39, 113}}) {
        desktop->RepositionButtons(width);
        EXPECT_EQ(Centres(*desktop), (std::vector<CPoint>{{first, 35}, {second, 35}})) << width;
    }
    // One button: the upload page's video upload, twenty pixels to grow.
    auto* upload = Make(new UploadContextDlg(&bar));
    upload->UpdateButtons(AlbumItemKind::Video);
    // The twenty pixels below hold for one button, so another count ends the test here instead of
    // giving a misleading width failure.
    ASSERT_EQ(upload->GetButtonCount(), 1);
    EXPECT_EQ(upload->GetMaxWidth() - upload->GetMinWidth(), 20);
}

TEST_F(ContextBarTest, TheSearchPagesKeepTheirTickBoxAndSpreadTheRest)
{
    auto* media = Make(new MediaTypeContextDlg(&bar));
    EXPECT_EQ(media->GetMinWidth(), 221);
    media->RepositionButtons(221);
    // The four media buttons are spread at steps of 49, 50 and 49 on the lower row. The last entry
    // is the tick box, which stays in its corner.
    EXPECT_EQ(Centres(*media), (std::vector<CPoint>{{37, 45}, {86, 45}, {136, 45}, {185, 45}, {12, 12}}));
    auto* ratings = Make(new RatingsContextDlg(&bar));
    EXPECT_EQ(ratings->GetMinWidth(), 158);
    ratings->RepositionButtons(200);
    EXPECT_EQ(ratings->GetButton(ID_FILTER_BY_RATING)->GetCentre(), CPoint(186, 12)) << "14 from the right edge";
    EXPECT_EQ(ratings->GetButton(SearchBarCommand::RatingTag)->GetCentre(), CPoint(12, 12));
    EXPECT_EQ(ratings->GetHitParts(0), ThemeBtn::PartImage) << "a star answers with its picture";
    // An index past the last button gives no parts, so callers may ask without checking the range
    // first.
    EXPECT_EQ(ratings->GetHitParts(99), 0u);
    auto* text = Make(new TextSearchContextDlg(&bar));
    EXPECT_EQ(text->GetMinWidth(), 145);
    auto* other = Make(new OtherContextDlg(&bar));
    other->RepositionButtons(100);
    EXPECT_EQ(other->GetButton(ID_FILTER_BY_DATE_PROPERTIES)->GetCentre(), CPoint(87, 12)) << "13 from the right";
    EXPECT_EQ(other->GetPictureCentre(), CPoint(50, 47));

    // The import page drops its fifth tile below 178 pixels and brings it back at its place.
    auto* history = Make(new HistoryContextDlg(&bar));
    EXPECT_EQ(history->GetMinWidth(), 146);
    // With these flags only the size changes, so the position and the null window in the calls
    // below are ignored. The new size alone makes the page choose its tiles.
    const UINT flags = SWP_NOZORDER | SWP_NOMOVE;
    history->SetWindowPos(nullptr, 0, 0, 178, 80, flags);
    EXPECT_EQ(history->GetShownTileCount(), 5);
    const CPoint wideArrow = history->GetButton(ID_FILTER_BY_IMPORT_HISTORY)->GetCentre();
    history->SetWindowPos(nullptr, 0, 0, 177, 80, flags);
    EXPECT_EQ(history->GetShownTileCount(), 4);
    // The fifth tile has left the button list altogether, so index 4 now holds the button that
    // followed it. Code that finds buttons by index must allow for this; looking them up by
    // command is not affected.
    EXPECT_EQ(history->GetButtonAt(4)->GetCommandId(), SearchBarCommand::ImportSessionTag);
    EXPECT_EQ(history->GetButton(ID_FILTER_BY_IMPORT_HISTORY)->GetCentre().x, 177 - 14) << "14 from the right edge";
    history->SetWindowPos(nullptr, 0, 0, 178, 80, flags);
    EXPECT_EQ(history->GetButtonAt(4)->GetCommandId(), SearchBarCommand::FirstImportTile + 4);
    EXPECT_EQ(history->GetButton(ID_FILTER_BY_IMPORT_HISTORY)->GetCentre(), wideArrow);
    EXPECT_FALSE(history->IsRetryTimerRunning()) << "no album, no sessions, nothing to wait for";
}

} // namespace
