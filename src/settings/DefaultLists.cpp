/*
 * Turns registry keys into an ordered tree and raw event values into a checked holiday event. The
 * tree constructor enumerates the subkeys of an open key, reads the sort number and icon of one,
 * lets a child node read what lies below it, and orders the children once they are all in. Nodes
 * keep what they read, so the tree needs no open key afterwards. DefaultRegistryEvent::Init works
 * apart from the tree.
 */
#include "src/settings/DefaultLists.h"

#include "src/settings/RegistryNames.h"
#include "src/settings/SettingsText.h"

#include <vector>

namespace {

constexpr DWORD KeyNameLength = 255;
// An icon value is a file name; anything far longer is not one.
constexpr DWORD MaxIconBytes = 64 * 1024;

bool ReadSort(HKEY key, int& sort)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key, RegistryNames::Sort, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return false;
    // A value with the top bit set turns negative: 0xFFFFFFFF becomes -1 and sorts before 0.
    sort = static_cast<int>(value);
    return true;
}

bool ReadIcon(HKEY key, CString& icon)
{
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, RegistryNames::Icon, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > MaxIconBytes)
        return false;
    // The size counts bytes, and a registry string may lack its terminator: 10 bytes give 6 units,
    // the last left zero to end the text.
    std::vector<char16_t> units(size / 2 + 1, u'\0');
    DWORD read = static_cast<DWORD>(units.size() * 2);
    if (RegQueryValueExW(key, RegistryNames::Icon, nullptr, &type, reinterpret_cast<LPBYTE>(units.data()), &read) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    icon = CString(units.data());
    return true;
}

} // namespace

RegistryStringValueTree::RegistryStringValueTree(HKEY key, int depth)
{
    if (depth >= MaxDepth)
        return;
    for (DWORD index = 0;; ++index) {
        char16_t name[KeyNameLength + 1] = {};
        if (RegEnumKeyW(key, index, name, KeyNameLength + 1) != ERROR_SUCCESS)
            break;
        HKEY subkey = nullptr;
        if (RegOpenKeyW(key, name, &subkey) != ERROR_SUCCESS)
            continue;
        int sort = 0;
        const bool hasSort = ReadSort(subkey, sort);
        CString icon;
        const bool hasIcon = ReadIcon(subkey, icon);
        // The child reads its own subkeys while being constructed, so subkey must stay open until
        // then. Its data must be set before the sort below, which dereferences it.
        auto* child = new RegistryStringValueTree(subkey, depth + 1);
        child->SetData(new StringValue(CString(name), sort, hasSort, hasIcon, icon));
        AddChild(child);
        RegCloseKey(subkey);
    }
    if (GetChildCount() > 0) {
        SortChildren([](const OCTreeNode<StringValue>* a, const OCTreeNode<StringValue>* b) {
            return ComesBefore(*a->GetData(), *b->GetData());
        });
    }
}

bool RegistryStringValueTree::ComesBefore(const StringValue& a, const StringValue& b)
{
    if (a.m_hasSort && b.m_hasSort)
        return a.m_sort < b.m_sort;
    if (a.m_hasSort != b.m_hasSort)
        return a.m_hasSort != 0;
    return a.m_name.Compare(b.m_name) < 0;
}

LocalMachineTag::~LocalMachineTag()
{
    for (INT_PTR i = 0; i < m_children.GetSize(); ++i)
        delete m_children[i];
}

bool DefaultRegistryEvent::Init(const CString& name, const CString& dateText, DWORD repeat, DWORD duration,
                                DWORD literal, int locale)
{
    if (name.IsEmpty() || dateText.GetLength() % 8 != 0)
        return false;
    m_name = name;
    // "25122024" splits into day 25, month 12 and year 2024; an empty text adds no dates.
    for (int i = 0; i + 8 <= dateText.GetLength(); i += 8) {
        const int day = SettingsText::LeadingInt(dateText.Mid(i, 2));
        const int month = SettingsText::LeadingInt(dateText.Mid(i + 2, 2));
        const int year = SettingsText::LeadingInt(dateText.Mid(i + 4, 4));
        COleDateTime date;
        date.SetDateTime(year, month, day, 0, 0, 0);
        m_dates.Add(date);
    }
    // Tested before the signed cast, which would turn this value into -1 and clamp it to 0 with an
    // end.
    if (duration == NoEndDuration) {
        m_duration = 0;
        m_noEnd = TRUE;
    } else {
        const int signedDuration = static_cast<int>(duration);
        m_duration = signedDuration < 0 ? 0 : signedDuration;
        m_noEnd = FALSE;
    }
    m_literal = literal;
    if (repeat == 0) {
        m_repeats = FALSE;
        m_repeatKind = 0;
    } else {
        m_repeats = TRUE;
        if (repeat > 3)
            return false;
        // Repeats 1 to 3 become kinds 0 to 2. Kind 0 is also stored for no repeat, so only
        // m_repeats tells them apart.
        m_repeatKind = static_cast<int>(repeat) - 1;
    }
    m_locale = locale;
    return true;
}
