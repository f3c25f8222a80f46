/*
 * Docks the page strip in the main frame and ties it to commands, hints and the item selection.
 * OnCreate builds the pages of the keys from GetContextKeys, and later context changes only place,
 * show and hide them. Hints come in through UpdatePages and OnHint, which may call UpdateItemKind;
 * that works out one kind for the items, lets the create-and-share pages adapt their buttons, and
 * then checks whether those pages still have any width. Commands from the pages go to the command
 * groups first and then to the docking frame.
 */
#include "src/frame/ContextControlBar.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/document/Hint.h"
#include "src/frame/ContextPages.h"
#include "src/frame/CreateShareContextDlg.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViews.h"
#include "src/views/ViewHints.h"
#include "src/views/commands/CmdAppMode.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

BEGIN_MESSAGE_MAP(ContextControlBar, OUIControlBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

namespace {

// The kinds in their order of precedence.
constexpr DWORD KindOrder[] = {
    AlbumItemKind::Photo,     AlbumItemKind::Project,  AlbumItemKind::Video,         AlbumItemKind::Audio,
    AlbumItemKind::SlideShow, AlbumItemKind::FlashSlideShow, AlbumItemKind::Calendar, AlbumItemKind::PhotoAlbum,
    AlbumItemKind::PhotoCard, AlbumItemKind::PostCard, AlbumItemKind::PrintJob,      AlbumItemKind::BurnSlideShow,
    AlbumItemKind::Unknown,
};
// Masks the kind words down to the bits counted as kinds, and lets the scan stop once all of them
// have been met.
constexpr DWORD AllKindBits = 0x7FFF;

} // namespace

ContextControlBar::ContextControlBar(int height) : ContextBar(height)
{
    // Without a main frame the bar is not registered; m_registered records the outcome so that the
    // destructor removes only what was added.
    if (MainFrame* frame = MainFrame::GetMainFrame())
        m_registered = frame->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this, 1);
}

ContextControlBar::~ContextControlBar()
{
    // The mode host is a shared pointer to this bar, so it is cleared before the bar goes, but
    // only if no other host has taken its place.
    if (GetContextModeHost() == this)
        SetContextModeHost(nullptr);
    if (MainFrame* frame = MainFrame::GetMainFrame(); frame != nullptr && m_registered)
        frame->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), this);
    // The pages are child windows of the bar: they go before the bar's window does.
    for (int key : GetContextKeys())
        SetPages(key, {});
}

BOOL ContextControlBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return OUIControlBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL ContextControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the command id is passed on here, with a plain CN_COMMAND; the frame below gets the
    // message parameters unchanged.
    if (OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr))
        return TRUE;
    // What no command group takes goes on to the frame, as a bar's commands do.
    if (CFrameWnd* frame = GetDockingFrame())
        frame->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

int ContextControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes Windows abandon the window, so pages are created only under a bar that
    // exists.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CreateAllPages();
    return 0;
}

void ContextControlBar::CreateAllPages()
{
    // A page's first field would take the keyboard as its dialog starts; the pages start hidden,
    // so the keyboard stays where it was.
    HWND focus = ::GetFocus();
    for (int key : GetContextKeys()) {
        std::vector<ContextDlg*> pages = MakeContextPages(this, key);
        for (ContextDlg* page : pages)
            page->Create(page->GetTemplateId(), this);
        SetPages(key, std::move(pages));
    }
    if (::GetFocus() != focus)
        ::SetFocus(focus);
    // Has to follow the loop, because SetItemKind finds the create-and-share pages through the
    // stored lists.
    UpdateItemKind();
}

void ContextControlBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // The base class does its own update first; the themed buttons belong to the pages, so they
    // are updated here one by one, for the current key alone.
    OUIControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    std::vector<ContextDlg*> pages;
    GetPages(GetCurrentKey(), pages);
    for (ContextDlg* page : pages) {
        const int count = page->GetButtonCount();
        for (int i = 0; i < count; ++i)
            UpdateThemeBtnCmdUI(this, page->GetButtonAt(i), i, count);
    }
}

