/*
 * Gives a page its window behaviour and leaves the drawing and button tracking to the surface
 * object and the ThemeBtnBar base. Each mouse message goes to the dialog first and then to the bar
 * handler of the same name. Painting fills the surface with background and buttons and then
 * presents it to the window. When a page is resized, RepositionShownButtons puts the buttons at
 * their layout positions before FitLabels narrows labels that collide.
 */
#include "src/frame/ContextDlg.h"

#include <vector>

#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "src/document/Hint.h"
#include "src/frame/ContextBar.h"

BEGIN_MESSAGE_MAP(ContextDlg, CDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_THEMECHANGED()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_GETCMDIDFROMPOINT, OnGetCmdIdFromPoint)
END_MESSAGE_MAP()

ContextDlg::ContextDlg(ContextBar* owner)
    : m_owner(owner), m_surface(*this, *this, [this](int index) { return GetHitParts(index); })
{
}

ContextDlg::~ContextDlg()
{
    // The window goes while m_surface still exists, because messages sent during the closing can
    // reach handlers that use it. Overrides of derived pages no longer run at this point.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL ContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    CDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp()) {
        HICON icon = app->LoadIcon(128);
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    // The tooltip needs the page's window, so it cannot be made in the constructor.
    m_surface.CreateToolTip();
    return TRUE;
}

LRESULT ContextDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    // The tooltip is updated after the move has been handled, so it sees the new state of the
    // buttons. The handle is tested again because a handler may have destroyed the window.
    if (message == WM_MOUSEMOVE && m_hWnd != nullptr)
        m_surface.UpdateToolTip();
    return result;
}

BOOL ContextDlg::OnHint(Hint* hint)
{
    if (hint != nullptr && hint->GetHintId() == HintSysColorChange)
        m_surface.DropBackground();
    return TRUE;
}

void ContextDlg::InvalidateBarRect(const CRect& rect)
{
    if (m_hWnd != nullptr)
        InvalidateRect(&rect, TRUE);
}

BOOL ContextDlg::IsEndPage(BOOL ignoreZeroWidth, BOOL first) const
{
    std::vector<ContextDlg*> pages;
    // Positions are judged within the owner's current key, so a page of another key is neither
    // first nor last.
    if (m_owner == nullptr || !m_owner->GetPages(m_owner->GetCurrentKey(), pages))
        return FALSE;
    // Works on a copy, so the bar's own list keeps its pages. With widths 0, 120 and 200 the
    // second page becomes the first one.
    if (ignoreZeroWidth)
        std::erase_if(pages, [](ContextDlg* page) {
            CRect client;
            if (page->m_hWnd != nullptr)
                page->GetClientRect(&client);
            return client.Width() == 0;
        });
    if (pages.empty())
        return FALSE;
    return (first ? pages.front() : pages.back()) == this ? TRUE : FALSE;
}

BOOL ContextDlg::IsFirstPage(BOOL ignoreZeroWidth) const { return IsEndPage(ignoreZeroWidth, TRUE); }

BOOL ContextDlg::IsLastPage(BOOL ignoreZeroWidth) const { return IsEndPage(ignoreZeroWidth, FALSE); }

void ContextDlg::FitLabels(int width)
{
    const int count = GetButtonCount();
    // Without buttons the width is not recorded, so a later call at the same width still fits the
    // labels.
    if (count == 0 || (m_fittedWidth != -1 && m_fittedWidth == width))
        return;
    m_fittedWidth = width;
    for (int i = 0; i < count; ++i)
        GetButtonAt(i)->SetWrapWidth(width / count);
    // Repeats until a pass changes nothing, as a narrowed label may still touch its neighbour.
    // Only the left label of a pair gives way.
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 0; j + 1 < count; ++j) {
            ThemeBtn* left = GetButtonAt(j);
            const CRect mine = left->GetRect(ThemeBtn::PartLabel), next = GetButtonAt(j + 1)->GetRect(ThemeBtn::PartLabel);
            CRect overlap;
            if (!overlap.IntersectRect(&mine, &next))
                continue;
            // What the label can still lose before its widest word would no longer fit; at zero
            // the overlap is left as it is.
            const int excess = left->GetLabelExtent().cx - left->GetWordExtent().cx;
            if (excess <= 0)
                continue;
            int wrap = 0;
            left->GetWrapWidth(wrap);
            // Goes down by at most 4 pixels a pass, so that labels lose no more than they need: a
            // wrap width of 100 with an excess of 7 becomes 96, with an excess of 3 it becomes 97.
            left->SetWrapWidth(wrap - std::min(excess, 4));
            changed = true;
        }
    }
}

