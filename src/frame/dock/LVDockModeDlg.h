#pragma once
// LVDockModeDlg: the Photos pane, a further album view of the album beside the calendars.
#include "src/frame/dock/LVDockDialogBase.h"

class LumivaultView;

class LVDockModeDlg : public LVDockDialogBase {
public:
    static constexpr UINT TemplateId = 829;
    static constexpr UINT ViewId = 356;

    LVDockModeDlg();
    ~LVDockModeDlg() override;

    // The pane's album view; null before the dialog's window exists or after it went.
    LumivaultView* GetView() const { return m_view; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL AllowAccelerators(MSG* pMsg) override;

protected:
    CWnd* GetFillControl() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsEditingInPlace() const;
    // The view is a view of the album document and deletes itself with its window.
    LumivaultView* m_view = nullptr;
};
