#pragma once
// LumivaultCommandLineInfo: the framework's command line with the program's own flag "import",
// which asks the running program to import from a device.
#include "platform/uihost/host/Application.h"

class LumivaultCommandLineInfo : public CCommandLineInfo {
public:
    LumivaultCommandLineInfo() = default;

    // The flag "import" in any letter case sets importFlag; every other parameter goes on to the
    // framework's parser, so the standard switches and the file name keep their meaning.
    void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast) override;
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    BOOL importFlag = FALSE;
};
