#pragma once
// CHertzmannStyle: one installed painting style, a named chain of settings that render it in
// turn (the presets) beside the working copies a user may edit, found by its id.
#include "src/settings/CHertzmannSettings.h"

#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

class CArchive;

// The id a painting style of that index is stored under; false for an index outside 0..11.
bool StyleIdFromIndex(int index, int& id);

class CHertzmannStyle {
public:
    static constexpr int kVersion = 1;
    using SettingsList = CArray<Kernel::CPtr<CHertzmannSettings>, const Kernel::CPtr<CHertzmannSettings>&>;

    // Kind 1 with one empty slot in each list.
    CHertzmannStyle();
    CHertzmannStyle(const CHertzmannStyle&) = delete;
    CHertzmannStyle& operator=(const CHertzmannStyle&) = delete;

    // Reading replaces both lists and keeps nothing of a record that ends early.
    void Serialize(CArchive& ar);

    int GetCount() const { return static_cast<int>(m_presets.GetSize()); }
    // Resizes both lists; the entries dropped are released, those added empty.
    void SetCount(int count);
    // May be null; an index outside the list throws CInvalidArgException.
    CHertzmannSettings* GetPreset(int index) const;
    CHertzmannSettings* GetWorkingCopy(int index) const;
    void SetPreset(int index, CHertzmannSettings* settings);
    void SetWorkingCopy(int index, CHertzmannSettings* settings);

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

private:
    CString m_name;
    SettingsList m_workingCopies;
    SettingsList m_presets;
    int m_id = 0;
    int m_kind = 1;
};
