/*
 * Changes how the photo is looked at, by scrolling, zooming or laying out again, and keeps the
 * before and after views in step. Each command overrides Do alone and records only the target, not
 * the earlier view. Do marks the studio changed if the command was made to, adjusts the views and
 * then broadcasts a hint, which goes out even when there is no main window to adjust.
 */
#include "src/fixphoto/commands/CmdFixPhotoView.h"

#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

IMPLEMENT_DYNAMIC(CmdFixPhotoBitmapWndScrollPos, CmdFixPhoto)
IMPLEMENT_DYNAMIC(CmdFixPhotoBitmapWndZoom, CmdFixPhoto)
IMPLEMENT_DYNAMIC(CmdFixPhotoBitmapWndZoomToFit, CmdFixPhoto)
IMPLEMENT_DYNAMIC(CmdFixPhotoMainBitmapWndRefreshLayout, CmdFixPhoto)

namespace {

FixPhotoMainBitmapWnd* MainWnd(FixPhotoDlg* dlg)
{
    return dlg != nullptr ? dlg->GetMainWnd() : nullptr;
}

void ScrollView(BitmapWnd* view, int hPos, int vPos, BOOL updateNow)
{
    // A missing view, or one whose window is not created, is skipped, so callers may pass either.
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return;
    if (view->HasHScrollBar())
        view->BitmapWnd::SetHScrollPos(hPos, TRUE);
    if (view->HasVScrollBar())
        view->BitmapWnd::SetVScrollPos(vPos, TRUE);
    view->RecalcTransform();
    view->InvalidateRect(nullptr, TRUE);
    // InvalidateRect only marks the view for painting; UpdateWindow paints it at once instead of
    // when the message queue gets to it.
    if (updateNow)
        view->UpdateWindow();
}

// Hint 371 or 372, naming the before view as the receivers expect.
void BroadcastViewHint(FixPhotoDlg* dlg, int id)
{
    // The dialog must not be null here; each caller has checked it.
    FixPhotoBitmapWndHint hint(dlg, id, HintStepDo);
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
        hint.SetBitmapWnd(main->GetBeforeWnd());
    dlg->BroadcastHint(dlg, HintBroadcastCode, &hint);
}

} // namespace

CmdFixPhotoBitmapWndScrollPos::CmdFixPhotoBitmapWndScrollPos(FixPhotoDlg* dlg, BitmapWnd* view, BOOL updateNow,
                                                             UINT textId, BOOL modifies, int hPos, int vPos)
    : CmdFixPhoto(dlg, textId, modifies), m_hPos(hPos), m_vPos(vPos), m_view(view), m_updateNow(updateNow)
{
}

void CmdFixPhotoBitmapWndScrollPos::Do()
{
    CmdFixPhoto::Do();
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    // The view named by the command is scrolled first, even if it is neither of the main window's
    // two. The loop then gives the others the same absolute position and passes over m_view, so it
    // is not scrolled twice.
    ScrollView(m_view, m_hPos, m_vPos, m_updateNow);
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg)) {
        for (BitmapWnd* view : {static_cast<BitmapWnd*>(main->GetAfterWnd()), static_cast<BitmapWnd*>(main->GetBeforeWnd())}) {
            if (view != m_view)
                ScrollView(view, m_hPos, m_vPos, m_updateNow);
        }
    }
    FixPhotoHint hint(dlg, HintFixPhotoScrollPos, HintStepDo);
    Broadcast(hint);
}

CmdFixPhotoBitmapWndZoom::CmdFixPhotoBitmapWndZoom(FixPhotoDlg* dlg, UINT textId, BOOL modifies, float zoom,
                                                   BOOL keepCentre)
    : CmdFixPhoto(dlg, textId, modifies), m_zoom(zoom), m_keepCentre(keepCentre)
{
}

void CmdFixPhotoBitmapWndZoom::Do()
{
    CmdFixPhoto::Do();
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg); main != nullptr && main->GetAfterWnd() != nullptr) {
        // The centre is read before either zoom, since zooming changes the visible part. Both
        // views get the after view's centre, so they stay on the same spot: a visible part of
        // (100, 50, 500, 350) gives (300, 200).
        const CRect visible = main->GetAfterWnd()->GetVisibleBitmapRect();
        const CPoint centre((visible.left + visible.right) / 2, (visible.top + visible.bottom) / 2);
        main->GetAfterWnd()->SetZoomAt(m_zoom, m_keepCentre, centre);
        if (BitmapWnd* before = main->GetBeforeWnd())
            before->SetZoomAt(m_zoom, m_keepCentre, centre);
    }
    BroadcastViewHint(dlg, HintFixPhotoZoom);
}

void CmdFixPhotoBitmapWndZoomToFit::Do()
{
    CmdFixPhoto::Do();
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    // Without an after view the before view is left alone too, yet the hint below is still sent.
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg); main != nullptr && main->GetAfterWnd() != nullptr) {
        main->GetAfterWnd()->ZoomToFit();
        if (BitmapWnd* before = main->GetBeforeWnd())
            before->ZoomToFit();
    }
    BroadcastViewHint(dlg, HintFixPhotoZoomToFit);
}

void CmdFixPhotoMainBitmapWndRefreshLayout::Do()
{
    CmdFixPhoto::Do();
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
        main->RecalcLayout();
    FixPhotoHint hint(dlg, HintFixPhotoRefreshLayout, HintStepDo);
    Broadcast(hint);
}
