/*
 * Builds a settings pane for the types the studio's filter lists and passes the studio's updates
 * on to them. m_panes owns the panes; m_current merely points at one of them or is null. Updates
 * reach hidden panes too, so a pane is already up to date when ShowPane brings it up.
 */
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"

#include "src/fixphoto/studio/FixPhotoDlg.h"

BEGIN_MESSAGE_MAP(FixPhotoToolPropertiesDlg, OUIDialog)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

FixPhotoToolPropertiesDlg::~FixPhotoToolPropertiesDlg()
{
    // m_current points into m_panes, so it is dropped before the panes are deleted; a pane's
    // destructor then destroys its window.
    m_current = nullptr;
    m_panes.clear();
}

BOOL FixPhotoToolPropertiesDlg::OnInitDialog()
{
    const BOOL result = FixPhotoStudioPane::OnInitDialog();
    const Kernel::CPtr<FixPhotoFilter> filter = m_owner != nullptr ? m_owner->GetFilter() : Kernel::CPtr<FixPhotoFilter>();
    const Kernel::CPtr<FixPhotoFilterType> types = filter ? filter->GetFilterType() : Kernel::CPtr<FixPhotoFilterType>();
    for (int i = 0; types && i < types->GetCount(); ++i) {
        FixPhotoFilterType::Type type{};
        if (!types->GetAt(i, type))
            continue;
        // m_panes takes ownership of the new pane. A type without a dialog gets no entry, and
        // GetPane returns null for it.
        if (FixPhotoFilterDialog* pane = types->CreateFilterDialog(type, m_owner))
            m_panes[type].reset(pane);
    }
    // Pane templates are not visible: every pane starts hidden.
    for (auto& [type, pane] : m_panes)
        pane->CreatePane(this);
    // A size message that came before the panes existed moved none of them.
    LayoutPanes();
    return result;
}

FixPhotoFilterDialog* FixPhotoToolPropertiesDlg::GetPane(FixPhotoFilterType::Type type) const
{
    const auto found = m_panes.find(type);
    return found != m_panes.end() ? found->second.get() : nullptr;
}

void FixPhotoToolPropertiesDlg::ShowPane(FixPhotoFilterType::Type type)
{
    FixPhotoFilterDialog* pane = GetPane(type);
    if (pane == m_current)
        return;
    m_current = pane;
    // The new pane appears before the old one is hidden, so the area is not left bare in between.
    // For a type without a pane m_current becomes null and the loop hides them all.
    if (m_current != nullptr && m_current->GetSafeHwnd() != nullptr)
        m_current->ShowWindow(SW_SHOWNA);
    for (auto& [other, window] : m_panes) {
        if (window.get() != m_current && window->GetSafeHwnd() != nullptr)
            window->ShowWindow(SW_HIDE);
    }
}

void FixPhotoToolPropertiesDlg::UpdateFromFilter()
{
    for (auto& [type, pane] : m_panes)
        pane->UpdateFromFilter();
}

void FixPhotoToolPropertiesDlg::UpdateEnabled()
{
    for (auto& [type, pane] : m_panes)
        pane->UpdateEnabled();
}

void FixPhotoToolPropertiesDlg::OnToolChanged()
{
    for (auto& [type, pane] : m_panes)
        pane->OnToolChanged();
}

void FixPhotoToolPropertiesDlg::LayoutPanes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    for (auto& [type, pane] : m_panes) {
        if (pane->GetSafeHwnd() != nullptr)
            pane->MoveWindow(&client, TRUE);
    }
}

BOOL FixPhotoToolPropertiesDlg::OnEraseBkgnd(CDC*)
{
    // The panes cover the whole area.
    return TRUE;
}

void FixPhotoToolPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    LayoutPanes();
}
