#pragma once
// InplaceTextEditHook: while one exists, every mouse-button press the program's thread receives,
// in any of its windows, is reported to it with the press's screen point, so that an in-place
// edit can end on a press outside it. Creating one starts the watch, destroying it ends it.
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

class InplaceTextEditHook {
public:
    InplaceTextEditHook();
    virtual ~InplaceTextEditHook();
    InplaceTextEditHook(const InplaceTextEditHook&) = delete;
    InplaceTextEditHook& operator=(const InplaceTextEditHook&) = delete;

    // The report may destroy this hook.
    virtual void OnClickAnywhere(POINT screenPoint) = 0;

    static InplaceTextEditHook* GetActive() { return s_active; }

private:
    static LRESULT GetMsgProc(int code, WPARAM wParam, LPARAM lParam);

    InplaceTextEditHook* m_previous = nullptr;
    HHOOK m_hook = nullptr;
    static inline InplaceTextEditHook* s_active = nullptr;
};