void ContextDlg::MoveWithLayout(const DynamicLayout* layout, const std::vector<ThemeBtn*>& buttons, int width)
{
    if (layout == nullptr)
        return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        CPoint position;
        // A button's place in the vector is also its layout entry. A caller that leaves a button
        // out must pass null for it, or those after it take the wrong positions.
        if (buttons[i] != nullptr && layout->GetPosition(static_cast<int>(i), width, &position))
            buttons[i]->SetCentre(position);
    }
}

std::vector<ThemeBtn*> ContextDlg::GetShownButtons() const
{
    std::vector<ThemeBtn*> shown;
    for (int i = 0; i < GetButtonCount(); ++i)
        shown.push_back(GetButtonAt(i));
    return shown;
}

void ContextDlg::RepositionShownButtons(const DynamicLayout* layout, int width)
{
    if (layout == nullptr)
        return;
    // The buttons move first because FitLabels compares label rectangles at their final places. A
    // single button loses the margin on both sides: width 100 with a margin of 6 leaves 88.
    MoveWithLayout(layout, GetShownButtons(), width);
    FitLabels(GetButtonCount() == 1 ? width - 2 * m_sideMargin : width);
}

void ContextDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // The cached background was made for the old size, so it is dropped before the surface takes
    // the new one.
    m_surface.DropBackground();
    m_surface.Resize(cx, cy);
}

BOOL ContextDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing, which avoids flicker; OnPaint covers the
    // clip area itself.
    return TRUE;
}

void ContextDlg::PaintBackground(const CRect& clip)
{
    // The two flags say whether the page has a neighbour on its left and on its right, with pages
    // of no width passed over.
    m_surface.PaintGradient(clip, IsFirstPage(TRUE) ? FALSE : TRUE, IsLastPage(TRUE) ? FALSE : TRUE);
}

void ContextDlg::PaintButtons(const CRect& clip)
{
    m_surface.PaintButtons(clip);
}

void ContextDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect clip;
    paint.GetClipBox(&clip);
    // The background has to come before the buttons, which are drawn over it; only the last step
    // touches the window's own device context.
    PaintBackground(clip);
    PaintButtons(clip);
    m_surface.Present(paint, clip);
}

void ContextDlg::OnMouseMove(UINT flags, CPoint point)
{
    CDialog::OnMouseMove(flags, point);
    OnBarMouseMove(flags, point);
}

void ContextDlg::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    OnBarLButtonDown(flags, point);
}

void ContextDlg::OnLButtonUp(UINT flags, CPoint point)
{
    CDialog::OnLButtonUp(flags, point);
    OnBarLButtonUp(flags, point);
}

void ContextDlg::OnCaptureChanged(CWnd* pWnd)
{
    CDialog::OnCaptureChanged(pWnd);
    OnBarCaptureChanged(pWnd);
}

LRESULT ContextDlg::OnThemeChanged()
{
    OnBarThemeChanged();
    return 0;
}

LRESULT ContextDlg::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The idle update only refreshes the prompt here; the state of the buttons is set by the bar's
    // OnUpdateCmdUI.
    OnIdleUpdatePrompt();
    return 0;
}

void ContextDlg::OnIdleUpdatePrompt()
{
    m_surface.ShowPromptForPointer();
}

LRESULT ContextDlg::OnGetCmdIdFromPoint(WPARAM wParam, LPARAM lParam)
{
    return m_surface.AnswerCmdIdFromPoint(wParam, lParam);
}

BOOL ContextDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the message first, since the dialog's own translation may consume it.
    m_surface.RelayToolTipEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}
