#pragma once
// The message the user sees when an album cannot be opened or saved, chosen from what went wrong.
#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"

// Empty when the user was already told (a CUserException). promptId names the string used when
// the exception says nothing more specific (0: the plain open or save failure).
CString SaveLoadExceptionMessage(const CString& path, CException* e, BOOL saving, UINT promptId);
// Shows the message through the installed exception reporter (the message box once the
// interface is up); returns the button chosen.
int ShowSaveLoadMessage(const CString& message);
