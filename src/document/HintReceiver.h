#pragma once
// The two sides a broadcast of hints talks to: each receiver (view, pane, command target,
// context bar), and the main frame that lists its panes, observers and context bar.
#include "platform/core/WinTypes.h"

#include <vector>

class Hint;

class HintReceiver {
public:
    virtual ~HintReceiver() = default;
    // With HintBroadcastCode the hint is handled; any other code only repaints.
    virtual void OnBroadcast(UINT code, Hint* hint) = 0;
};

class HintFrame {
public:
    virtual ~HintFrame() = default;
    // The docking farm's panes, in the farm's order.
    virtual void GetHintPanes(std::vector<HintReceiver*>& panes) = 0;
    // The broadcast observers, in registration order.
    virtual void GetHintObservers(std::vector<HintReceiver*>& observers) = 0;
    // The context control bar, or null before it exists.
    virtual HintReceiver* GetHintContextBar() = 0;
};
