// The program: the application object run over the host's message loop.
#include "platform/registry/Registry.h"
#include "platform/uihost/host/Application.h"
#include "src/app/LumivaultApp.h"

namespace {

CString JoinArguments(int argc, char** argv)
{
    CString text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += u" ";
        text += CString::FromUtf8(argv[i]);
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    int result = 0;
    {
        LumivaultApp app;
        app.SetCommandLineText(JoinArguments(argc, argv));
        result = AfxWinMain(argc, argv);
    }
    // The settings were written into the registry as the application went; now to disk.
    Registry::Flush();
    return result;
}
