/*
 * Judges what a drag over the view may do and forwards its enter, over, leave and drop steps to
 * the mode, which does the actual work.
 */
#include "src/views/photowell/PhotowellModeDropTarget.h"

#include "src/views/photowell/PhotowellMode.h"

DROPEFFECT PhotowellModeDropTarget::GetDropEffect(CWnd* window, COleDataObject* data)
{
    if (m_mode == nullptr || data == nullptr)
        return DROPEFFECT_NONE;
    // Items are tested before files, so a drag that offers both formats is judged as items and can
    // be refused even where files are welcome.
    if (HasItems(data)) {
        const BOOL ownView = window != nullptr && window == m_mode->GetView();
        return ownView && m_mode->CanReorderByDrag() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    return data->IsDataAvailable(CF_HDROP) && m_mode->AcceptsFileDrops() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

void PhotowellModeDropTarget::OwnerDragEnter(CWnd* window, COleDataObject* data)
{
    m_mode->OnDragEnter(window, data);
}

void PhotowellModeDropTarget::OwnerDragOver(CWnd* window, COleDataObject* data)
{
    m_mode->OnDragOver(window, data);
}

void PhotowellModeDropTarget::OnDropItems(CWnd*, COleDataObject* data)
{
    m_mode->OnDrop(data);
}

void PhotowellModeDropTarget::OwnerDragLeave(CWnd* window)
{
    m_mode->OnDragLeave(window);
}
