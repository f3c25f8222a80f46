#pragma once
// AlbumItemPropertiesDlg: the dialog inside the "Photo Information" bar: a row of three page
// buttons above a separator, and below it the current page (general, photo or metadata).
#include <memory>
#include <vector>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class AlbumItemPropertyTypeDlg;
class DynamicLayout;
class ThemeBtnBarWnd;

class AlbumItemPropertiesDlg : public OUIDialog, public OUIBroadcast {
public:
    static constexpr UINT IDD = IDD_ITEM_PROPERTIES;
    static constexpr UINT SeparatorId = 1766;
    static constexpr UINT PagePlaceId = 1765;
    // The page buttons, in the order of the pages.
    static constexpr UINT PageCommands[3] = {3560, 3561, 3562};

    AlbumItemPropertiesDlg();
    ~AlbumItemPropertiesDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Shows the page with that id, refreshed from the selection; the current one changes nothing.
    void SelectPage(int pageId);
    AlbumItemPropertyTypeDlg* FindPage(int pageId) const;
    template <class Page>
    Page* FindPageOf() const
    {
        return dynamic_cast<Page*>(FindPage(Page::PageId));
    }
    int GetCurrentPageId() const { return m_currentPageId; }
    void RefreshCurrentPage();

    const std::vector<std::unique_ptr<AlbumItemPropertyTypeDlg>>& GetPages() const { return m_pages; }
    ThemeBtnBarWnd* GetButtonBar() const { return m_buttonBar.get(); }

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CRect GetButtonRowRect() const;
    void CreateButtonBar();
    void LayoutControls();
    int ButtonWidth(int index) const;

    int m_currentPageId = 0;
    std::vector<std::unique_ptr<AlbumItemPropertyTypeDlg>> m_pages;
    int m_buttonGap = 10;
    int m_buttonMargin = 8;
    int m_buttonRowHeight = 40;
    std::unique_ptr<ThemeBtnBarWnd> m_buttonBar;
    std::unique_ptr<DynamicLayout> m_buttonLayout;
    int m_separatorInset = 5;
};
