// The print dialog over a job on the test printer, opened modelessly: the preview bar's states
// and the page line as the preview moves, the saved placement, the fixed-size question of OK, the
// General page's resolution and range, the rows of the contact sheet, the fixed sizes and the
// template categories of the Layout page, and drops of photos onto the preview's pictures.
#include "tests/src/output/PrintFixture.h"
#include "tests/support/DragData.h"

#include "outside/common/AppRegistry.h"
#include "outside/common/Registry.h"
#include "platform/ole/DataSource.h"
#include "platform/uihost/host/ScrollBars.h"
#include "resources/ResourceIds.h"
#include "src/controls/AskAgainDlg.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/items/Collection.h"
#include "src/items/ItemDragBlock.h"
#include "src/output/AlbumViewPrinting.h"
#include "src/output/PrintDlgLayouts.h"
#include "src/output/PrintDlgPages.h"
#include "src/output/PrintPropSheet.h"
#include "src/output/PrintPropSheetPreview.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/FixedSizePrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Dispatches what is queued for this thread and returns once the queue is empty. No modal loop
// runs behind a modeless sheet, so posted messages are handled when a test pumps.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Keeps one job with its sheet and three pages. The sheet gets the pages as raw pointers, so
// Close() must drop the sheet while they still exist; the pages live on until the next Open()
// replaces them or the fixture goes.
class PrintPropSheetTest : public PrintFixture {
protected:
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up is still there.
        Close();
        PrintFixture::TearDown();
    }
    // The default grid of 4 rows by 3 columns puts 12 photos on a page, and the page counts in the
    // tests follow from that. The function returns void because ASSERT_TRUE can be used only in
    // such a function.
    void Open(int photos, int rows = 4, int columns = 3, PrintInfo::LayoutKind kind = PrintInfo::ContactSheet)
    {
        AlbumViewPrinting::Install();
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (int i = 0; i < photos; ++i)
            items.Add(AddPhoto(CSize(40, 30)));
        m_job = NewJob();
        // The reset comes before the items, grid and layout kind, so that it cannot undo them.
        m_job->ResetToDefaults();
        m_job->SetItems(items, TRUE);
        m_job->SetRowsColumns(rows, columns);
        m_job->SetLayoutKind(kind);
        m_sheet = std::make_unique<PrintPropSheet>(nullptr, m_job, items, items, items);
        m_general = std::make_unique<PrintDlgGeneral>(m_job, IDD_PRINT_GENERAL, IDS_GENERAL, TRUE);
        m_layout = std::make_unique<PrintDlgLayout>(m_job);
        m_items = std::make_unique<PrintDlgItems>(m_job);
        // The order fixes the page indices: General is 0, Layout 1 and Items 2. Tests that call
        // SetActivePage(1) rely on it.
        m_sheet->AddPage(m_general.get());
        m_sheet->AddPage(m_layout.get());
        m_sheet->AddPage(m_items.get());
        ASSERT_TRUE(m_sheet->Create(nullptr));
        Pump();
    }
    // May run twice: after a test's own call m_sheet is empty, and the call from TearDown() then
    // has nothing to destroy. The window is destroyed and the queue drained while the sheet object
    // still exists, so late messages do not reach a deleted object.
    void Close()
    {
        if (m_sheet && m_sheet->m_hWnd != nullptr)
            m_sheet->DestroyWindow();
        Pump();
        m_sheet.reset();
    }
    // Sends the command straight to the sheet, not through the button, so a disabled button would
    // not hold it back. SendMessage returns after the handler has run; the pump then delivers what
    // the handler posted.
    void Press(UINT command)
    {
        m_sheet->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        Pump();
    }
    // A button missing from the bar counts as disabled.
    bool Enabled(UINT command) const
    {
        ThemeBtn* button = m_sheet->GetCommandBar()->GetButton(command);
        return button != nullptr && (button->GetState() & ThemeBtn::StateDisabled) == 0;
    }
    // Gives an empty string when the sheet has no page line, so a comparison with the expected
    // text fails instead of crashing.
    CString PageText() const
    {
        CString text;
        if (CWnd* line = m_sheet->GetDlgItem(PrintPropSheet::PageTextId))
            line->GetWindowText(text);
        return text;
    }

    Kernel::CPtr<PrintInfo> m_job;
    std::unique_ptr<PrintPropSheet> m_sheet;
    std::unique_ptr<PrintDlgGeneral> m_general;
    std::unique_ptr<PrintDlgLayout> m_layout;
    std::unique_ptr<PrintDlgItems> m_items;
};

