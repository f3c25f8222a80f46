#pragma once
// The disc-project library's process-wide settings: the name of the application using it.
#include "platform/core/CString.h"

class BurnProject {
public:
    // Set once at start-up; safe to call from any thread.
    static void SetAppName(const CString& name);
    static CString GetAppName();
};
