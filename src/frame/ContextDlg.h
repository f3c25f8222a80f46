#pragma once
// ContextDlg: the base of every page of a context bar: a child dialog holding a row of themed
// buttons over the painted bar background, with the page interface the bar lays out and feeds
// with hints. Its buttons send their commands to the bar; the page carries out none itself.
// ContextBarThemeBtn: the button of an item action, which knows for which item kinds it applies.
#include <climits>
#include <vector>

#include "platform/uihost/dialogs/Dialog.h"
#include "src/actions/ActionState.h"
#include "src/controls/DynamicLayout.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBar.h"
#include "src/controls/LumivaultStatusBar.h"
#include "src/controls/ThemeBtnBarSurface.h"

class ContextBar;
class Hint;

class ContextBarThemeBtn : public ThemeBtn {
public:
    explicit ContextBarThemeBtn(const ActionState& state) : m_actionState(state) {}
    ~ContextBarThemeBtn() override = default;

    BOOL IsAvailable(UINT kind) const { return m_actionState.IsAvailable(kind); }
    const ActionState& GetActionState() const { return m_actionState; }

private:
    ActionState m_actionState;
};

class ContextDlg : public CDialog, public ThemeBtnBar {
public:
    explicit ContextDlg(ContextBar* owner);
    ~ContextDlg() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Enter and Escape never close a page.
    void OnOK() override {}
    void OnCancel() override {}

    virtual UINT GetTemplateId() const = 0;
    // Hint 393 drops the cached background.
    virtual BOOL OnHint(Hint* hint);
    virtual int GetMinWidth() { return 100; }
    virtual int GetMaxWidth() { return INT_MAX; }
    virtual void OnIdleUpdatePrompt();
    virtual void PaintBackground(const CRect& clip);
    virtual void PaintButtons(const CRect& clip);
    virtual UINT GetHitParts(int index) { (void)index; return 7; }

    HWND GetBarWnd() const override { return m_hWnd; }
    void InvalidateBarRect(const CRect& rect) override;

    // Whether this page is the first (last) of its bar's current key, pages of no width left
    // out when asked.
    BOOL IsFirstPage(BOOL ignoreZeroWidth) const;
    BOOL IsLastPage(BOOL ignoreZeroWidth) const;
    // Wraps the labels to share the width and narrows overlapping ones, never below their
    // widest word; nothing again for the width fitted last.
    void FitLabels(int width);

    // Each button to the layout's position of its entry for the width; a null button or a
    // missing entry stays where it is.
    static void MoveWithLayout(const DynamicLayout* layout, const std::vector<ThemeBtn*>& buttons, int width);
    std::vector<ThemeBtn*> GetShownButtons() const;
    // The shown buttons moved with the layout, their labels fitted to the width (less the side
    // margins for a single button).
    void RepositionShownButtons(const DynamicLayout* layout, int width);

    ContextBar* GetOwnerBar() const { return m_owner; }
    ThemeBtnBarSurface& GetSurface() { return m_surface; }
    const CString& GetToolTipText() const { return m_surface.GetToolTipText(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    LRESULT OnThemeChanged();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCmdIdFromPoint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL IsEndPage(BOOL ignoreZeroWidth, BOOL first) const;

    ContextBar* m_owner;
    int m_fittedWidth = -1;
    ThemeBtnBarSurface m_surface;
};
