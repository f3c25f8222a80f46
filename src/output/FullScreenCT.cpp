/*
 * Turns the full-screen viewer's commands into calls on its dialog and frame. Handlers that act on
 * a photo look the dialog up through the frame on each call, so a command that comes while there
 * is no dialog is dropped. Where a handler needs the slider's position or the place for the menu,
 * it first finds the matching page of the bar. A layout change is posted to the dialog, while
 * closing is sent to the frame and has been handled when the call returns.
 */
#include "src/output/FullScreenCT.h"

#include "outside/2d/O2DLt.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/items/ItemTransforms.h"
#include "src/output/FullScreenBar.h"
#include "src/output/FullScreenDlg.h"
#include "src/output/FullScreenFrame.h"
#include "src/output/FullScreenPages.h"
#include "src/output/FullScreenZoomTable.h"

IMPLEMENT_DYNAMIC(FullScreenCT, BaseCT)

BEGIN_MESSAGE_MAP(FullScreenCT, BaseCT)
ON_COMMAND(ID_FULL_SCREEN_NEXT, OnNext)
ON_COMMAND(ID_FULL_SCREEN_PREVIOUS, OnPrevious)
ON_COMMAND(ID_EDIT_DELETE_FROM_ALBUM, OnDelete)
ON_COMMAND_RANGE(ID_RATING_1, ID_RATING_5, OnRating)
ON_COMMAND_RANGE(ID_RATING_0, ID_RATING_0, OnRating)
ON_COMMAND_RANGE(ID_RATING_CLEAR, ID_RATING_CLEAR, OnRating)
ON_COMMAND(ID_PHOTO_ROTATE_LEFT, OnRotateLeft)
ON_COMMAND(ID_PHOTO_ROTATE_RIGHT, OnRotateRight)
ON_COMMAND(ID_PHOTO_FLIP_HORIZONTAL, OnFlipHorizontal)
ON_COMMAND(ID_PHOTO_FLIP_VERTICAL, OnFlipVertical)
ON_COMMAND(ID_FULL_SCREEN_ACTION_MENU, OnActionMenu)
ON_COMMAND_RANGE(ID_FULL_SCREEN_SIDE_BY_SIDE, ID_FULL_SCREEN_ABOVE_BELOW, OnLayout)
ON_COMMAND(ID_FULL_SCREEN_ZOOM_TO_FIT, OnZoomToFit)
ON_COMMAND(ID_FULL_SCREEN_ACTUAL_SIZE, OnActualSize)
ON_COMMAND(FullScreenZoomDlg::SliderId, OnZoomSlider)
ON_COMMAND(ID_FULL_SCREEN_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_FULL_SCREEN_ZOOM_OUT, OnZoomOut)
ON_COMMAND(ID_FULL_SCREEN_SYNC, OnSync)
ON_COMMAND(ID_FULL_SCREEN_CLOSE, OnClose)
END_MESSAGE_MAP()

FullScreenCT::FullScreenCT(FullScreenFrame* frame) : BaseCT(frame), m_frame(frame)
{
    // Without a main frame there is no group manager to register with, and the target is built
    // unregistered.
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this, 1);
}

FullScreenCT::~FullScreenCT() = default;

// Asked of the frame each time and not kept, because the frame makes a new dialog for each
// viewing.
FullScreenDlg* FullScreenCT::View() const { return m_frame != nullptr ? m_frame->GetDialog() : nullptr; }

int FullScreenCT::OnHint(Hint* hint)
{
    // A hint that the base class answers with 0 stops here; otherwise the bar's pages see it too.
    if (BaseCT::OnHint(hint) == 0)
        return 0;
    if (FullScreenBar* bar = m_frame != nullptr ? m_frame->GetBar() : nullptr)
        bar->UpdatePages(hint);
    return 1;
}

void FullScreenCT::OnNext()
{
    if (FullScreenDlg* view = View())
        view->Step(0);
}

void FullScreenCT::OnPrevious()
{
    if (FullScreenDlg* view = View())
        view->Step(1);
}

void FullScreenCT::OnDelete()
{
    if (FullScreenDlg* view = View())
        view->DeleteCurrent();
}

// The five rating IDs must be consecutive, since the value is the offset from the first plus one:
// the third gives 2 + 1 = 3.
void FullScreenCT::OnRating(UINT nID)
{
    // Clear, from the action menu, takes the rating back to none as the 0 key does.
    const int rating = nID >= ID_RATING_1 && nID <= ID_RATING_5 ? static_cast<int>(nID - ID_RATING_1) + 1 : 0;
    if (FullScreenDlg* view = View())
        view->SetRating(rating);
}

namespace {

// Angles are in degrees; a right turn is passed as 270, three quarters of a turn the other way.
O2DLtGeneral Rotation(int angle)
{
    O2DLtGeneral transform;
    RotateTransform(angle, transform);
    return transform;
}

} // namespace

void FullScreenCT::OnRotateLeft()
{
    if (FullScreenDlg* view = View())
        view->ApplyTransform(Rotation(90));
}