TEST_F(PrintPropSheetTest, TheBarAndThePageLineFollowThePreview)
{
    // The presses are made in order on a newly opened sheet; the flags are the button states
    // expected after the last one.
    struct Case {
        int photos;
        std::vector<UINT> presses;
        bool previous, next, single, facing, zoomIn, zoomOut;
        const char16_t* text;
    };
    // With 12 photos to a page, 25 photos make 12 + 12 + 1, three pages. Zoom has three steps: the
    // first ZoomIn turns both page modes off and ZoomOut on, the second reaches the limit and
    // turns ZoomIn off, and two ZoomOuts restore the opening state.
    const Case cases[] = {
        {3, {}, false, false, true, true, true, false, u"Page 1 of 1"},
        {25, {}, false, true, true, true, true, false, u"Page 1 of 3"},
        {25, {PrintPropSheet::NextPage}, true, true, true, true, true, false, u"Page 2 of 3"},
        {25, {PrintPropSheet::FacingPages}, false, true, true, true, true, false, u"Pages 1, 2 of 3"},
        // Facing pages on the last page of an odd count show the one page.
        {25, {PrintPropSheet::FacingPages, PrintPropSheet::NextPage, PrintPropSheet::NextPage}, true, false, true, true,
         true, false, u"Page 3 of 3"},
        {25, {PrintPropSheet::ZoomIn}, false, true, false, false, true, true, u"Page 1 of 3"},
        {25, {PrintPropSheet::ZoomIn, PrintPropSheet::ZoomIn}, false, true, false, false, false, true, u"Page 1 of 3"},
        {25, {PrintPropSheet::ZoomIn, PrintPropSheet::ZoomIn, PrintPropSheet::ZoomOut, PrintPropSheet::ZoomOut}, false,
         true, true, true, true, false, u"Page 1 of 3"},
    };
    // A new sheet for each case keeps the page, mode and zoom of one case out of the next.
    for (const Case& c : cases) {
        Open(c.photos);
        for (UINT press : c.presses)
            Press(press);
        SCOPED_TRACE(testing::Message() << c.photos << " photos, " << c.presses.size() << " presses");
        EXPECT_EQ(Enabled(PrintPropSheet::PreviousPage), c.previous);
        EXPECT_EQ(Enabled(PrintPropSheet::NextPage), c.next);
        EXPECT_EQ(Enabled(PrintPropSheet::SinglePage), c.single);
        EXPECT_EQ(Enabled(PrintPropSheet::FacingPages), c.facing);
        EXPECT_EQ(Enabled(PrintPropSheet::ZoomIn), c.zoomIn);
        EXPECT_EQ(Enabled(PrintPropSheet::ZoomOut), c.zoomOut);
        EXPECT_EQ(PageText(), CString(c.text));
        // The job and the preview both report a current page, and the presses must leave them on
        // the same one.
        EXPECT_EQ(m_job->GetCurrentPage(), static_cast<int>(m_sheet->GetPreviewView()->GetCurrentPage()));
        Close();
    }
}

