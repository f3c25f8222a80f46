#pragma once
// Keeps the layer's messages running while a Qt surface (a dialog, a pop-up menu) is modal.
#include <functional>

struct ModalPumpResult {
    // WM_QUIT arrived: the caller ends its surface and posts it again once it has cleaned up.
    bool quit = false;
    int quitCode = 0;
};

// Dispatches messages, waiting when there are none, until up() answers false or WM_QUIT comes.
// The surface wakes the wait by posting WM_NULL to the thread when it closes. Accelerators and
// the other pre-translation run only with preTranslate (a menu loop translates none).
ModalPumpResult PumpWhileModal(const std::function<bool()>& up, bool preTranslate);
