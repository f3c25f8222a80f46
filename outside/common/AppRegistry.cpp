/*
 * Keeps one path, maker\product\version, and wraps it as two registry roots, per user and
 * machine-wide. InitInstance must run before GetRegistry gives anything but null. A second call
 * replaces both OCRegistry objects, so pointers handed out earlier end with it.
 */
#include "outside/common/AppRegistry.h"

OCAppRegistry* OCAppRegistry::Instance()
{
    // Never destroyed: the registry store may already be gone when static objects die.
    static OCAppRegistry* instance = new OCAppRegistry;
    return instance;
}

BOOL OCAppRegistry::InitInstance(LPCTSTR makerKey, LPCTSTR commonKey, LPCTSTR product, LPCTSTR version,
                                 LPCTSTR miscSection)
{
    auto text = [](LPCTSTR value) { return CString(value ? value : u""); };
    // A null argument counts as empty text, but both backslashes are still put in.
    m_applicationKey = text(makerKey) + u"\\" + text(product) + u"\\" + text(version);
    m_commonKey = text(commonKey);
    m_miscSection = text(miscSection);

    if (m_userKey)
        RegCloseKey(m_userKey);
    m_userKey = nullptr;
    const LONG error = RegCreateKeyExW(HKEY_CURRENT_USER, m_applicationKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_ALL_ACCESS, nullptr, &m_userKey, nullptr);
    // When the key cannot be opened, the root is built from its path instead, so
    // GetRegistry(UserRoot) is not null even after a FALSE return.
    if (error == ERROR_SUCCESS)
        m_user = std::make_unique<OCRegistry>(m_userKey);
    else
        m_user = std::make_unique<OCRegistry>(HKEY_CURRENT_USER, m_applicationKey);
    m_machine = std::make_unique<OCRegistry>(HKEY_LOCAL_MACHINE, m_applicationKey);
    return error == ERROR_SUCCESS;
}

OCRegistry* OCAppRegistry::GetRegistry(int type) const
{
    switch (type) {
    case UserRoot: return m_user.get();
    case MachineRoot: return m_machine.get();
    default: return nullptr;
    }
}

CString OCAppRegistry::GetRegistryName(int type) const
{
    return (type == UserRoot || type == MachineRoot) ? m_applicationKey : CString();
}