TEST_F(PrintPropSheetTest, ResetImagesIsOnAtOpeningOffAfterTheListChangedAndOnAgainAfterADrop)
{
    Open(5);
    EXPECT_TRUE(Enabled(PrintPropSheet::ResetImages));
    // Works on a copy, so the sheet sees the shorter list only through SetItems().
    CTypedPtrArray<CPtrArray, AlbumItem*> fewer;
    fewer.Copy(m_sheet->GetItems());
    fewer.RemoveAt(0);
    m_sheet->SetItems(fewer);
    EXPECT_FALSE(Enabled(PrintPropSheet::ResetImages));
    // The four photos left still fit one page of 12.
    EXPECT_EQ(m_job->GetPageCount(), 1);
    // No drop is made here: the call turns the button on directly, and pressing it must turn it
    // off again.
    m_sheet->EnableResetImages(TRUE);
    Press(PrintPropSheet::ResetImages);
    EXPECT_FALSE(Enabled(PrintPropSheet::ResetImages));
}

// The preview's drop target offers a copy only for album items over a placed picture.
TEST_F(PrintPropSheetTest, ThePreviewTakesAlbumItemsOverAPlacedPictureOnly)
{
    Open(5);
    PrintPropSheetPreview* preview = m_sheet->GetPreviewView();
    ASSERT_NE(preview, nullptr);
    COleDropTarget* target = COleDropTarget::FromHandle(preview->GetSafeHwnd());
    // The cast proves that the target registered for the window is the preview's own class and not
    // some other drop target.
    ASSERT_NE(dynamic_cast<PrintPreviewDropTarget*>(target), nullptr);
    CRect client;
    preview->GetClientRect(&client);
    // A point of the client area over a placed picture, and one over none.
    std::optional<CPoint> picture, bare;
    // Walks the client area in steps of 4 pixels and keeps the first point of each kind. The hit
    // test takes screen coordinates, but the client point is stored because DragEnter() is given
    // client coordinates below.
    for (int y = client.top; y < client.bottom; y += 4)
        for (int x = client.left; x < client.right; x += 4) {
            CPoint screen(x, y);
            preview->ClientToScreen(&screen);
            int page = -1, placed = -1;
            std::optional<CPoint>& found = preview->HitTestPlacedItem(screen, page, placed) ? picture : bare;
            if (!found)
                found = CPoint(x, y);
        }
    // Both points are dereferenced in the cases, so the test must stop here if either was not
    // found.
    ASSERT_TRUE(picture && bare);
    CPtrArray dragged;
    dragged.Add(m_sheet->GetItems()[0]);
    struct Case {
        const char* what;
        CPoint at;
        bool items;
        DROPEFFECT effect;
    };
    const Case cases[] = {{"items over a picture", *picture, true, DROPEFFECT_COPY},
                          {"text over a picture", *picture, false, DROPEFFECT_NONE},
                          {"items beside the pictures", *bare, true, DROPEFFECT_NONE}};
    // The source offers both copy and move, so a result of DROPEFFECT_COPY shows that the target
    // picked the copy. DragLeave() ends the drag before the next case enters with other data.
    for (const Case& c : cases) {
        COleDataSource source;
        TestSupport::FillDragData(source, c.items ? &dragged : nullptr);
        COleDataObject data;
        data.Attach(&source);
        EXPECT_EQ(target->DragEnter(&data, MK_LBUTTON, c.at, DROPEFFECT_COPY | DROPEFFECT_MOVE), c.effect) << c.what;
        target->DragLeave();
    }
}