LRESULT ContextControlBar::OnInitialUpdate(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI(TRUE, 0);
    return 0;
}

void ContextControlBar::GetBarRect(CRect& rect)
{
    // Without a window the rectangle stays empty. The margins then make its width negative, so the
    // layout leaves the pages at their least widths.
    rect.SetRectEmpty();
    if (m_hWnd != nullptr)
        GetClientRect(&rect);
}

void ContextControlBar::OnBeforeContextChange(int newKey)
{
    if (newKey == NoPages)
        return;
    // Shown at once rather than delayed, since SetContext measures the bar right after this hook.
    // Opening pages in a hidden bar would otherwise lay them out against an outdated size.
    if (CFrameWnd* frame = GetDockingFrame())
        frame->ShowControlBar(this, TRUE, FALSE);
}

void ContextControlBar::OnAfterContextChange(int newKey)
{
    // The bar is hidden only after the switch, when the old pages are already gone from view.
    if (newKey == NoPages)
        if (CFrameWnd* frame = GetDockingFrame())
            frame->ShowControlBar(this, FALSE, FALSE);
    if (m_hWnd != nullptr)
        OnIdleUpdateCmdUI(TRUE, 0);
    if (CurrentUser* user = MainFrame::GetAppSeam().GetCurrentUser())
        user->SetContextBarMode(newKey);
    if (m_hWnd != nullptr)
        Invalidate();
}

void ContextControlBar::LayoutPages(int key)
{
    ContextBar::LayoutPages(key);
    // The frame drawn around the strip follows the pages' rectangles, so moving the pages calls
    // for a repaint of the bar itself.
    if (m_hWnd != nullptr)
        Invalidate();
}

void ContextControlBar::OnClientAreaChanged(CRect rect)
{
    OUIControlBar::OnClientAreaChanged(rect);
    LayoutPages(GetCurrentKey());
}

BOOL ContextControlBar::OnHint(Hint* hint)
{
    // The qualified call matters: this class's UpdatePages calls OnHint, so an unqualified one
    // would recurse without end. A null hint still reaches the pages, but the result is FALSE.
    if (!ContextBar::UpdatePages(hint) || hint == nullptr)
        return FALSE;
    switch (hint->GetHintId()) {
    case HintContextMode:
    case HintItemAdd:
    case HintItemDelete: UpdateItemKind(); break;
    case HintPhotowellSelectionSet:
        // A selection change counts only when it comes from the active mode, because that is the
        // mode GetKindMode reads.
        if (auto* selection = dynamic_cast<PhotowellModeSelectionSetHint*>(hint);
            selection != nullptr && selection->GetMode() != nullptr && selection->GetMode() == GetActivePhotowellMode() &&
            selection->GetValue() != 0)
            UpdateItemKind();
        break;
    default: break;
    }
    return TRUE;
}

int ContextControlBar::ChooseItemKind(DWORD present)
{
    // The first kind in the table that is present wins: calendars together with videos give Video.
    // With no known kind present the answer is Photo.
    for (DWORD kind : KindOrder)
        if ((present & kind) != 0)
            return static_cast<int>(kind);
    return static_cast<int>(AlbumItemKind::Photo);
}

PhotowellMode* ContextControlBar::GetKindMode() const
{
    return GetActivePhotowellMode();
}

