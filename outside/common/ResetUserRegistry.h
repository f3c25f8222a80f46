#pragma once
// The start-up hooks that would clear the per-user settings of this and of older versions.
// The program asks for no reset of its own, so both leave every value as it is and give FALSE.
#include "platform/core/WinTypes.h"

BOOL OCResetUserRegistry(BOOL force, LPCTSTR product);
BOOL OCResetOldUserRegistry(BOOL force, LPCTSTR product);
