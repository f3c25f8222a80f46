/*
 * Gives the studio's child dialogs their icon, their height and a shared Escape key; the height
 * can be asked for at any time and is 0 until the window exists.
 */
#include "src/fixphoto/studio/FixPhotoStudioPanes.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "src/controls/ProgramIcon.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"

BOOL FixPhotoStudioPane::OnInitDialog()
{
    ResourceHandleScope scope;
    const BOOL result = OUIDialog::OnInitDialog();
    SetProgramIcon(*this);
    return result;
}

int FixPhotoStudioPane::GetPaneHeight() const
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    CRect rect;
    GetWindowRect(&rect);
    return rect.Height();
}

// The base sees the message first, but its result is dropped for Escape: the cancel is sent
// synchronously and TRUE keeps the key from being dispatched.
BOOL FixPhotoStudioPane::PreTranslateMessage(MSG* pMsg)
{
    const BOOL result = OUIDialog::PreTranslateMessage(pMsg);
    // Escape in any pane of the studio cancels the studio.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) && m_owner != nullptr &&
        m_owner->GetSafeHwnd() != nullptr) {
        m_owner->SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return result;
}
