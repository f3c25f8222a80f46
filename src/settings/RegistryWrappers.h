#pragma once
// The shared way both settings objects reach the registry: one root selector, typed reads below it,
// and the reversible encoding that stored upload passwords go through.
#include "outside/common/AppRegistry.h"
#include "platform/core/CString.h"

#include <array>

// Which root of the application registry a settings object works on.
class RegistryType {
public:
    RegistryType() = default;
    explicit RegistryType(int selector) : m_registryType(selector) {}
    virtual ~RegistryType() = default;

protected:
    OCRegistry* GetRegistry() const;

    int m_registryType = 0;
};

// Integer reads below the selected root.
class RegistryInts : public virtual RegistryType {
public:
    // completeObject says whether this wrapper is the whole object (and so builds the shared base).
    RegistryInts(int selector, bool completeObject);
    ~RegistryInts() override = default;

    // True when the value was read; *out is untouched otherwise.
    bool GetInt(const CString& key, const CString& valueName, int* out) const;
};

// String reads below the selected root or the program's machine key, and the password encoding.
class RegistryStrings : public virtual RegistryType {
public:
    RegistryStrings(int selector, bool completeObject);
    ~RegistryStrings() override = default;

    // True when the value was read; with dropTrailingBackslash one trailing separator is removed.
    bool GetString(const CString& key, const CString& valueName, bool dropTrailingBackslash, CString* out) const;
    // Reads valueName below key below subkeyPath below the program's key of HKEY_LOCAL_MACHINE.
    bool GetMachineString(const CString& subkeyPath, const CString& key, const CString& valueName,
                          bool dropTrailingBackslash, CString* out) const;

    // The stored form shows nothing of the password; DecodePassword(EncodePassword(s)) == s.
    CString EncodePassword(const CString& clearText) const;
    CString DecodePassword(const CString& storedText) const;

    // Removes one trailing backslash or slash, when there is one.
    static void DropTrailingBackslash(CString& text);

private:
    void BuildPasswordTables();

    std::array<char16_t, 64> m_passwordMask{};
};

// The program's key below the machine and user roots, as the registry calls spell it.
CString ProgramKeyPath();
