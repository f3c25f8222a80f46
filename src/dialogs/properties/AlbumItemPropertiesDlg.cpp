/*
 * Creates the pages as child dialogs that share one rectangle and shows one at a time, looked up
 * by page id and not by position in m_pages. Each resize runs LayoutControls, which stretches the
 * separator and the pages and spreads the buttons over their row. Switching refreshes a page from
 * the selection before it appears, and RefreshCurrentPage repeats that for the page already shown.
 */
#include "src/dialogs/properties/AlbumItemPropertiesDlg.h"

#include "platform/ui/Resources.h"
#include "src/controls/DynamicLayout.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"
#include "src/frame/MainFrame.h"

namespace {

// Runs parallel to PageCommands: CreateButtonBar uses the same index for both.
constexpr UINT kPageImages[3] = {IDB_PROPERTIES_GENERAL, IDB_PROPERTIES_PHOTO, IDB_PROPERTIES_METADATA};

} // namespace

BEGIN_MESSAGE_MAP(AlbumItemPropertiesDlg, OUIDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

AlbumItemPropertiesDlg::AlbumItemPropertiesDlg() : OUIDialog(IDD)
{
    // Without a main frame the dialog is not registered with the command group.
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

AlbumItemPropertiesDlg::~AlbumItemPropertiesDlg()
{
    // Each page stops its own workers as it goes.
    for (auto& page : m_pages)
        if (page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
    m_pages.clear();
    if (m_buttonBar && m_buttonBar->GetSafeHwnd() != nullptr)
        m_buttonBar->DestroyWindow();
    m_buttonBar.reset();
    m_buttonLayout.reset();
}

BOOL AlbumItemPropertiesDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    OUIDialog::OnInitDialog();
    m_pages.push_back(std::make_unique<AlbumItemGeneralPropertiesDlg>());
    m_pages.push_back(std::make_unique<AlbumItemPhotoPropertiesDlg>());
    m_pages.push_back(std::make_unique<AlbumItemMetaDataPropertiesDlg>());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        AlbumItemPropertyTypeDlg& page = *m_pages[i];
        page.Create(page.GetTemplateId(), this);
        // m_currentPageId is still 0 here, so the first page is shown and the others start hidden.
        page.ShowWindow(static_cast<int>(i) == m_currentPageId ? SW_SHOWNA : SW_HIDE);
    }
    // The bar must exist before LayoutControls can place it. Sizes arriving earlier find a null
    // m_buttonBar and place only the separator and any pages already created.
    CreateButtonBar();
    SetProgramIcon(*this);
    LayoutControls();
    SelectPage(AlbumItemGeneralPropertiesDlg::PageId);
    return TRUE;
}

BOOL AlbumItemPropertiesDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Reflection gets the command first; once it reports TRUE, the dialog's normal routing is not
    // tried.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CRect AlbumItemPropertiesDlg::GetButtonRowRect() const
{
    if (GetSafeHwnd() == nullptr)
        return CRect();
    CRect client;
    GetClientRect(&client);
    // With margin 8 and row height 40, a client 250 wide gives a row from (8, 8) to (242, 48),
    // which is 234 wide.
    return CRect(client.left + m_buttonMargin, client.top + m_buttonMargin, client.right - m_buttonMargin,
                 client.top + m_buttonMargin + m_buttonRowHeight);
}

void AlbumItemPropertiesDlg::CreateButtonBar()
{
    const CRect row = GetButtonRowRect();
    m_buttonBar = std::make_unique<ThemeBtnBarWnd>();
    m_buttonBar->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, row, this, 0xFFFF);
    m_buttonBar->OpenTheme();
    std::vector<ThemeBtn*> buttons;
    int widths = 0;
    for (int i = 0; i < 3; ++i) {
        auto* button = new ThemeBtn;
        button->Create(m_buttonBar.get(), PageCommands[i], kPageImages[i], u"PNG");
        m_buttonBar->AddButton(button);
        buttons.push_back(button);
        widths += button->GetBitmapSize().cx;
    }
    // The two gaps belong to three buttons; another button needs another gap here and entries in
    // both tables. Three buttons 32 wide in a row of 234 total 116, start at 59 and have centres
    // 75, 117 and 159.
    const int total = widths + 2 * m_buttonGap;
    int left = (row.Width() - total) / 2;
    std::vector<CPoint> centres;
    for (ThemeBtn* button : buttons) {
        const int width = button->GetBitmapSize().cx;
        const CPoint centre(left + width / 2, m_buttonRowHeight / 2);
        button->SetCentre(centre);
        centres.push_back(centre);
        left += width + m_buttonGap;
    }
    m_buttonLayout = std::make_unique<DynamicLayout>();
    // The row width recorded here is the reference for the centres; LayoutControls later asks for
    // positions at the actual width.
    m_buttonLayout->Init(row.Width(), centres, std::vector<int>(centres.size(), DynamicLayout::LayoutProportional));
}

