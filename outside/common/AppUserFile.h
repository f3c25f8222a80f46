#pragma once
// OCAppUserFile: the program's per-user data folder, $XDG_DATA_HOME/<maker>/<product>/<version>.
#include "platform/core/CString.h"

class OCAppUserFile {
public:
    static OCAppUserFile* Instance();

    // Makes the folder named by relativePath ("Orvel\Lumivault\6.0"; "\" or "/" between names)
    // below the user's data folder, mode 0700, and keeps the install target. FALSE when the path
    // is not a plain relative path or the folder cannot be made. The flag has no use here.
    BOOL InitInstance(LPCTSTR installTarget, LPCTSTR relativePath, BOOL flag);

    // Empty until InitInstance succeeds.
    const CString& GetFolder() const { return m_folder; }
    const CString& GetInstallTarget() const { return m_installTarget; }

private:
    OCAppUserFile() = default;

    CString m_folder;
    CString m_installTarget;
};
