#pragma once
// Libraries of code loaded while the program runs.
#include "platform/core/WinTypes.h"

using FARPROC = void (*)();

// Loads the library at a full path. Loading runs the library's code, so only a regular file that
// neither group nor others may write, in a folder with the same property, is loaded; anything
// else is refused as not a library (ERROR_BAD_EXE_FORMAT), as is a file that is no library at
// all. Null on failure; ERROR_MOD_NOT_FOUND when nothing is at the path.
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
// The export of that exact name; null (ERROR_PROC_NOT_FOUND) when the library has none.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
BOOL FreeLibrary(HMODULE hLibModule);