void AlbumItemPropertiesDlg::LayoutControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (CWnd* separator = GetDlgItem(SeparatorId)) {
        CRect place;
        separator->GetWindowRect(&place);
        ScreenToClient(&place);
        separator->MoveWindow(client.left + m_separatorInset, place.top,
                              client.Width() - 2 * m_separatorInset, place.Height());
    }
    if (CWnd* placeholder = GetDlgItem(PagePlaceId)) {
        CRect place;
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        // The placeholder's left inset is also used on the right and at the bottom. The
        // placeholder itself is never moved, so it remains a fixed reference for later resizes.
        const int offset = place.left - client.left;
        const CRect pageRect(place.left, place.top, client.right - offset, client.bottom - offset);
        for (auto& page : m_pages)
            if (page->GetSafeHwnd() != nullptr)
                page->MoveWindow(&pageRect);
    }
    if (!m_buttonBar || m_buttonBar->GetSafeHwnd() == nullptr)
        return;
    const CRect row = GetButtonRowRect();
    m_buttonBar->MoveWindow(&row);
    const int count = m_buttonBar->GetButtonCount();
    std::vector<int> centres(static_cast<size_t>(count), 0);
    bool apart = true;
    for (int i = 0; i < count; ++i) {
        CPoint centre;
        // If no position is available the centre stays 0, which fails the distance test below and
        // leads to the packed row.
        if (m_buttonLayout && m_buttonLayout->GetPosition(i, row.Width(), &centre))
            centres[static_cast<size_t>(i)] = centre.x;
        if (i > 0) {
            // Half the gap is tolerated before the row counts as too tight: two buttons 32 wide
            // need centres at least 32 + 5 = 37 apart.
            const int least = (ButtonWidth(i - 1) + ButtonWidth(i)) / 2 + m_buttonGap / 2;
            apart = apart && centres[static_cast<size_t>(i)] - centres[static_cast<size_t>(i - 1)] >= least;
        }
    }
    // A row narrower than the one the positions were taken for would push the buttons into each
    // other: then they keep their gap, centred in the row.
    if (!apart) {
        int width = m_buttonGap * (count - 1);
        for (int i = 0; i < count; ++i)
            width += ButtonWidth(i);
        // Three buttons 32 wide take 116 with their gaps. In a row of 150 they start at 17, with
        // centres 33, 75 and 117. In a row narrower than 116 the start is negative and the buttons
        // run over both ends equally.
        int left = (row.Width() - width) / 2;
        for (int i = 0; i < count; ++i) {
            centres[static_cast<size_t>(i)] = left + ButtonWidth(i) / 2;
            left += ButtonWidth(i) + m_buttonGap;
        }
    }
    for (int i = 0; i < count; ++i)
        m_buttonBar->GetButtonAt(i)->SetCentre(CPoint(centres[static_cast<size_t>(i)], m_buttonRowHeight / 2));
    m_buttonBar->Invalidate();
}

int AlbumItemPropertiesDlg::ButtonWidth(int index) const
{
    // A missing bar or button counts as width 0, so the sums above need no test of their own.
    ThemeBtn* button = m_buttonBar ? m_buttonBar->GetButtonAt(index) : nullptr;
    return button != nullptr ? static_cast<int>(button->GetBitmapSize().cx) : 0;
}

void AlbumItemPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    LayoutControls();
}

void AlbumItemPropertiesDlg::SelectPage(int pageId)
{
    if (pageId == m_currentPageId)
        return;
    AlbumItemPropertyTypeDlg* oldPage = FindPage(m_currentPageId);
    // Set before Refresh, so that code asking for the current page during the refresh already gets
    // the new one.
    m_currentPageId = pageId;
    if (AlbumItemPropertyTypeDlg* newPage = FindPage(pageId)) {
        // Filled before it is shown, so old contents do not appear first. The old page is hidden
        // only afterwards, which avoids an empty gap between the two.
        newPage->Refresh();
        newPage->ShowWindow(SW_SHOWNA);
    }
    if (oldPage != nullptr)
        oldPage->ShowWindow(SW_HIDE);
}

AlbumItemPropertyTypeDlg* AlbumItemPropertiesDlg::FindPage(int pageId) const
{
    for (const auto& page : m_pages)
        if (page->GetPageId() == pageId)
            return page.get();
    // An id without a page is not an error: callers test for null, and the dynamic_cast in
    // FindPageOf passes null through.
    return nullptr;
}

void AlbumItemPropertiesDlg::RefreshCurrentPage()
{
    if (AlbumItemPropertyTypeDlg* page = FindPage(m_currentPageId))
        page->Refresh();
}
