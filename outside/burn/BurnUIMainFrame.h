#pragma once
// BurnUIMainFrame: the disc designer's window, run modally by BurnUI::DoModal. Its main tool bar
// holds the disc format, play and pause of the preview, and the three ways of writing the disc
// (onto a disc, as an image file, an image onto a disc); under it the chapters (poster frames and
// titles) on the left and the preview of the whole timeline on the right. Closing it asks the
// project whether to save; a subclass adds its own buttons in CustomiseMainToolbar.
#include "outside/av/VideoPreview.h"
#include "outside/burn/BurnChapterList.h"
#include "outside/ui/BitmapManager.h"
#include "outside/ui/FrameWnd.h"
#include "outside/ui/ToolBarManager.h"
#include "platform/uihost/controls/ListBox.h"

class BurnUI;

class BurnUIMainFrame : public OUIFrameWnd {
    DECLARE_DYNCREATE(BurnUIMainFrame)
public:
    // The main tool bar's id.
    static constexpr UINT m_uiMainFrameToolBarID = 0xE800;
    // The designer's own commands.
    enum Command : UINT {
        ID_BURN_PLAY = 0x8310,
        ID_BURN_PAUSE,
        ID_BURN_WRITE_DISC,
        ID_BURN_WRITE_IMAGE,
        ID_BURN_WRITE_FROM_IMAGE,
    };
    static constexpr UINT kFormatComboId = 0x7F50;
    static constexpr UINT kChapterListId = 0x7F51;
    static constexpr UINT kPreviewId = 0x7F52;
    // The system menu's Close (WM_SYSCOMMAND): the frame asks whether to save, then closes.
    static constexpr UINT kSystemClose = 0xF060;

    BurnUIMainFrame();
    ~BurnUIMainFrame() override;

    // Makes the window over the parent for the project; FALSE when it cannot be made.
    BOOL CreateDesigner(BurnUI* project, CWnd* parent);
    // DoModal's answer once the window has closed: the project's result flags.
    int GetResult() const { return m_result; }

    OUIToolBar* GetMainToolBar() { return m_toolBar.GetSafeHwnd() != nullptr ? &m_toolBar : nullptr; }
    OUIBitmapManager& GetToolBarImages() { return m_images; }
    BurnChapterList& GetChapterList() { return m_chapters; }
    CComboBox& GetFormatCombo() { return m_format; }
    OrvelAV::CVideoPreviewWindow& GetPreview() { return m_preview; }
    // The preview shows the engine's frames and plays its sound.
    void ShowEngine(OrvelAV::CRenderEngine* engine);
    // Brings the tool bar's buttons up to date, as the idle time does.
    void UpdateCommandStates();
    // Shows the project's chapters again and asks for their posters.
    void ReloadChapters();
    // F1 anywhere in the designer shows its help page.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The help context of the designer's own window.
    static constexpr int kDesignerHelpContext = 7;
    // Where the designer keeps its bars between runs, below the application's key.
    static constexpr const char16_t* kBarStateSection = u"Burn Designer Bar State";
    // Whether the main tool bar shows (the user hides it from the bars' menu).
    BOOL IsToolBarShown() const;
    void RecalcLayout(BOOL bNotify = TRUE) override;

protected:
    // The tool bar made, a subclass adds its buttons; FALSE stops the window being made.
    virtual BOOL CustomiseMainToolbar();
    // Restores the bar state saved when the designer last closed.
    virtual void InitPersistance();
    // As the designer closes: keeps what InitPersistance restores next time.
    virtual void SavePersistance();

    BurnUI* GetProject() const { return m_project; }
    // Made hidden, the window then shows maximised when the restored state says so.
    void SetOpenMaximised(BOOL maximised) { m_openMaximised = maximised; }
    void Layout();
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnSysCommand(UINT id, LPARAM lParam);
    // Over the tool bar or the format strip: the menu of the designer's bars.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPlay();
    void OnPause();
    void OnWriteDisc();
    void OnWriteImage();
    void OnWriteFromImage();
    void OnFormatChanged();
    void OnUpdatePreview(CCmdUI* cmd);
    void OnUpdateWrite(CCmdUI* cmd);
    DECLARE_MESSAGE_MAP()

private:
    void ShowWriteFailure(const CString& error);

    BurnUI* m_project = nullptr;
    OUIToolBar m_toolBar;
    OUIBitmapManager m_images;
    CStatic m_formatLabel;
    CComboBox m_format;
    BurnChapterList m_chapters;
    OrvelAV::CVideoPreviewWindow m_preview;
    int m_result = 0;
    BOOL m_openMaximised = FALSE;
};
