/*
 * Passes each timer key on to the owning document, if there is one.
 */
#include "src/document/DocNotifyWnd.h"

#include "src/document/LumivaultDoc.h"

void DocNotifyWnd::OnNotify(UINT key)
{
    if (m_doc)
        m_doc->OnNotifyTimer(key);
}
