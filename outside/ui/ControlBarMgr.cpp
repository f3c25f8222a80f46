// The bar layout of a frame and its managers' bars, kept in the registry.
#include "outside/ui/ControlBarMgr.h"

#include <algorithm>
#include <mutex>

#include "platform/uihost/bars/BarState.h"

namespace {

// Guards g_subKey, which the whole process shares. SetRegSubKey and GetRegSubKey both take it, and
// GetRegSubKey hands out a copy, so no caller reads the string outside the lock.
std::mutex g_subKeyLock;
CString g_subKey = u"Toolbars";

// The result is relative to HKEY_CURRENT_USER: a key "App" and a section "Bars" become
// Software\App\Bars.
CString StateKeyPath(LPCTSTR regKey, LPCTSTR section)
{
    CString path = u"Software\\";
    path += regKey;
    path += u"\\";
    path += section;
    return path;
}

// Owns one registry key for the length of a scope. Opening for writing creates the key and any
// parents it lacks, opening for reading does not. Either kind of failure leaves the handle null,
// so callers test Get() before use.
class Key {
public:
    Key(HKEY parent, const CString& path, bool write)
    {
        if (write) {
            if (RegCreateKeyEx(parent, path, 0, nullptr, 0, KEY_WRITE, nullptr, &m_key, nullptr) != ERROR_SUCCESS)
                m_key = nullptr;
        } else if (RegOpenKeyEx(parent, path, 0, KEY_READ, &m_key) != ERROR_SUCCESS) {
            m_key = nullptr;
        }
    }
    ~Key()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    // Copying is off because two owners would close the same handle twice.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

bool WriteDword(HKEY key, LPCTSTR name, DWORD value)
{
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
           ERROR_SUCCESS;
}

bool WriteString(HKEY key, LPCTSTR name, const CString& value)
{
    // The terminating null counts in the size of a REG_SZ value: five characters take (5 + 1) * 2
    // = 12 bytes.
    const auto bytes = static_cast<DWORD>((value.GetLength() + 1) * sizeof(TCHAR));
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(value)), bytes) ==
           ERROR_SUCCESS;
}

bool ReadDword(HKEY key, LPCTSTR name, DWORD& value)
{
    DWORD type = 0, size = sizeof(value);
    return RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
           type == REG_DWORD && size == sizeof(value);
}

bool ReadString(HKEY key, LPCTSTR name, CString& value)
{
    // A bar's entry is a short line; anything longer is not one of ours.
    TCHAR buffer[128] = {};
    // One character is held back from the size, so there is room for a terminator even when the
    // stored value has none. A value that needs more than the remaining 127 characters makes the
    // query fail and is refused rather than cut.
    DWORD type = 0, size = sizeof(buffer) - sizeof(TCHAR);
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    buffer[std::min<size_t>(size / sizeof(TCHAR), std::size(buffer) - 1)] = 0;
    value = buffer;
    return true;
}

} // namespace

void OUIControlBarMgr::SetRegSubKey(LPCTSTR lpszSubKey)
{
    std::lock_guard lock(g_subKeyLock);
    g_subKey = lpszSubKey != nullptr ? lpszSubKey : u"";
}

CString OUIControlBarMgr::GetRegSubKey()
{
    std::lock_guard lock(g_subKeyLock);
    return g_subKey;
}

BOOL OUIControlBarMgr::SaveState(LPCTSTR lpszRegKey, LPCTSTR lpszSection, CFrameWnd* pFrame,
                                 const OUIControlBarMgrList& managers, int flags)
{
    if (lpszRegKey == nullptr || lpszSection == nullptr || pFrame == nullptr)
        return FALSE;
    // The old state goes first, so no entry of a bar that is gone stays behind.
    const CString path = StateKeyPath(lpszRegKey, lpszSection);
    RegDeleteTree(HKEY_CURRENT_USER, path);
    Key key(HKEY_CURRENT_USER, path, true);
    if (key.Get() == nullptr)
        return FALSE;
    bool ok = true;
    if ((flags & OUI_CBM_FRAMELAYOUT) != 0) {
        const std::vector<BarStateEntry> entries = CaptureBarState(*pFrame);
        ok = WriteDword(key.Get(), u"Bars", static_cast<DWORD>(entries.size()));
        for (size_t i = 0; i < entries.size() && ok; ++i)
            ok = WriteString(key.Get(), BarStateEntryName(static_cast<int>(i)), FormatBarStateEntry(entries[i]));
    }
    if (!managers.empty()) {
        Key managersKey(key.Get(), GetRegSubKey(), true);
        for (OUIControlBarMgr* manager : managers) {
            // The manager is called before ok is looked at, so one that fails does not keep the
            // rest from saving.
            if (manager != nullptr && managersKey.Get() != nullptr)
                ok = manager->SaveBars(managersKey.Get()) && ok;
        }
    }
    return ok ? TRUE : FALSE;
}

BOOL OUIControlBarMgr::LoadState(LPCTSTR lpszRegKey, LPCTSTR lpszSection, CFrameWnd* pFrame,
                                 const OUIControlBarMgrList& managers, int flags)
{
    if (lpszRegKey == nullptr || lpszSection == nullptr || pFrame == nullptr)
        return FALSE;
    Key key(HKEY_CURRENT_USER, StateKeyPath(lpszRegKey, lpszSection), false);
    if (key.Get() == nullptr)
        return FALSE;
    bool restored = false;
    // Managers go before the frame layout, so bars they restore are there by the time
    // ApplyBarState runs.
    if (!managers.empty()) {
        Key managersKey(key.Get(), GetRegSubKey(), false);
        for (OUIControlBarMgr* manager : managers) {
            if (manager != nullptr && managersKey.Get() != nullptr && manager->LoadBars(managersKey.Get()))
                restored = true;
        }
    }
    DWORD count = 0;
    if ((flags & OUI_CBM_FRAMELAYOUT) != 0 && ReadDword(key.Get(), u"Bars", count)) {
        std::vector<BarStateEntry> entries;
        // The stored count is bounded by kMaxBarStateEntries, and one above the int range turns
        // negative, so a damaged value cannot cause a long loop. An entry that is missing or does
        // not parse is left out, and the others still count.
        for (int i = 0; i < std::min(static_cast<int>(count), kMaxBarStateEntries); ++i) {
            CString text;
            BarStateEntry entry;
            if (ReadString(key.Get(), BarStateEntryName(i), text) && ParseBarStateEntry(text, entry))
                entries.push_back(entry);
        }
        if (!entries.empty() && ApplyBarState(*pFrame, entries) > 0)
            restored = true;
    }
    return restored ? TRUE : FALSE;
}

BOOL OUIControlBarMgr::SaveBars(HKEY)
{
    return TRUE;
}

BOOL OUIControlBarMgr::LoadBars(HKEY)
{
    return FALSE;
}