void FullScreenCT::OnRotateRight()
{
    if (FullScreenDlg* view = View())
        view->ApplyTransform(Rotation(270));
}

void FullScreenCT::OnFlipHorizontal()
{
    // A negative factor mirrors that axis, so -1 for x swaps left and right without changing the
    // size.
    if (FullScreenDlg* view = View())
        view->ApplyTransform(O2DLtGeneral(O2DLtScale(-1.0, 1.0)));
}

void FullScreenCT::OnFlipVertical()
{
    if (FullScreenDlg* view = View())
        view->ApplyTransform(O2DLtGeneral(O2DLtScale(1.0, -1.0)));
}

void FullScreenCT::OnActionMenu()
{
    FullScreenDlg* view = View();
    FullScreenBar* bar = m_frame != nullptr ? m_frame->GetBar() : nullptr;
    std::vector<ContextDlg*> pages;
    if (view == nullptr || bar == nullptr || bar->GetSafeHwnd() == nullptr ||
        !bar->GetPages(FullScreenBar::ContextKey, pages))
        return;
    FullScreenActionDlg* page = nullptr;
    for (ContextDlg* candidate : pages)
        if (page == nullptr)
            page = dynamic_cast<FullScreenActionDlg*>(candidate);
    ThemeBtn* button = page != nullptr ? page->GetButton(ID_FULL_SCREEN_ACTION_MENU) : nullptr;
    if (button == nullptr)
        return;
    // The button's rectangle is in the page's client coordinates and has to be moved to screen
    // coordinates before it is compared with the window rectangles.
    CRect barRect, buttonRect = button->GetRect(ThemeBtn::PartFrame | ThemeBtn::PartImage), frameRect;
    bar->GetWindowRect(&barRect);
    page->ClientToScreen(&buttonRect);
    m_frame->GetWindowRect(&frameRect);
    // A bar in the lower half opens the menu upwards.
    const BOOL below = frameRect.CenterPoint().y < buttonRect.CenterPoint().y ? TRUE : FALSE;
    // Taking the height from the bar and not from the button keeps the menu off the bar. In a
    // frame from 0 to 1000 with the button centred at 950, 500 < 950 holds, so the menu's bottom
    // edge sits on the bar's top.
    const POINT point{buttonRect.left, below ? barRect.top : barRect.bottom};
    view->ShowActionMenu(point, below ? TPM_BOTTOMALIGN : 0);
}

void FullScreenCT::OnLayout(UINT nID)
{
    const int layout = nID == ID_FULL_SCREEN_SINGLE       ? FullScreenDlg::LayoutSingle
                       : nID == ID_FULL_SCREEN_SIDE_BY_SIDE ? FullScreenDlg::LayoutSideBySide
                                                            : FullScreenDlg::LayoutAboveBelow;
    // Posted, so this command has returned before the dialog adds or destroys photo windows.
    if (FullScreenDlg* view = View(); view != nullptr && view->GetSafeHwnd() != nullptr)
        view->PostMessage(WM_FULLSCREEN_SETLAYOUT, static_cast<WPARAM>(layout), 0);
}

void FullScreenCT::OnZoomToFit()
{
    if (FullScreenDlg* view = View())
        view->ZoomToFit();
}

void FullScreenCT::OnActualSize()
{
    if (FullScreenDlg* view = View())
        view->SetZoomIndex(view->GetZoomIndexForPercent(100.0f), TRUE, TRUE);
}

void FullScreenCT::OnZoomSlider()
{
    FullScreenDlg* view = View();
    FullScreenBar* bar = m_frame != nullptr ? m_frame->GetBar() : nullptr;
    auto* page = bar != nullptr ? dynamic_cast<FullScreenZoomDlg*>(bar->FindPage(FullScreenBar::ContextKey, IDD_FULL_SCREEN_ZOOM))
                                : nullptr;
    // The slider's position is taken as the zoom index itself, so its steps must match those of
    // the zoom table.
    if (view != nullptr && page != nullptr && page->GetSlider().GetSafeHwnd() != nullptr)
        view->SetZoomIndex(page->GetSlider().GetPos(), TRUE, TRUE);
}

void FullScreenCT::OnZoomIn()
{
    // The step counts from the table entry nearest to the present zoom, so a fitted photo whose
    // zoom lies between two entries goes to a neighbour of the nearest one.
    if (FullScreenDlg* view = View())
        view->SetZoomIndex(view->GetCurrentZoomIndex() + 1, TRUE, TRUE);
}

void FullScreenCT::OnZoomOut()
{
    if (FullScreenDlg* view = View())
        view->SetZoomIndex(view->GetCurrentZoomIndex() - 1, TRUE, TRUE);
}

void FullScreenCT::OnSync()
{
    if (FullScreenDlg* view = View())
        view->SetPanZoomSync(!view->GetPanZoomSync());
}

void FullScreenCT::OnClose()
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SendMessage(WM_FULLSCREEN_CLOSE, 0, 0);
}
