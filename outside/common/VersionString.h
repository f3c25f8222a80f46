#pragma once
// OCVersionString: a text with every "%=FileVersion%" replaced by the program's file version.
#include "platform/core/CString.h"

class OCVersionString : public CString {
public:
    explicit OCVersionString(LPCTSTR text);

    // The version those texts get, "6.0.0.0" for this release.
    static CString FileVersion();
};
