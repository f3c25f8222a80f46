/*
 * Keeps the settings chain of one painting style in two parallel lists and moves them through an
 * archive. SetCount sizes both lists together, so one index addresses a preset and its working
 * copy. Indexed access passes through CheckIndex, while Serialize reads a record into locals
 * before it replaces any member.
 */
#include "src/settings/CHertzmannStyle.h"

#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"

#include <iterator>

namespace {

// Holds the numbers 2 to 13 once each, so no two indexes share an id.
constexpr int kStyleIds[] = {6, 9, 7, 5, 3, 13, 11, 10, 2, 12, 4, 8};

Kernel::CPtr<CHertzmannSettings> ReadSettings(CArchive& ar)
{
    return static_cast<CHertzmannSettings*>(ar.ReadHeldObject(RUNTIME_CLASS(CHertzmannSettings)));
}

void CheckIndex(const CHertzmannStyle::SettingsList& list, int index)
{
    // Valid indexes run from 0 to GetSize() - 1; an empty list rejects every index.
    if (index < 0 || index >= list.GetSize())
        AfxThrowInvalidArgException();
}

} // namespace

bool StyleIdFromIndex(int index, int& id)
{
    // On failure id is left untouched. Index 0 gives 6, index 11 gives 8 and index 12 returns
    // false.
    if (index < 0 || index >= int(std::size(kStyleIds)))
        return false;
    id = kStyleIds[index];
    return true;
}

CHertzmannStyle::CHertzmannStyle()
{
    SetCount(1);
}

void CHertzmannStyle::SetCount(int count)
{
    if (count < 0)
        AfxThrowInvalidArgException();
    m_workingCopies.SetSize(count);
    m_presets.SetSize(count);
}

CHertzmannSettings* CHertzmannStyle::GetPreset(int index) const
{
    CheckIndex(m_presets, index);
    return m_presets[index];
}

CHertzmannSettings* CHertzmannStyle::GetWorkingCopy(int index) const
{
    CheckIndex(m_workingCopies, index);
    return m_workingCopies[index];
}

void CHertzmannStyle::SetPreset(int index, CHertzmannSettings* settings)
{
    CheckIndex(m_presets, index);
    m_presets[index] = settings;
}

void CHertzmannStyle::SetWorkingCopy(int index, CHertzmannSettings* settings)
{
    CheckIndex(m_workingCopies, index);
    m_workingCopies[index] = settings;
}

void CHertzmannStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << GetCount();
        for (int i = 0; i < GetCount(); ++i) {
            ar.WriteObject(m_workingCopies[i].GetPtr());
            ar.WriteObject(m_presets[i].GetPtr());
        }
        ar << m_name << m_id << m_kind;
        return;
    }
    int version = 0, count = 0;
    ar >> version >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // Each pair of references takes at least two null words.
    ar.RequireBytes(ULONGLONG(count), 4);
    // An exception while reading discards these locals and leaves the style as it was.
    SettingsList workingCopies, presets;
    for (int i = 0; i < count; ++i) {
        // The working copy precedes the preset, matching the order in which they were stored.
        workingCopies.Add(ReadSettings(ar));
        presets.Add(ReadSettings(ar));
    }
    CString name;
    int id = 0, kind = 0;
    ar >> name >> id >> kind;
    m_workingCopies.Copy(workingCopies);
    m_presets.Copy(presets);
    m_name = name;
    m_id = id;
    m_kind = kind;
}
