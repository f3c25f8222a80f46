#include "src/settings/RegistryWrappers.h"

#include "src/settings/RegistryNames.h"

#include "platform/registry/WinReg.h"

OCRegistry* RegistryType::GetRegistry() const
{
    return OCAppRegistry::Instance()->GetRegistry(m_registryType);
}

RegistryInts::RegistryInts(int selector, bool completeObject)
    : RegistryType(completeObject ? selector : 0)
{
    m_registryType = selector;
}

bool RegistryInts::GetInt(const CString& key, const CString& valueName, int* out) const
{
    OCRegistry* registry = GetRegistry();
    return registry != nullptr && registry->Get(key, valueName, *out);
}

RegistryStrings::RegistryStrings(int selector, bool completeObject)
    : RegistryType(completeObject ? selector : 0)
{
    m_registryType = selector;
    BuildPasswordTables();
}

void RegistryStrings::DropTrailingBackslash(CString& text)
{
    const int length = text.GetLength();
    if (length > 0 && (text[length - 1] == u'\\' || text[length - 1] == u'/'))
        text.Delete(length - 1);
}

bool RegistryStrings::GetString(const CString& key, const CString& valueName, bool dropTrailingBackslash,
                                CString* out) const
{
    OCRegistry* registry = GetRegistry();
    CString text;
    if (registry == nullptr || !registry->Get(key, valueName, text))
        return false;
    if (dropTrailingBackslash)
        DropTrailingBackslash(text);
    *out = text;
    return true;
}

bool RegistryStrings::GetMachineString(const CString& subkeyPath, const CString& key, const CString& valueName,
                                       bool dropTrailingBackslash, CString* out) const
{
    HKEY programKey = nullptr;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, ProgramKeyPath(), &programKey) != ERROR_SUCCESS)
        return false;
    CString text;
    BOOL found = FALSE;
    {
        OCRegistry registry(programKey, subkeyPath, nullptr, nullptr);
        found = registry.Get(key, valueName, text);
    }
    RegCloseKey(programKey);
    if (!found)
        return false;
    if (dropTrailingBackslash)
        DropTrailingBackslash(text);
    *out = text;
    return true;
}

// The mask only keeps the password out of plain sight in the user's own hive (which only that user
// can read); it is not meant to stand against someone who can read the program.
void RegistryStrings::BuildPasswordTables()
{
    std::uint32_t state = 0x2545F491u;
    for (char16_t& unit : m_passwordMask) {
        state = state * 1664525u + 1013904223u;
        unit = static_cast<char16_t>(state >> 16);
    }
}

CString RegistryStrings::EncodePassword(const CString& clearText) const
{
    static constexpr char16_t Digits[] = u"0123456789abcdef";
    CString stored;
    char16_t previous = 0;
    for (int i = 0; i < clearText.GetLength(); ++i) {
        const char16_t unit =
            static_cast<char16_t>(clearText[i] ^ m_passwordMask[static_cast<std::size_t>(i) % m_passwordMask.size()] ^ previous);
        previous = unit;
        for (int shift = 12; shift >= 0; shift -= 4)
            stored.AppendChar(Digits[(unit >> shift) & 0xF]);
    }
    return stored;
}

CString RegistryStrings::DecodePassword(const CString& storedText) const
{
    // Anything that is not the stored form (damaged or written by hand) gives no password.
    if (storedText.GetLength() % 4 != 0)
        return CString();
    CString clear;
    char16_t previous = 0;
    for (int i = 0; i < storedText.GetLength(); i += 4) {
        char16_t unit = 0;
        for (int j = 0; j < 4; ++j) {
            const char16_t c = storedText[i + j];
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            if (digit < 0)
                return CString();
            unit = static_cast<char16_t>((unit << 4) | digit);
        }
        clear.AppendChar(static_cast<char16_t>(
            unit ^ m_passwordMask[static_cast<std::size_t>(i / 4) % m_passwordMask.size()] ^ previous));
        previous = unit;
    }
    return clear;
}

CString ProgramKeyPath()
{
    return CString(RegistryNames::Software) + u"\\" + RegistryNames::Maker + u"\\" + RegistryNames::Product + u"\\" +
           RegistryNames::Version;
}
