/*
 * Passes the stages of an edit on to the page, each after the base class has done its part: a
 * pause in typing commits the text, and Enter or Escape ends the edit.
 */
#include "src/dialogs/properties/GeneralPropertiesEditCtrl.h"

#include "platform/uihost/host/Input.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"

BEGIN_MESSAGE_MAP(GeneralPropertiesEditCtrl, AutoDeleteEditCtrl)
ON_WM_KEYUP()
ON_WM_CHAR()
END_MESSAGE_MAP()

void GeneralPropertiesEditCtrl::OnTypingPause()
{
    AutoDeleteEditCtrl::OnTypingPause();
    m_page->CommitEdit();
}

void GeneralPropertiesEditCtrl::OnEndEdit()
{
    AutoDeleteEditCtrl::OnEndEdit();
    m_page->EndEdit();
}

void GeneralPropertiesEditCtrl::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE || key == VK_RETURN) {
        OnEndEdit();
        return;
    }
    AutoDeleteEditCtrl::OnKeyUp(key, repeat, flags);
}

void GeneralPropertiesEditCtrl::OnChar(UINT character, UINT repeat, UINT flags)
{
    // 13 is the character Enter produces; returning here keeps it from the base class, in a
    // multi-line field too.
    if (character == 13) {
        OnEndEdit();
        return;
    }
    AutoDeleteEditCtrl::OnChar(character, repeat, flags);
}
