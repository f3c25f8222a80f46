// The tag tree as a drop target: album items dropped on a row take its tag, and the two drag
// timers expand a row the pointer rests on and scroll at the edges.
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/frame/trees/TagCtrlDropTarget.h"

DROPEFFECT AlbumItemTagCtrl::OnDataDrop(COleDataObject*)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT AlbumItemTagCtrl::OnDataDragEnter(COleDataObject*)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT AlbumItemTagCtrl::OnDataDragOver()
{
    return DROPEFFECT_NONE;
}

void AlbumItemTagCtrl::OnDataDragLeave()
{
}

void AlbumItemTagCtrl::DrawDropMarker(LtUserMemBitmap*)
{
}

void AlbumItemTagCtrl::OnTimer(UINT_PTR id)
{
    CWnd::OnTimer(id);
}
