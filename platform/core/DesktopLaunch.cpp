/*
 * Starts programs with posix_spawnp, handing on this process's environment, and collects their
 * exit status. The launch functions build an ArgumentVector, spawn, and then reap the child
 * through Wait, on the calling thread or on a detached one. They differ in what happens to the
 * child's standard streams: inherited, read through a pipe, or opened on files. FindProgram stands
 * apart and starts nothing.
 */
#include "platform/core/DesktopLaunch.h"

#include "platform/core/ProgramArguments.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using ProgramArguments::ArgumentVector;
using ProgramArguments::ExitCodeOf;

namespace {

// A signal may interrupt waitpid before the child ends, so EINTR repeats the call; another error
// means there is no status to be had.
bool Wait(pid_t pid, int& status)
{
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// The check for a regular file matters because access grants X_OK on folders that may be searched.
// Links are followed, so a link to a program counts.
bool IsRunnableFile(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

CString FindProgram(const CString& program)
{
    const std::string name = program.ToUtf8();
    if (name.empty())
        return CString();
    if (name.find('/') != std::string::npos)
        return IsRunnableFile(name) ? program : CString();
    const char* path = std::getenv("PATH");
    // An unset PATH becomes an empty text, which yields no folders and so no program.
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (IsRunnableFile(candidate))
            return CString::FromUtf8(candidate);
    }
    return CString();
}

BOOL LaunchProgram(const CString& program, const std::vector<CString>& arguments, DWORD* pExitCode)
{
    if (program.IsEmpty())
        return FALSE;
    ArgumentVector argv(program, arguments);
    pid_t pid = 0;
    // posix_spawnp returns its error number directly, so any value but 0 is a failure.
    if (posix_spawnp(&pid, argv.texts[0].c_str(), nullptr, nullptr, argv.pointers.data(), environ) != 0)
        return FALSE;
    if (!pExitCode) {
        // Someone has to wait for the child or it would stay a zombie. The pid is captured by
        // value because this function returns before the thread is done.
        std::thread([pid] {
            int status = 0;
            Wait(pid, status);
        }).detach();
        return TRUE;
    }
    int status = 0;
    if (!Wait(pid, status))
        return FALSE;
    *pExitCode = ExitCodeOf(status);
    return TRUE;
}

BOOL LaunchProgramForOutput(const CString& program, const std::vector<CString>& arguments, CString& output,
                            DWORD* pExitCode)
{
    output.Empty();
    if (program.IsEmpty())
        return FALSE;
    ArgumentVector argv(program, arguments);
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the child, while the copy that dup2 makes on its
    // standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return FALSE;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.texts[0].c_str(), &actions, nullptr, argv.pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading, or the pipe would never report its end.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return FALSE;
    }
    std::string text;
    char buffer[4096];
    // The pipe is emptied before waiting: a child with more output than the pipe holds would
    // otherwise block in its write while the parent blocked in Wait.
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(pipeEnds[0]);
    int status = 0;
    if (!Wait(pid, status))
        return FALSE;
    // Converted in one piece, since a buffer boundary may fall inside a UTF-8 character.
    output = CString::FromUtf8(text);
    if (pExitCode)
        *pExitCode = ExitCodeOf(status);
    return TRUE;
}

BOOL LaunchProgramWithFiles(const CString& program, const std::vector<CString>& arguments, const CString& inputPath,
                            const CString& outputPath, DWORD* pExitCode)
{
    if (program.IsEmpty())
        return FALSE;
    ArgumentVector argv(program, arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string input = inputPath.ToUtf8();
    const std::string output = outputPath.ToUtf8();
    // These opens are carried out in the child before the program is executed, so the output file
    // may already be emptied when the program turns out not to start.
    if (!input.empty())
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv.texts[0].c_str(), &actions, nullptr, argv.pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || !Wait(pid, status))
        return FALSE;
    if (pExitCode)
        *pExitCode = ExitCodeOf(status);
    return TRUE;
}

BOOL LaunchDesktopOpener(LPCTSTR lpszDocument, DWORD* pExitCode)
{
    if (!lpszDocument || !*lpszDocument)
        return FALSE;
    return LaunchProgram(u"xdg-open", {CString(lpszDocument)}, pExitCode);
}
