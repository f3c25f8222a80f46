#include "platform/uihost/host/ModalPump.h"

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"

ModalPumpResult PumpWhileModal(const std::function<bool()>& up, bool preTranslate)
{
    ModalPumpResult result;
    while (up()) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            result.quit = true;
            result.quitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (!preTranslate || !AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return result;
}
