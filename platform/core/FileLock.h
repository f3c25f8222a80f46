#pragma once
// Whether a process holds the exclusive lock of a lock file, as a running program's
// single-instance guard does for its whole run.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// TRUE while another open of the file holds its lock; FALSE for a missing file, a link or a
// file nobody locks. The file is neither made nor changed.
BOOL IsFileLockHeld(const CString& path);
