#pragma once
// The default lists the installation offers new albums: the default tag tree built from registry
// keys, and the default holiday events with their dates.
#include "outside/common/RegistryKeyTree.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"

// The data of one key of a registry key tree: its name and its "Sort" and "Icon" values.
class StringValue {
public:
    StringValue() = default;
    StringValue(const CString& name, int sort, BOOL hasSort, BOOL hasIcon, const CString& icon)
        : m_name(name), m_sort(sort), m_hasSort(hasSort), m_hasIcon(hasIcon), m_icon(icon)
    {
    }
    virtual ~StringValue() = default;
    virtual void Copy(const StringValue& other) { *this = other; }

    CString m_name;
    int m_sort = 0;
    BOOL m_hasSort = FALSE;
    BOOL m_hasIcon = FALSE;
    CString m_icon;
};

// One node a registry key, read recursively from an open key; children are ordered by "Sort"
// (keys that have one first, smaller first), then by name.
class RegistryStringValueTree : public OCTreeNode<StringValue> {
public:
    // Keys deeper than this are not read, so a damaged hive cannot exhaust the stack.
    static constexpr int MaxDepth = 32;

    // The caller keeps and closes key.
    explicit RegistryStringValueTree(HKEY key, int depth = 0);
    void Populate() override {}

    RegistryStringValueTree* GetChild(int index) const
    {
        return static_cast<RegistryStringValueTree*>(OCTreeNode<StringValue>::GetChild(index));
    }

    // The order of the children: true when a comes before b.
    static bool ComesBefore(const StringValue& a, const StringValue& b);
};

// One tag of the default tag tree.
class LocalMachineTag {
public:
    LocalMachineTag(const CString& name, const CString& icon) : m_name(name), m_icon(icon) {}
    virtual ~LocalMachineTag();
    LocalMachineTag(const LocalMachineTag&) = delete;
    LocalMachineTag& operator=(const LocalMachineTag&) = delete;

    const CString& GetName() const { return m_name; }
    // The icon picture's file name in the tag icon folder; empty for none.
    const CString& GetIcon() const { return m_icon; }
    int GetChildCount() const { return static_cast<int>(m_children.GetSize()); }
    LocalMachineTag* GetChild(int index) const
    {
        return index >= 0 && index < GetChildCount() ? m_children[index] : nullptr;
    }
    // Takes ownership.
    void AddChild(LocalMachineTag* child) { m_children.Add(child); }

private:
    CString m_name;
    CString m_icon;
    CTypedPtrArray<CPtrArray, LocalMachineTag*> m_children;
};

// One default holiday event as the installation describes it.
class DefaultRegistryEvent {
public:
    static constexpr DWORD NoEndDuration = 0xFFFFFFFFu;

    DefaultRegistryEvent() = default;
    virtual ~DefaultRegistryEvent() = default;

    // dateText holds one "DDMMYYYY" group a date. False for an empty name, a date text whose
    // length is no multiple of 8, or a repeat that is none of 0-3.
    bool Init(const CString& name, const CString& dateText, DWORD repeat, DWORD duration, DWORD literal, int locale);

    const CString& GetName() const { return m_name; }
    void GetDates(CArray<COleDateTime, const COleDateTime&>& out) const { out.RemoveAll(); out.Append(m_dates); }
    void GetRepeat(int& repeatKind, BOOL& repeats) const { repeatKind = m_repeatKind; repeats = m_repeats; }
    int GetDuration() const { return m_duration; }
    BOOL GetNoEnd() const { return m_noEnd; }
    DWORD GetLiteral() const { return m_literal; }
    int GetLocale() const { return m_locale; }

private:
    CString m_name;
    CArray<COleDateTime, const COleDateTime&> m_dates;
    int m_duration = 0;
    BOOL m_noEnd = FALSE;
    DWORD m_literal = 0;
    int m_repeatKind = 0;
    BOOL m_repeats = FALSE;
    int m_locale = 1;
};

// A default event paired with one date on which it falls; the event is not owned.
class DefaultRegistryEventDate {
public:
    DefaultRegistryEventDate() = default;
    virtual ~DefaultRegistryEventDate() = default;

    void Set(DefaultRegistryEvent* event, const COleDateTime& date)
    {
        m_event = event;
        m_date = date;
    }
    DefaultRegistryEvent* GetEvent() const { return m_event; }
    const COleDateTime& GetDate() const { return m_date; }

private:
    DefaultRegistryEvent* m_event = nullptr;
    COleDateTime m_date{0.0};
};
