/*
 * Opens one key for reading and looks values up through OCRegistry, starting from the caller's
 * default.
 */
#include "outside/burn/Registry.h"

#include "outside/common/Registry.h"

BurnUI::Registry::Registry(HKEY root, const CString& keyPath)
{
    // Any failure to open, denied access as much as a missing key, is recorded as null, which the
    // destructor and both Get methods test.
    if (RegOpenKeyExW(root, keyPath, 0, KEY_READ, &m_key) != ERROR_SUCCESS)
        m_key = nullptr;
}

BurnUI::Registry::~Registry()
{
    if (m_key != nullptr)
        RegCloseKey(m_key);
}

CString BurnUI::Registry::Get(const CString& valueName, const CString& defaultValue) const
{
    CString value = defaultValue;
    if (m_key != nullptr)
        OCRegistry(m_key).Get(nullptr, valueName, value);
    return value;
}

DWORD BurnUI::Registry::Get(const CString& valueName, DWORD defaultValue) const
{
    unsigned long value = defaultValue;
    if (m_key != nullptr)
        OCRegistry(m_key).Get(nullptr, valueName, value);
    return static_cast<DWORD>(value);
}
