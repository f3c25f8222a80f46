#include "src/views/photowell/PhotowellDateTimeCtrl.h"

#include "src/views/AlbumViewMode.h"

void PhotowellDateTimeCtrl::OnEndEdit()
{
    AutoDeleteDateTimeCtrl::OnEndEdit();
    // The tools may destroy this editor's window; nothing of it is used after the call.
    if (m_mode != nullptr)
        m_mode->EndToolEdits();
}
