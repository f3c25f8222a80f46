#pragma once
// OCRegistry: typed reads and writes of values below a key the caller opened (and closes once the
// wrapper is gone). A read gives non-zero only when the value exists with the expected type, and
// leaves the caller's variable untouched otherwise; an empty value name means the default value.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/registry/WinReg.h"

#include <vector>

class CSharedFile;

class OCRegistry {
public:
    // How GetKeyList and GetValueNameList order the names they give.
    enum SortType { SortNone = 0, SortAscending = 1, SortDescending = 2 };

    // Values are looked up below key \ subkeyPath \ the subkey each call names.
    explicit OCRegistry(HKEY key, LPCTSTR subkeyPath = nullptr, const void* unused1 = nullptr,
                        const void* unused2 = nullptr);
    virtual ~OCRegistry() = default;
    OCRegistry(const OCRegistry&) = delete;
    OCRegistry& operator=(const OCRegistry&) = delete;

    HKEY GetKey() const { return m_key; }
    const CString& GetSubkeyPath() const { return m_subkeyPath; }

    // REG_DWORD values. DWORD is unsigned int here, so it has its own overload.
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, int& out) const;
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, long& out) const;
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, unsigned long& out) const;
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, unsigned int& out) const;
    // REG_SZ or REG_EXPAND_SZ (not expanded); the text ends at its first zero.
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, CString& out) const;
    // REG_BINARY. The block comes from new[]; the caller frees it with delete[].
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, BYTE** data, UINT* size) const;
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, std::vector<BYTE>& out) const;
    // REG_BINARY written into the file, which is then positioned at its start.
    BOOL Get(LPCTSTR subkey, LPCTSTR valueName, CSharedFile& out) const;

    // Each Set creates the subkey when it is missing.
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, int value);
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, long value);
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, unsigned long value);
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, unsigned int value);
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, LPCTSTR value);
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, const BYTE* data, UINT size);
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, const std::vector<BYTE>& data);
    // Writes the whole file, whatever its position.
    BOOL Set(LPCTSTR subkey, LPCTSTR valueName, CSharedFile& file);

    // Removes the value; TRUE when it is gone (also when it was never there).
    BOOL Delete(LPCTSTR subkey, LPCTSTR valueName);

    // The names of the subkeys or values below subkey; names is emptied first.
    BOOL GetKeyList(LPCTSTR subkey, CStringArray& names, int sortType = SortNone) const;
    BOOL GetValueNameList(LPCTSTR subkey, CStringArray& names, int sortType = SortNone) const;

private:
    CString PathOf(LPCTSTR subkey) const;
    BOOL Read(LPCTSTR subkey, LPCTSTR valueName, DWORD& type, std::vector<BYTE>& data) const;
    BOOL ReadBinary(LPCTSTR subkey, LPCTSTR valueName, std::vector<BYTE>& data) const;
    BOOL ReadDword(LPCTSTR subkey, LPCTSTR valueName, DWORD& value) const;
    template <typename Number>
    BOOL ReadNumber(LPCTSTR subkey, LPCTSTR valueName, Number& out) const;
    BOOL Write(LPCTSTR subkey, LPCTSTR valueName, DWORD type, const BYTE* data, UINT size);
    BOOL ListNames(LPCTSTR subkey, bool keys, CStringArray& names, int sortType) const;

    HKEY m_key;
    CString m_subkeyPath;
};
