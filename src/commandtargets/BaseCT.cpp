/*
 * Keeps a target on the main frame's list from construction to destruction, skipping either step
 * when there is no main frame. Broadcasts come in through OnBroadcast, which passes only hints on
 * to the virtual OnHint.
 */
#include "src/commandtargets/BaseCT.h"

#include "outside/ui/MenuMgr.h"
#include "outside/ui/ToolBarManager.h"
#include "src/document/Hint.h"
#include "src/frame/MainFrame.h"

IMPLEMENT_DYNAMIC(BaseCT, OUICmdTarget)

BaseCT::BaseCT(CWnd* window) : m_pWindow(window)
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->AddCommandTarget(this);
}

BaseCT::~BaseCT()
{
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->RemoveCommandTarget(this);
}

void BaseCT::OnBroadcast(UINT code, Hint* hint)
{
    if (code == HintBroadcastCode)
        OnHint(hint);
}

int BaseCT::OnHint(Hint*)
{
    return 1;
}

void BaseCT::TrackToolBarMenu(UINT commandId, LPCTSTR menuName)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    OUIToolBarButton* button = frame != nullptr ? frame->GetToolBarManager()->GetToolBarButton(commandId) : nullptr;
    // A missing button leaves the menu null too, so the test below never reaches through a null
    // button.
    CMenu* menu = button != nullptr ? OUIMenuMgr::Instance()->GetDefaultMenu(menuName) : nullptr;
    if (menu == nullptr || button->GetToolBar() == nullptr)
        return;
    button->SetStyle(button->GetStyle() | OUI_TBSTATE_PRESSED);
    // Paints the pressed look now, because TrackPopupMenu does not return until the menu closes.
    button->GetToolBar()->UpdateWindow();
    CRect rect;
    button->GetRect(&rect);
    CPoint corner(rect.left, rect.bottom);
    button->GetToolBar()->ClientToScreen(&corner);
    menu->TrackPopupMenu(TPM_RIGHTBUTTON, corner.x, corner.y, frame);
    button->SetStyle(button->GetStyle() & ~OUI_TBSTATE_PRESSED);
}
