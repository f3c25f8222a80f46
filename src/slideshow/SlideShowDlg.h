#pragma once
// SlideShowDlg: the slideshow bar's contents, a row of themed transport buttons beside the
// progress strip. Its buttons' commands reach the slideshow command target through the
// slideshow's command group; Enter and Esc never end it.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/slideshow/SlideShowProgress.h"

#include <memory>

class SlideShowFrame;
class ThemeBtnBarWnd;

class SlideShowDlg : public OUIDialog, public OUIBroadcast {
public:
    static constexpr UINT IDD = IDD_SLIDESHOW;
    static constexpr UINT ButtonsPlaceId = IDC_SLIDESHOW_BUTTONS;
    static constexpr UINT ProgressPlaceId = IDC_SLIDESHOW_PROGRESS_PLACE;
    static constexpr DWORD ProgressStyle = 0x50800000;
    static constexpr DWORD ButtonBarStyle = 0x50000000;

    explicit SlideShowDlg(SlideShowFrame* frame);
    ~SlideShowDlg() override;

    SlideShowFrame* GetFrame() const { return m_frame; }
    SlideShowProgress& GetProgress() { return m_progress; }
    ThemeBtnBarWnd* GetButtonBar() const { return m_buttons.get(); }

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Keys pressed while the bar has the focus are the frame's keys.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnOK() override {}
    void OnCancel() override {}

private:
    void CreateButtons(const CRect& place);

    SlideShowProgress m_progress;
    std::unique_ptr<ThemeBtnBarWnd> m_buttons;
    SlideShowFrame* m_frame;
};
