#pragma once
// A frame holding a docking farm of the given kind, which lays its floating frames out first,
// as a program's main frame does.
#include "outside/ui/DockFarm.h"

namespace TestSupport {

template <class FarmType>
class FarmFrame : public CFrameWnd {
public:
    FarmType farm{this, true, false};
    void RecalcLayout(BOOL bNotify = TRUE) override
    {
        farm.DoRecalcLayout();
        CFrameWnd::RecalcLayout(bNotify);
    }
};

} // namespace TestSupport
