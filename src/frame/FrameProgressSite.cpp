/*
 * Lends the progress threads an atomic copy of the frame's handle, stored before the site is
 * registered and cleared only after it is withdrawn.
 */
#include "src/frame/FrameProgressSite.h"

#include "platform/ui/DocView.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/WindowPlacement.h"

void FrameProgressSite::Attach(HWND frame)
{
    m_frame.store(frame);
    ProgressThreadRack::SetSite(this);
}

void FrameProgressSite::Detach()
{
    // Another site registered since then stays in place.
    if (&ProgressThreadRack::GetSite() == this)
        ProgressThreadRack::SetSite(nullptr);
    m_frame.store(nullptr);
}

HWND FrameProgressSite::GetAlbumViewWindow()
{
    const HWND frame = m_frame.load();
    return frame != nullptr ? ::GetDlgItem(frame, AFX_IDW_PANE_FIRST) : nullptr;
}

BOOL FrameProgressSite::IsMainFrameMinimized()
{
    return ::IsIconic(m_frame.load());
}
