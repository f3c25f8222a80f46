/*
 * Catches the import flag ahead of the framework's parser; the narrow overload converts its UTF-8
 * text and joins the same path.
 */
#include "src/controls/LumivaultCommandLineInfo.h"

void LumivaultCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag && pszParam != nullptr && CString(pszParam).CompareNoCase(u"import") == 0) {
        importFlag = TRUE;
        // The base parser is bypassed here, so the work due after the last parameter has to be
        // triggered by hand.
        ParseLast(bLast);
        return;
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

void LumivaultCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString param = CString::FromUtf8(pszParam != nullptr ? pszParam : "");
    ParseParam(static_cast<LPCTSTR>(param), bFlag, bLast);
}