void ContextControlBar::UpdateItemKind()
{
    // Stays in force when there is no active mode; a mode without items gives Photo instead,
    // through ChooseItemKind.
    int kind = StartKind;
    if (PhotowellMode* mode = GetKindMode()) {
        Selection<PhotowellModeItem>::ItemArray selected;
        mode->GetSelection().GetItems(selected);
        // A selection replaces the shown items completely; the two are never mixed.
        PhotowellModeItem* const* items = selected.GetSize() > 0 ? selected.GetData() : mode->GetItemData();
        const INT_PTR count = selected.GetSize() > 0 ? selected.GetSize() : mode->GetItemCount();
        DWORD present = 0;
        for (INT_PTR i = 0; i < count; ++i) {
            const AlbumItem* item = items[i] != nullptr ? items[i]->GetAlbumItem() : nullptr;
            const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
            const DWORD word = status != nullptr ? status->GetKind() : 0;
            present |= word & AllKindBits;
            // Photo heads the order of precedence, so no later item can change the result once one
            // is found.
            if ((word & AlbumItemKind::Photo) != 0 || present == AllKindBits)
                break;
        }
        kind = ChooseItemKind(present);
    }
    if (kind != m_itemKind)
        SetItemKind(m_itemKind, kind);
    // Runs even when the kind is unchanged, since the create-and-share context may only just have
    // been opened. It comes after SetItemKind because it reads the widths that the new layout has
    // set.
    CheckCreateShareEmpty();
}

void ContextControlBar::SetItemKind(int oldKind, int newKind)
{
    (void)oldKind;
    std::vector<ContextDlg*> pages;
    GetPages(ContextBar::CreatePages, pages);
    BOOL changed = FALSE;
    // Each create-and-share page is told the new kind, even after an earlier one has reported a
    // change.
    for (ContextDlg* page : pages)
        if (auto* share = dynamic_cast<CreateShareContextDlg*>(page); share != nullptr && share->UpdateButtons(newKind))
            changed = TRUE;
    m_itemKind = newKind;
    if (changed) {
        // Other buttons can mean other page widths, so the strip is laid out again and painted at
        // once instead of at the next idle moment.
        LayoutPages(GetCurrentKey());
        if (m_hWnd != nullptr)
            UpdateWindow();
    }
}

void ContextControlBar::CheckCreateShareEmpty()
{
    // Only the create-and-share context closes itself; the other contexts stay open whatever their
    // pages' widths.
    if (GetCurrentKey() != ContextBar::CreatePages)
        return;
    std::vector<ContextDlg*> pages;
    GetPages(ContextBar::CreatePages, pages);
    for (ContextDlg* page : pages) {
        CRect client;
        if (page->m_hWnd != nullptr)
            page->GetClientRect(&client);
        // One page with any width keeps the bar open. A page without a window counts as having
        // none.
        if (client.Width() != 0)
            return;
    }
    // The bar closes itself, as a step of its own that nobody undoes.
    Kernel::CPtr<CmdContextMode> close = new CmdContextMode(IDS_CONTEXT_MODE, FALSE, NoPages);
    close->Do();
}

std::vector<CRect> ContextControlBar::GetPageRects()
{
    std::vector<CRect> places;
    std::vector<ContextDlg*> pages;
    GetPages(GetCurrentKey(), pages);
    for (ContextDlg* page : pages) {
        if (page->m_hWnd == nullptr)
            continue;
        CRect place;
        page->GetWindowRect(&place);
        ScreenToClient(&place);
        places.push_back(place);
    }
    return places;
}

BOOL ContextControlBar::OnEraseBkgnd(CDC* dc)
{
    // Leaves the pages out of the erase so that they do not flicker. Default handles the current
    // message with its own device context, so the clipping set here still applies.
    for (const CRect& place : GetPageRects())
        dc->ExcludeClipRect(&place);
    return static_cast<BOOL>(Default());
}

void ContextControlBar::OnPaint()
{
    CPaintDC paint(this);
    CRect strip;
    // Pages of no width add nothing, as UnionRect ignores empty rectangles.
    for (const CRect& place : GetPageRects())
        ::UnionRect(&strip, &strip, &place);
    if (strip.IsRectEmpty())
        return;
    // One pixel more on each side leaves a thin line around the pages: a strip of (5,5)-(305,45)
    // is filled as (4,4)-(306,46).
    strip.InflateRect(1, 1);
    paint.FillSolidRect(&strip, GetSysColor(COLOR_BTNSHADOW));
}
