#pragma once
// OCAppRegistry: the program's registry roots, made once at start-up from the maker, product and
// version names: the per-user root HKEY_CURRENT_USER\<maker>\<product>\<version> and the same path
// below HKEY_LOCAL_MACHINE. The OCRegistry objects it gives belong to it and live for the run.
#include "outside/common/Registry.h"

#include <memory>

class OCAppRegistry {
public:
    // The roots GetRegistry knows.
    enum RegistryType : int { UserRoot = 0, MachineRoot = 2 };

    static OCAppRegistry* Instance();

    // makerKey and commonKey are paths below the root keys ("Software\Orvel", "Software\Orvel\Common");
    // the program's own key is makerKey\product\version. Calling it again sets the roots up anew.
    BOOL InitInstance(LPCTSTR makerKey, LPCTSTR commonKey, LPCTSTR product, LPCTSTR version, LPCTSTR miscSection);

    // Null before InitInstance and for a type it does not know.
    OCRegistry* GetRegistry(int type) const;
    // The path of that root below its root key ("Software\Orvel\Lumivault\6.0"); empty when unknown.
    CString GetRegistryName(int type) const;
    const CString& GetCommonKey() const { return m_commonKey; }
    const CString& GetMiscSection() const { return m_miscSection; }

private:
    OCAppRegistry() = default;

    CString m_applicationKey;
    CString m_commonKey;
    CString m_miscSection;
    HKEY m_userKey = nullptr; // kept open for the run, so writes below it are saved in one go
    std::unique_ptr<OCRegistry> m_user;
    std::unique_ptr<OCRegistry> m_machine;
};
