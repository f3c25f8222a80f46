#pragma once
// What the layer's program runs share: the argument vector exec takes, and an exit status as the
// runs report it (128 plus the signal when a signal ended the program).
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <string>
#include <sys/wait.h>
#include <vector>

namespace ProgramArguments {

// The program and its arguments in UTF-8, and the vector of pointers into them that exec takes.
struct ArgumentVector {
    ArgumentVector(const CString& program, const std::vector<CString>& arguments)
    {
        texts.reserve(arguments.size() + 1);
        texts.push_back(program.ToUtf8());
        for (const CString& argument : arguments)
            texts.push_back(argument.ToUtf8());
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
};

inline DWORD ExitCodeOf(int status)
{
    return WIFEXITED(status) ? DWORD(WEXITSTATUS(status)) : DWORD(128 + WTERMSIG(status));
}

} // namespace ProgramArguments
