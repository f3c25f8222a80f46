#include "src/frame/trees/TagCtrlDropTarget.h"

#include "src/frame/trees/AlbumItemTagCtrl.h"

DROPEFFECT TagCtrlDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    return m_control->OnDataDragEnter(pDataObject);
}

DROPEFFECT TagCtrlDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return m_control->OnDataDragOver();
}

BOOL TagCtrlDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    return m_control->OnDataDrop(pDataObject) != DROPEFFECT_NONE ? TRUE : FALSE;
}

void TagCtrlDropTarget::OnDragLeave(CWnd*)
{
    m_control->OnDataDragLeave();
}
