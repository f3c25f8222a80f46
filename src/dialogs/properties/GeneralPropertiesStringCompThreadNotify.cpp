/*
 * Hands each timer tick to the page, with the key it came with.
 */
#include "src/dialogs/properties/GeneralPropertiesStringCompThreadNotify.h"

#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"

void GeneralPropertiesStringCompThreadNotify::OnNotify(UINT key)
{
    m_page->OnCompareTimer(key);
}
