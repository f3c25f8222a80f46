#include "outside/common/Registry.h"

#include "platform/archive/File.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr DWORD MaxValueNameBuffer = Registry::MaxValueNameLength + 1;

// Closes a registry key when it goes out of scope.
class OpenedKey {
public:
    OpenedKey() = default;
    ~OpenedKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::vector<BYTE> DwordBytes(DWORD value)
{
    return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
            static_cast<BYTE>(value >> 24)};
}

} // namespace

OCRegistry::OCRegistry(HKEY key, LPCTSTR subkeyPath, const void*, const void*)
    : m_key(key), m_subkeyPath(subkeyPath ? subkeyPath : u"")
{
}

CString OCRegistry::PathOf(LPCTSTR subkey) const
{
    if (!subkey || !*subkey)
        return m_subkeyPath;
    if (m_subkeyPath.IsEmpty())
        return CString(subkey);
    return m_subkeyPath + u"\\" + subkey;
}

BOOL OCRegistry::Read(LPCTSTR subkey, LPCTSTR valueName, DWORD& type, std::vector<BYTE>& data) const
{
    OpenedKey key;
    if (RegOpenKeyExW(m_key, PathOf(subkey), 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS)
        return FALSE;
    // Another thread may change the value between asking its size and reading it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        if (RegQueryValueExW(key.Get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return FALSE;
        std::vector<BYTE> bytes(size);
        const LONG error = RegQueryValueExW(key.Get(), valueName, nullptr, &type, bytes.data(), &size);
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            return FALSE;
        bytes.resize(size);
        data = std::move(bytes);
        return TRUE;
    }
    return FALSE;
}

BOOL OCRegistry::ReadDword(LPCTSTR subkey, LPCTSTR valueName, DWORD& value) const
{
    std::vector<BYTE> data;
    DWORD type = REG_NONE;
    if (!Read(subkey, valueName, type, data) || type != REG_DWORD || data.size() != 4)
        return FALSE;
    value = static_cast<DWORD>(data[0] | (data[1] << 8) | (data[2] << 16)) | (static_cast<DWORD>(data[3]) << 24);
    return TRUE;
}

