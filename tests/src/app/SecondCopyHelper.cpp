// A later copy of the program for the hand-over tests: it runs the real start-up with its own
// command line, prints each message box's text instead of showing it, and exits with 0 when
// start-up ended at the hand-over.
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/QtHost.h"
#include "src/app/LumivaultApp.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    LumivaultApp app;
    AfxSetCommandLine(argc, argv);
    QApplication application(argc, argv);
    InstallQtHost();
    SetMessageBoxAnswer([](const CString& text, const CString&, UINT) {
        std::printf("message: %s\n", text.ToUtf8().c_str());
        std::fflush(stdout);
        return IDOK;
    });
    const BOOL started = app.InitInstance();
    RemoveQtHost();
    return started ? 1 : 0;
}
