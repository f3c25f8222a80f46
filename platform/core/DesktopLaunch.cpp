#include "platform/core/DesktopLaunch.h"

#include "platform/core/CString.h"

#include <cerrno>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

bool Wait(pid_t pid, int& status)
{
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

BOOL LaunchDesktopOpener(LPCTSTR lpszDocument, DWORD* pExitCode)
{
    if (!lpszDocument || !*lpszDocument)
        return FALSE;
    std::string program = "xdg-open";
    std::string document = CString(lpszDocument).ToUtf8();
    char* argv[] = {program.data(), document.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return FALSE;
    if (!pExitCode) {
        std::thread([pid] {
            int status = 0;
            Wait(pid, status);
        }).detach();
        return TRUE;
    }
    int status = 0;
    if (!Wait(pid, status))
        return FALSE;
    *pExitCode = WIFEXITED(status) ? DWORD(WEXITSTATUS(status)) : DWORD(128 + WTERMSIG(status));
    return TRUE;
}
