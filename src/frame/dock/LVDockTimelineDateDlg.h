#pragma once
// LVDockTimelineDateDlg: the Timeline pane, the date navigator of the Date view. Every key press
// goes to the navigator; the main window's accelerators always work here.
#include <memory>

#include "src/frame/dock/LVDockDialogBase.h"

class TimelineDateCtrl;

class LVDockTimelineDateDlg : public LVDockDialogBase {
public:
    static constexpr UINT TemplateId = 833;
    static constexpr UINT NavigatorId = 132;

    LVDockTimelineDateDlg();
    ~LVDockTimelineDateDlg() override;

    TimelineDateCtrl* GetTimelineDateCtrl() const { return m_navigator.get(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The navigator fills itself from the Date view.
    void LoadPaneContents(int modeId) override;

protected:
    CWnd* GetFillControl() override;

private:
    std::unique_ptr<TimelineDateCtrl> m_navigator;
};
