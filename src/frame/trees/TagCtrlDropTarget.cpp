/*
 * Passes drag enter, over, leave and drop on to the tag tree, which also picks the drop effect for
 * the node under the pointer.
 */
#include "src/frame/trees/TagCtrlDropTarget.h"

#include "src/frame/trees/AlbumItemTagCtrl.h"

DROPEFFECT TagCtrlDropTarget::GetDropEffect(CWnd*, COleDataObject* data)
{
    // Data without items is refused before the tree is asked.
    if (!HasItems(data))
        return DROPEFFECT_NONE;
    return m_control->GetItemDropEffect(m_control->NodeAtPoint(GetDragPoint()));
}

void TagCtrlDropTarget::OwnerDragEnter(CWnd*, COleDataObject* data)
{
    m_control->OnDataDragEnter(data);
}

void TagCtrlDropTarget::OwnerDragOver(CWnd*, COleDataObject*)
{
    m_control->OnDataDragOver();
}

void TagCtrlDropTarget::OnDropItems(CWnd*, COleDataObject* data)
{
    m_control->OnDataDrop(data);
}

void TagCtrlDropTarget::OwnerDragLeave(CWnd*)
{
    m_control->OnDataDragLeave();
}
