#include "src/frame/trees/AlbumItemTagCtrlEditCtrl.h"

#include "platform/uihost/host/Input.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"

BEGIN_MESSAGE_MAP(AlbumItemTagCtrlEditCtrl, AutoDeleteEditCtrl)
    ON_WM_KEYUP()
    ON_WM_CHAR()
END_MESSAGE_MAP()

void AlbumItemTagCtrlEditCtrl::OnTypingPause()
{
    // The first pause of an edit starts its undo step; every later one joins it.
    const BOOL merge = m_bPauseReported;
    AutoDeleteEditCtrl::OnTypingPause();
    m_control->CommitRename(merge);
}

void AlbumItemTagCtrlEditCtrl::OnEndEdit()
{
    AutoDeleteEditCtrl::OnEndEdit();
    m_control->EndRename();
}

void AlbumItemTagCtrlEditCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_RETURN || key == VK_ESCAPE) {
        OnEndEdit();
        return;
    }
    AutoDeleteEditCtrl::OnKeyUp(key, repeat, flags);
}

void AlbumItemTagCtrlEditCtrl::OnChar(UINT character, UINT repeat, UINT flags)
{
    if (character == 13) {
        OnEndEdit();
        return;
    }
    AutoDeleteEditCtrl::OnChar(character, repeat, flags);
}