template <typename Number>
BOOL OCRegistry::ReadNumber(LPCTSTR subkey, LPCTSTR valueName, Number& out) const
{
    DWORD value = 0;
    if (!ReadDword(subkey, valueName, value))
        return FALSE;
    // Signed kinds take the 32 bits as a signed number, so a long gets -1 back, not 4294967295.
    if constexpr (std::is_signed_v<Number>)
        out = static_cast<Number>(static_cast<LONG>(value));
    else
        out = static_cast<Number>(value);
    return TRUE;
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, int& out) const
{
    return ReadNumber(subkey, valueName, out);
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, long& out) const
{
    return ReadNumber(subkey, valueName, out);
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, unsigned long& out) const
{
    return ReadNumber(subkey, valueName, out);
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, unsigned int& out) const
{
    return ReadNumber(subkey, valueName, out);
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, CString& out) const
{
    std::vector<BYTE> data;
    DWORD type = REG_NONE;
    if (!Read(subkey, valueName, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ))
        return FALSE;
    std::u16string text(data.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    text.resize(std::min(text.find(u'\0'), text.size()));
    out = CString(text.c_str());
    return TRUE;
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, BYTE** data, UINT* size) const
{
    std::vector<BYTE> bytes;
    if (!data || !size || !ReadBinary(subkey, valueName, bytes))
        return FALSE;
    *data = new BYTE[std::max<std::size_t>(bytes.size(), 1)];
    std::copy(bytes.begin(), bytes.end(), *data);
    *size = static_cast<UINT>(bytes.size());
    return TRUE;
}

BOOL OCRegistry::ReadBinary(LPCTSTR subkey, LPCTSTR valueName, std::vector<BYTE>& out) const
{
    std::vector<BYTE> data;
    DWORD type = REG_NONE;
    if (!Read(subkey, valueName, type, data) || type != REG_BINARY)
        return FALSE;
    out = std::move(data);
    return TRUE;
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, std::vector<BYTE>& out) const
{
    return ReadBinary(subkey, valueName, out);
}

BOOL OCRegistry::Get(LPCTSTR subkey, LPCTSTR valueName, CSharedFile& out) const
{
    std::vector<BYTE> bytes;
    if (!ReadBinary(subkey, valueName, bytes))
        return FALSE;
    out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    out.SeekToBegin();
    return TRUE;
}

BOOL OCRegistry::Write(LPCTSTR subkey, LPCTSTR valueName, DWORD type, const BYTE* data, UINT size)
{
    OpenedKey key;
    if (RegCreateKeyExW(m_key, PathOf(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Out(),
                        nullptr)
        != ERROR_SUCCESS)
        return FALSE;
    return RegSetValueExW(key.Get(), valueName, 0, type, data, size) == ERROR_SUCCESS;
}

BOOL OCRegistry::Delete(LPCTSTR subkey, LPCTSTR valueName)
{
    OpenedKey key;
    if (RegOpenKeyExW(m_key, PathOf(subkey), 0, KEY_WRITE, key.Out()) != ERROR_SUCCESS)
        return TRUE;
    const LONG result = RegDeleteValueW(key.Get(), valueName);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND ? TRUE : FALSE;
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, int value)
{
    return Set(subkey, valueName, static_cast<unsigned int>(value));
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, long value)
{
    return Set(subkey, valueName, static_cast<unsigned int>(value));
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, unsigned long value)
{
    return Set(subkey, valueName, static_cast<unsigned int>(value));
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, unsigned int value)
{
    const auto bytes = DwordBytes(value);
    return Write(subkey, valueName, REG_DWORD, bytes.data(), 4);
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, LPCTSTR value)
{
    const std::u16string_view text = value ? value : u"";
    std::vector<BYTE> bytes;
    bytes.reserve(2 * text.size() + 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return Write(subkey, valueName, REG_SZ, bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, const BYTE* data, UINT size)
{
    return Write(subkey, valueName, REG_BINARY, data, size);
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, const std::vector<BYTE>& data)
{
    return Write(subkey, valueName, REG_BINARY, data.data(), static_cast<UINT>(data.size()));
}

BOOL OCRegistry::Set(LPCTSTR subkey, LPCTSTR valueName, CSharedFile& file)
{
    const ULONGLONG length = file.GetLength();
    if (length > 0xFFFFFFFFu)
        return FALSE;
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    const ULONGLONG position = file.GetPosition();
    file.SeekToBegin();
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    file.Seek(static_cast<LONGLONG>(position), CFile::begin);
    return Set(subkey, valueName, bytes);
}

BOOL OCRegistry::ListNames(LPCTSTR subkey, bool keys, CStringArray& names, int sortType) const
{
    names.RemoveAll();
    OpenedKey key;
    if (RegOpenKeyExW(m_key, PathOf(subkey), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return FALSE;
    std::vector<CString> found;
    WCHAR name[MaxValueNameBuffer];
    for (DWORD index = 0;; ++index) {
        DWORD length = MaxValueNameBuffer;
        DWORD size = 0;
        const LONG error = keys ? RegEnumKeyExW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr)
                                : RegEnumValueW(key.Get(), index, name, &length, nullptr, nullptr, nullptr, &size);
        if (error != ERROR_SUCCESS)
            break;
        found.emplace_back(name);
    }
    if (sortType == SortAscending || sortType == SortDescending) {
        std::sort(found.begin(), found.end(),
                  [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
        if (sortType == SortDescending)
            std::reverse(found.begin(), found.end());
    }
    for (const auto& each : found)
        names.Add(each);
    return TRUE;
}

BOOL OCRegistry::GetKeyList(LPCTSTR subkey, CStringArray& names, int sortType) const
{
    return ListNames(subkey, true, names, sortType);
}

BOOL OCRegistry::GetValueNameList(LPCTSTR subkey, CStringArray& names, int sortType) const
{
    return ListNames(subkey, false, names, sortType);
}