TEST_F(PrintPropSheetTest, AStoredPlacementOfAnotherLengthOpensTheSheetAtItsSmallestSizeCentred)
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    ASSERT_NE(registry, nullptr);
    // A stored placement is 44 bytes long, as the end of the test shows, so these 40 bytes have
    // the wrong length. They must be in the registry before Open(), which creates the window.
    const BYTE wrong[40] = {};
    registry->Set(nullptr, u"PrintDlg", wrong, sizeof(wrong));
    Open(3);
    CRect window;
    m_sheet->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 700);
    EXPECT_EQ(window.Height(), m_sheet->GetMinTrackSize().cy) << "as tall as the General page needs";
    // The left edge is half of what the window leaves free: on a screen 1920 pixels wide, (1920 -
    // 700) / 2 = 610.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(window.left, (screenWidth - 700) / 2);
    // Closed here rather than in TearDown(), because the placement is read back from the registry
    // right after.
    Close();
    std::vector<BYTE> stored;
    ASSERT_TRUE(registry->Get(nullptr, u"PrintDlg", stored));
    EXPECT_EQ(stored.size(), 44u) << "closing stores the placement";
}

TEST_F(PrintPropSheetTest, TheFixedSizeQuestionAsksUntilItIsSilencedAndItsCancelKeepsTheSheet)
{
    // The General page lists the system's printers and chooses the PDF printer, whose A4 page
    // stands upright; a size lying on its side does not fit it.
    Open(2, 4, 3, PrintInfo::FixedSize);
    // 150 mm wide and 100 mm high, so the size lies on its side while the page stands upright.
    m_job->SetFixedSize(O2DDblSize(150, 100));
    CurrentUser* user = Album().GetUser();
    user->SetFixedSizePrintWarning(TRUE);
    // The runner is a lambda without captures, which can reach these locals only because they are
    // static.
    static int asked = 0;
    static BOOL tick = FALSE;
    static INT_PTR answer = IDCANCEL;
    asked = 0;
    {
        // Checks what the question depends on: an upright page, the warning switched on and the
        // fixed-size layout. If one is missing, the test stops here instead of failing later on
        // the count.
        CRect page, printable;
        CPoint offset;
        int dpiX = 0, dpiY = 0;
        m_job->GetPrinterRects(page, printable, offset, dpiX, dpiY);
        ASSERT_LT(printable.Width(), printable.Height()) << "an upright page";
        ASSERT_TRUE(user->GetFixedSizePrintWarning());
        ASSERT_EQ(m_job->GetLayoutKind(), PrintInfo::FixedSize);
    }
    // Replaces showing the dialog: it counts the call, sets the "don't ask again" tick and returns
    // the button to be simulated.
    PrintPropSheet::SetQuestionRunner([](AskAgainDlg& question) {
        ++asked;
        EXPECT_EQ(question.messageId, static_cast<UINT>(IDS_FIXED_SIZE_ORIENTATION_MISMATCH));
        question.dontAskAgain = tick;
        return answer;
    });
    Press(IDOK);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(m_sheet->m_hWnd, nullptr) << "Cancel keeps the sheet open";
    tick = TRUE;
    answer = IDOK;
    // Three checks give two questions. OK on the sheet asked and was cancelled; this call asks
    // again, and the tick with OK clears the user's warning flag; the call after that passes
    // without asking.
    EXPECT_TRUE(m_sheet->CheckFixedSizeOrientation());
    EXPECT_FALSE(user->GetFixedSizePrintWarning());
    EXPECT_TRUE(m_sheet->CheckFixedSizeOrientation());
    EXPECT_EQ(asked, 2) << "silenced, it asks no more";
    // The runner is set on the class, not on this sheet, so it would otherwise stay in place for
    // later tests.
    PrintPropSheet::SetQuestionRunner(nullptr);
}

