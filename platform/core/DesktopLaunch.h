#pragma once
// Starting other programs: the desktop's opener for a document, and any program with its
// arguments, always as an argument vector, never through a shell.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

// Starts the program (looked up on PATH when its name holds no "/") with the arguments, each
// passed as it is in UTF-8, so that no character of a path has a meaning. TRUE when the program
// started. With pExitCode the call waits for it to end and gives its exit status (128 plus the
// signal when a signal ended it); otherwise the program is left to run and is reaped when it ends.
BOOL LaunchProgram(const CString& program, const std::vector<CString>& arguments, DWORD* pExitCode = nullptr);

// Where the program is: a name holding "/" stands for itself, any other is looked up in PATH's
// absolute folders (a relative one would find programs in whatever the current folder is).
// Empty when it is not there or cannot be run, so a caller can say so before starting work.
CString FindProgram(const CString& program);

// The desktop's opener (xdg-open, found on PATH) started with the document as its one argument.
BOOL LaunchDesktopOpener(LPCTSTR lpszDocument, DWORD* pExitCode = nullptr);

// As LaunchProgram, waiting for the program and giving, besides its exit status, what it wrote
// to its standard output (UTF-8).
BOOL LaunchProgramForOutput(const CString& program, const std::vector<CString>& arguments, CString& output,
                            DWORD* pExitCode = nullptr);

// As LaunchProgram, waiting for the program, with its standard input read from one file and its
// standard output written into another (made or emptied); an empty path leaves that stream as it
// is. FALSE when a file cannot be opened or the program cannot be started.
BOOL LaunchProgramWithFiles(const CString& program, const std::vector<CString>& arguments, const CString& inputPath,
                            const CString& outputPath, DWORD* pExitCode);
