#pragma once
// ContextControlBar: the main frame's docked "Context Tools" bar. It creates the pages of every
// context once, shows the current context's strip, tells the create-and-share pages the kind of
// the selected items (or of all shown items when none is selected) and closes itself when none
// of those pages has a button for them. Its pages' commands reach the frame's command groups.
#include <vector>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/ControlBar.h"
#include "src/frame/ContextBar.h"
#include "src/views/ContextModeHost.h"

class PhotowellMode;

class ContextControlBar : public OUIControlBar, public OUIBroadcast, public ContextBar, public ContextModeHost {
public:
    static constexpr int StartKind = 0x20;

    explicit ContextControlBar(int height);
    ~ContextControlBar() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    void OnClientAreaChanged(CRect rect) override;

    BOOL UpdatePages(Hint* hint) override { return OnHint(hint); }
    BOOL OnHint(Hint* hint);
    void LayoutPages(int key) override;
    void OnBeforeContextChange(int newKey) override;
    void OnAfterContextChange(int newKey) override;
    void GetBarRect(CRect& rect) override;

    virtual void UpdateItemKind();
    virtual void SetItemKind(int oldKind, int newKind);
    int GetItemKind() const { return m_itemKind; }
    // The kind of items whose kind words were met, in the order of precedence.
    static int ChooseItemKind(DWORD present);

    int GetContextKey() const override { return GetCurrentKey(); }
    void SetContextKey(int key) override { SetContext(key); }

protected:
    // The mode whose items give the kind: the active photowell mode.
    virtual PhotowellMode* GetKindMode() const;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreateAllPages();
    void CheckCreateShareEmpty();
    // The current pages' rectangles in the bar's client coordinates.
    std::vector<CRect> GetPageRects();

    int m_itemKind = StartKind;
    BOOL m_registered = FALSE;
};
