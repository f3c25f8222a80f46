#pragma once
// LVDockDiaryDlg: the Diary pane: the diary editor fills it. Keys stay with the diary text (the
// main accelerators are not translated here), and the pane's context menu is the text's.
#include "src/frame/AlbumItemDiaryDlg.h"
#include "src/frame/dock/LVDockDialogBase.h"

class LVDockDiaryDlg : public LVDockDialogBase {
public:
    static constexpr UINT TemplateId = 825;

    LVDockDiaryDlg();
    ~LVDockDiaryDlg() override;

    AlbumItemDiaryDlg* GetDiaryDlg() { return &m_diary; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnPaneContextMenu(CWnd* source, CPoint point) override;
    // The calendars' current day is shown.
    void LoadPaneContents(int modeId) override;

protected:
    CWnd* GetFillControl() override { return &m_diary; }

private:
    AlbumItemDiaryDlg m_diary;
};
