#pragma once
// ViewModeHost: the application's view mode, which the application object keeps and the mode
// commands switch. The commands find it as the running application.
class ViewModeHost {
public:
    virtual ~ViewModeHost() = default;
    // Nothing when the id is the current mode; otherwise the main album view switches to it.
    virtual void SetViewMode(int modeId) = 0;
    // 1 until the first switch.
    virtual int GetViewMode() const = 0;
};

// The running application's, or null.
ViewModeHost* GetViewModeHost();
