#pragma once
// Keeps the layer's messages running while a Qt surface (a dialog, a pop-up menu) is modal, or
// while a long piece of work runs on a thread of its own.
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

// Runs work on a thread of its own while the calling thread dispatches its messages (none
// pre-translated), so that its windows keep painting and nothing waits for the calling thread
// meanwhile; returns work's answer once it has ended. A WM_QUIT that came meanwhile is posted
// again after it.
bool RunBesideMessages(const std::function<bool()>& work);