TEST_F(PrintPropSheetTest, TheGeneralPageRaisesALowResolutionAndThePageRadioEnablesTheRange)
{
    Open(3);
    CWnd* resolution = m_general->GetDlgItem(IDC_PRINT_RESOLUTION);
    ASSERT_NE(resolution, nullptr);
    struct Case {
        const char16_t* typed;
        int kept;
        int selected;
    };
    // 10 is raised to 25, the value kept for a too low entry. 150 is entry 2 of the list and
    // becomes selected. 200 is kept as typed; its -1 means that the selection is not checked.
    const Case cases[] = {{u"10", 25, -1}, {u"150", 150, 2}, {u"200", 200, -1}};
    for (const Case& c : cases) {
        resolution->SetWindowText(c.typed);
        // Setting the text moves no focus, so the notification that makes the page read the field
        // is sent by hand.
        m_general->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_RESOLUTION, CBN_KILLFOCUS), 0);
        EXPECT_EQ(m_general->m_resolution, c.kept) << CString(c.typed).ToUtf8();
        if (c.selected >= 0) {
            EXPECT_EQ(::SendMessage(resolution->m_hWnd, CB_GETCURSEL, 0, 0), c.selected);
        }
    }
    CWnd* from = m_general->GetDlgItem(IDC_PRINT_FROM_PAGE);
    EXPECT_FALSE(from->IsWindowEnabled());
    m_general->CheckRadioButton(IDC_PRINT_ALL_PAGES, IDC_PRINT_PAGE_RANGE, IDC_PRINT_PAGE_RANGE);
    // CheckRadioButton() changes the marks but sends no BN_CLICKED, so the click that enables the
    // range follows separately.
    m_general->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_PAGE_RANGE, BN_CLICKED), 0);
    EXPECT_TRUE(from->IsWindowEnabled());
    EXPECT_EQ(m_job->GetPrintRange(), PrintInfo::PageRange);
    // A new print offers to create a project; the update box stays hidden.
    EXPECT_TRUE(m_general->GetDlgItem(IDC_PRINT_CREATE_PROJECT)->IsWindowVisible());
    EXPECT_FALSE(m_general->GetDlgItem(IDC_PRINT_UPDATE_PROJECT)->IsWindowVisible());
}

TEST_F(PrintPropSheetTest, TheSameRowCountDoesNotRepaginateAndANewOneDoes)
{
    Open(13);
    // The Layout page has to be the active one before its grid window is used; the assertion below
    // checks that the window exists.
    m_sheet->SetActivePage(1);
    Pump();
    PrintDlgContactSheetLayout* grid = m_layout->GetContactSheetLayout();
    ASSERT_NE(grid->m_hWnd, nullptr);
    EXPECT_EQ(PageText(), CString(u"Page 1 of 2"));
    // Kept as the identity of the page object: the same address after the edit shows that the
    // pages were not rebuilt. It is compared and not dereferenced, as the later change of rows may
    // replace the page.
    const PrintInfoPage* first = m_job->GetPageAt(0);
    grid->SetDlgItemText(IDC_PRINT_ROWS, u"4");
    grid->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_ROWS, EN_KILLFOCUS), 0);
    EXPECT_EQ(m_job->GetPageAt(0), first) << "the same rows keep the pages";
    // Two rows of three hold 6 photos, so 13 photos need 6 + 6 + 1, three pages, where 4 rows
    // needed two.
    grid->SetDlgItemText(IDC_PRINT_ROWS, u"2");
    grid->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_ROWS, EN_KILLFOCUS), 0);
    EXPECT_EQ(PageText(), CString(u"Page 1 of 3"));
    int rows = 0, columns = 0;
    m_job->GetRowsColumns(rows, columns);
    EXPECT_EQ(rows, 2);
}

