#include "src/views/AlbumViews.h"

#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/WindowFromPoint.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModes.h"

LumivaultView* GetAlbumView()
{
    if (g_pAlbumDoc == nullptr || g_pAlbumDoc->GetViews().empty())
        return nullptr;
    return dynamic_cast<LumivaultView*>(g_pAlbumDoc->GetViews().front());
}

AlbumViewMode* FindShownMode(const AlbumViewModeHandle& handle)
{
    if (handle.IsNull() || g_pAlbumDoc == nullptr)
        return nullptr;
    for (CView* view : g_pAlbumDoc->GetViews())
        if (auto* albumView = dynamic_cast<LumivaultView*>(view))
            if (AlbumViewMode* mode = albumView->GetMode(); mode != nullptr && mode->GetSerial() == handle.GetSerial())
                return mode;
    return nullptr;
}

PhotowellMode* GetActivePhotowellMode()
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    if (mode == nullptr)
        return nullptr;
    switch (mode->GetModeId()) {
    case ViewModeId::Timeline:
    case ViewModeId::Folder:
    case ViewModeId::PhotowellInfoSwatch:
        return static_cast<PhotowellMode*>(mode);
    case ViewModeId::PhotowellInfo:
        return static_cast<PhotowellInfoMode*>(mode)->GetSwatchMode();
    case ViewModeId::Year:
    case ViewModeId::Month:
        // Beside the calendars, the Photos pane's view shows their items.
        for (CView* other : g_pAlbumDoc->GetViews())
            if (auto* photos = dynamic_cast<LumivaultView*>(other); photos != nullptr && photos != view)
                if (AlbumViewMode* shown = photos->GetMode(); shown != nullptr && shown->GetModeId() == ViewModeId::TimelineDate)
                    return static_cast<PhotowellMode*>(shown);
        return nullptr;
    default:
        return nullptr;
    }
}

void RelayToolTipEvent(const MSG* message, CWnd* owner, CToolTipCtrl* toolTip)
{
    if (message == nullptr || owner == nullptr || toolTip == nullptr || toolTip->GetSafeHwnd() == nullptr)
        return;
    if (message->message < WM_MOUSEFIRST || message->message > WM_MOUSELAST)
        return;
    MSG relayed = *message;
    if (HWND under = WindowFromPoint(message->pt); under != nullptr) {
        POINT point = message->pt;
        ::ScreenToClient(under, &point);
        relayed.hwnd = under;
        relayed.lParam = MAKELPARAM(point.x, point.y);
    }
    toolTip->RelayEvent(&relayed);
}
