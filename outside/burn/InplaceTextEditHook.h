#pragma once
// InplaceTextEditHook: while one exists, every mouse-button press the program's thread receives,
// in any of its windows, is reported to it with the press's screen point, so that an in-place
// edit can end on a press outside it; a press in another program's window, which the program never
// receives, is reported as the program losing the activation to it. Creating one starts the
// watch, destroying it ends it.
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <memory>

class InplaceTextEditHook {
public:
    InplaceTextEditHook();
    virtual ~InplaceTextEditHook();
    InplaceTextEditHook(const InplaceTextEditHook&) = delete;
    InplaceTextEditHook& operator=(const InplaceTextEditHook&) = delete;

    // The report may destroy this hook.
    virtual void OnClickAnywhere(POINT screenPoint) = 0;
    // The user went to another program's window: reported from the message loop once the
    // activation has left the program. The report may destroy this hook.
    virtual void OnOtherProgramActivated() = 0;

    static InplaceTextEditHook* GetActive() { return s_active; }

private:
    static LRESULT GetMsgProc(int code, WPARAM wParam, LPARAM lParam);

    class ActivationWatch;

    InplaceTextEditHook* m_previous = nullptr;
    HHOOK m_hook = nullptr;
    std::unique_ptr<ActivationWatch> m_activationWatch;
    static inline InplaceTextEditHook* s_active = nullptr;
};
