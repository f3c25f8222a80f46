/*
 * Puts the file version into a text while the object is built, taking a null text as empty.
 */
#include "outside/common/VersionString.h"

#ifndef LUMIVAULT_FILE_VERSION
#error "LUMIVAULT_FILE_VERSION comes from the build (platform/registry/CMakeLists.txt)"
#endif

OCVersionString::OCVersionString(LPCTSTR text) : CString(text ? text : u"")
{
    Replace(u"%=FileVersion%", FileVersion());
}

CString OCVersionString::FileVersion()
{
    // The empty u"" literal joins the macro's literal and makes the whole UTF-16.
    return CString(u"" LUMIVAULT_FILE_VERSION);
}
