#pragma once
// SHFileOperation: copy, move, rename and delete of lists of files and folders, with deletes
// that may go to the trash. There is no dialog: without FOF_NOCONFIRMATION an existing
// target is kept (as if the user declined) and the operation counts as aborted.
#include "platform/core/WinTypes.h"

#define FO_MOVE 0x0001u
#define FO_COPY 0x0002u
#define FO_DELETE 0x0003u
#define FO_RENAME 0x0004u

#define FOF_MULTIDESTFILES 0x0001u
#define FOF_CONFIRMMOUSE 0x0002u
#define FOF_SILENT 0x0004u
#define FOF_RENAMEONCOLLISION 0x0008u
#define FOF_NOCONFIRMATION 0x0010u
#define FOF_WANTMAPPINGHANDLE 0x0020u
#define FOF_ALLOWUNDO 0x0040u
#define FOF_FILESONLY 0x0080u
#define FOF_SIMPLEPROGRESS 0x0100u
#define FOF_NOCONFIRMMKDIR 0x0200u
#define FOF_NOERRORUI 0x0400u
#define FOF_NOCOPYSECURITYATTRIBS 0x0800u
#define FOF_NORECURSION 0x1000u

using FILEOP_FLAGS = WORD;

struct SHFILEOPSTRUCT {
    HWND hwnd;
    UINT wFunc;
    LPCTSTR pFrom; // paths, each ended by a NUL, the list by one more
    LPCTSTR pTo;   // the same for FOF_MULTIDESTFILES, else one target folder or name
    FILEOP_FLAGS fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCTSTR lpszProgressTitle;
};
using LPSHFILEOPSTRUCT = SHFILEOPSTRUCT*;

// The progress an operation without FOF_SILENT shows while it runs.
class ShellFileProgress {
public:
    virtual ~ShellFileProgress() = default;
    // Before item index (from 0) of count, whose source is from: FALSE once the user asked to
    // stop, and the operation then ends after the item in hand.
    virtual BOOL Step(size_t index, size_t count, LPCTSTR from) = 0;
};

// Makes the progress of one operation over count items; null shows none.
using ShellFileProgressMaker = ShellFileProgress* (*)(HWND owner, UINT operation, size_t count);
// The previous maker is returned; null for none (the default).
ShellFileProgressMaker SetShellFileProgressMaker(ShellFileProgressMaker maker);
// The progress the installed maker makes for an operation of the program's own; null for none.
ShellFileProgress* MakeShellFileProgress(HWND owner, UINT operation, size_t count);

// 0 on success, else the error code of the first failure (the other items are still tried).
// Folders are copied and deleted with their contents; links inside them are copied or
// removed as links, never followed.
int SHFileOperation(LPSHFILEOPSTRUCT operation);
