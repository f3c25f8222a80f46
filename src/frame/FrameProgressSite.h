#pragma once
// FrameProgressSite: what the progress windows' threads learn of the main frame: its window, the
// album view's window below which they stack, and whether the frame is minimised. The answers
// read window records only, so any thread may ask.
#include "src/controls/ProgressThreadRack.h"

#include <atomic>

class FrameProgressSite : public ProgressThreadSite {
public:
    // Registers this site with the rack for the frame's window; Detach gives the rack back its
    // site that knows no frame.
    void Attach(HWND frame);
    void Detach();

    HWND GetAlbumViewWindow() override;
    HWND GetMainFrameWindow() override { return m_frame.load(); }
    BOOL IsMainFrameMinimized() override;

private:
    std::atomic<HWND> m_frame{nullptr};
};