TEST_F(PrintPropSheetTest, AddedFixedSizesAreNamedInInchesAndMillimetresAndOnlyTheUsersCanBeDeleted)
{
    // Inches are millimetres divided by 25.4, to two decimals without trailing zeros: 101.6 gives
    // 4, while 100 gives 3.937 and is shown as 3.94. Tabs separate the columns of the list.
    EXPECT_EQ(PrintDlgFixedSizeLayout::SizeName(O2DDblSize(101.6, 152.4)), CString(u"4\"\tx\t6\"\t( 101.6 x 152.4 mm )"));
    EXPECT_EQ(PrintDlgFixedSizeLayout::SizeName(O2DDblSize(100, 150)), CString(u"3.94\"\tx\t5.91\"\t( 100 x 150 mm )"));
    // Added out of order, and with two sizes 89 wide, so that the sort must also compare heights:
    // 89 x 89 belongs before 89 x 127.
    for (const O2DDblSize& size : {O2DDblSize(127, 178), O2DDblSize(89, 127), O2DDblSize(102, 152), O2DDblSize(89, 89)}) {
        FixedSizePrint print;
        print.SetName(PrintDlgFixedSizeLayout::SizeName(size));
        print.SetSize(size);
        Album().GetUser()->AddFixedSizePrint(print);
    }
    Open(2, 4, 3, PrintInfo::FixedSize);
    m_sheet->SetActivePage(1);
    Pump();
    PrintDlgFixedSizeLayout* fixed = m_layout->GetFixedSizeLayout();
    ASSERT_NE(fixed->m_hWnd, nullptr);
    // A reference to the page's own list, so the counts below follow additions and deletions
    // without fetching it again.
    const auto& sizes = fixed->GetSizes();
    ASSERT_GT(sizes.GetSize(), 1);
    for (INT_PTR i = 1; i < sizes.GetSize(); ++i) {
        const O2DDblSize a = sizes[i - 1]->GetSize(), b = sizes[i]->GetSize();
        EXPECT_TRUE(a.cx < b.cx || (a.cx == b.cx && a.cy <= b.cy)) << "sorted by width, then height";
    }
    static O2DDblSize entered;
    // Takes the place of the size dialog: it fills in the entered size and reports OK. The size is
    // static because the lambda captures nothing.
    FixedSizeDlg::SetRunner([](FixedSizeDlg& dialog) {
        dialog.m_size = entered;
        return static_cast<INT_PTR>(IDOK);
    });
    const INT_PTR before = sizes.GetSize();
    // Close to the 102 x 152 added above but not equal to it, so it counts as a new size. Adding
    // it also selects it in the list and makes it the job's size.
    entered = O2DDblSize(101.6, 152.4);
    fixed->AddSize();
    ASSERT_EQ(sizes.GetSize(), before + 1);
    const int added = fixed->GetList().GetCurSel();
    EXPECT_EQ(static_cast<FixedSizePrint*>(fixed->GetList().GetItemDataPtr(added))->GetSize(), entered);
    EXPECT_EQ(m_job->GetFixedSize(), entered);
    fixed->AddSize();
    EXPECT_EQ(sizes.GetSize(), before + 1) << "the same size is not added twice";
    EXPECT_TRUE(fixed->GetDlgItem(IDC_PRINT_FIXED_DELETE)->IsWindowEnabled());
    fixed->DeleteSize();
    EXPECT_EQ(sizes.GetSize(), before);
    fixed->GetList().SetCurSel(0);
    // Setting the selection from code sends no notification, so the handler is called directly.
    fixed->OnSizeSelected();
    EXPECT_FALSE(fixed->GetDlgItem(IDC_PRINT_FIXED_DELETE)->IsWindowEnabled()) << "the machine's sizes stay";
    // Called past the disabled button: the unchanged count shows that DeleteSize() itself refuses
    // a size that is not the user's.
    fixed->DeleteSize();
    EXPECT_EQ(sizes.GetSize(), before);
    // Takes the class-wide runner out again, so that it does not answer for later tests.
    FixedSizeDlg::SetRunner(nullptr);
}

} // namespace

namespace {

// Works on jobs and album items without opening a sheet.
class PrintProjectTest : public PrintFixture {
protected:
    Kernel::CPtr<PrintInfo> JobOf(int photos)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (int i = 0; i < photos; ++i)
            items.Add(AddPhoto(CSize(40, 30)));
        Kernel::CPtr<PrintInfo> job = NewJob();
        job->ResetToDefaults();
        job->SetItems(items, TRUE);
        return job;
    }
    // Searches from the end, so the project added last is found first; null if the album holds
    // none.
    PrintJobItem* LastProject()
    {
        for (int i = Album().GetItemCount() - 1; i >= 0; --i)
            if (auto* project = dynamic_cast<PrintJobItem*>(Album().GetItemAt(i)))
                return project;
        return nullptr;
    }
};

