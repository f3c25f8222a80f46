#pragma once
// BurnUI::Registry: one key opened for reading, whose string and number values are read with a
// default for what is missing. The key stays open as long as the object.
#include "outside/burn/BurnUI.h"
#include "platform/core/CString.h"
#include "platform/registry/WinReg.h"

class BurnUI::Registry {
public:
    // Opens root \ keyPath; a missing key leaves GetHKey null and every Get gives its default.
    Registry(HKEY root, const CString& keyPath);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    HKEY GetHKey() const { return m_key; }
    // A string value (REG_SZ); the default when the value is missing or of another type.
    CString Get(const CString& valueName, const CString& defaultValue) const;
    DWORD Get(const CString& valueName, DWORD defaultValue) const;

private:
    HKEY m_key = nullptr;
};
