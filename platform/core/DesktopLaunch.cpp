#include "platform/core/DesktopLaunch.h"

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

BOOL LaunchProgram(const CString& program, const std::vector<CString>& arguments, DWORD* pExitCode)
{
    if (program.IsEmpty())
        return FALSE;
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program.ToUtf8());
    for (const CString& argument : arguments)
        texts.push_back(argument.ToUtf8());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, texts[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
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

BOOL LaunchDesktopOpener(LPCTSTR lpszDocument, DWORD* pExitCode)
{
    if (!lpszDocument || !*lpszDocument)
        return FALSE;
    return LaunchProgram(u"xdg-open", {CString(lpszDocument)}, pExitCode);
}