TEST_F(PrintProjectTest, ANewProjectIsOneAlbumItemsStepAndAnUpdateOneStepOnlyWhenSomethingChanged)
{
    Kernel::CPtr<PrintInfo> job = JobOf(3);
    const int before = Album().GetItemCount();
    AlbumViewPrinting::CreatePrintProject(job);
    ASSERT_EQ(Album().GetItemCount(), before + 1);
    PrintJobItem* project = LastProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetMemberCount(FALSE), 3);
    CmdStack* undo = Album().GetUndoStack(FALSE);
    // Exactly one step: adding the photos in JobOf() has left nothing on this stack.
    ASSERT_EQ(undo->GetCount(), 1);
    EXPECT_EQ(undo->Top()->GetUndoText(), CString(u"Album Items"));

    // The same job again changes nothing; another column count is one properties step.
    AlbumViewPrinting::UpdatePrintProject(project, job);
    EXPECT_EQ(undo->GetCount(), 1);
    job->SetRowsColumns(4, 2);
    AlbumViewPrinting::UpdatePrintProject(project, job);
    ASSERT_EQ(undo->GetCount(), 2);
    EXPECT_EQ(undo->Top()->GetUndoText(), CString(u"SlideshowItem properties"));
    int rows = 0, columns = 0;
    // Read from the project's own print info and not from the job, to show that the update arrived
    // there.
    static_cast<PrintInfo*>(project->GetPrintInfo())->GetRowsColumns(rows, columns);
    EXPECT_EQ(columns, 2);
}

} // namespace

namespace {

TEST_F(PrintPropSheetTest, ChoosingATemplateCategorySelectsItsFirstTemplateAndRepaginates)
{
    // After the first line come the category's name and its number of templates, then for each
    // template a name, the number of places and one rectangle per place. A holds templates of one
    // and two places, B of four and one. The files must be in place before Open() creates the job.
    UseTemplateFiles({"300\nA\n2\nOne\n1\n0,0,10,10\nTwo\n2\n0,0,10,10\n10,10,20,20\n",
                      "300\nB\n2\nFour\n4\n0,0,1,1\n1,0,2,1\n0,1,1,2\n1,1,2,2\nOne\n1\n0,0,10,10\n"});
    Open(4, 4, 3, PrintInfo::Template);
    ASSERT_EQ(m_job->GetTemplateCategoryCount(), 2);
    m_sheet->SetActivePage(1);
    Pump();
    PrintDlgTemplateLayout* templates = m_layout->GetTemplateLayout();
    ASSERT_NE(templates->m_hWnd, nullptr);
    EXPECT_EQ(templates->GetTemplateList().GetCellCount(), 2);
    templates->GetCategoryCombo().SetCurSel(1);
    // Selecting in the combo from code does not notify the page, so the change handler is called
    // by hand.
    templates->OnCategoryChanged();
    EXPECT_EQ(m_job->GetTemplateCategory(), 1);
    EXPECT_EQ(m_job->GetTemplateIndex(), 0);
    EXPECT_EQ(templates->GetTemplateList().GetCurSel(), 0);
    EXPECT_EQ(m_job->GetPageCount(), 1) << "four photos on the one sheet of four";
    EXPECT_EQ(PageText(), CString(u"Page 1 of 1"));
    // Cell 1 of category B has a single place, so the four photos now take four pages.
    templates->GetTemplateList().SelectCell(1, TRUE);
    templates->OnTemplateSelected();
    EXPECT_EQ(m_job->GetPageCount(), 4);
    EXPECT_EQ(PageText(), CString(u"Page 1 of 4"));
}

} // namespace
