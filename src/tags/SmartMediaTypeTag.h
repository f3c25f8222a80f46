#pragma once
// SmartMediaTypeTag: keeps the items whose file format belongs to one of the chosen file types.
#include "src/base/CountedList.h"
#include "src/items/FileType.h"
#include "src/tags/SmartTag.h"

class SmartMediaTypeTag : public SmartTag {
    DECLARE_SERIAL(SmartMediaTypeTag)

public:
    SmartMediaTypeTag() = default;
    ~SmartMediaTypeTag() override;

    void Serialize(CArchive& ar) override;
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
    BOOL IsEmpty() override { return m_codes.GetSize() == 0 ? TRUE : FALSE; }

    // Takes one reference on each type and rebuilds the sorted list of their format codes.
    void SetFileTypes(const CPtrArray& types);
    // The pointers only, without references.
    void GetFileTypes(CPtrArray& out) const { out.Copy(m_types.Items()); }
    void GetFormatCodes(CArray<int>& out) const { out.Copy(m_codes); }
    void Clear();

private:
    CountedList<FileType> m_types;
    CArray<int> m_codes;
};

SmartMediaTypeTag* FindSmartMediaTypeTag();

// New file types (one reference each, the caller's) for the ids 0..25 in order; others are skipped.
void CreateFileTypesFromIds(const CArray<int>& ids, CPtrArray& out);
// Each replaces the list by its group of ids.
void GetImageTypeIds(CArray<int>& ids);
void GetAudioTypeIds(CArray<int>& ids);
void GetVideoTypeIds(CArray<int>& ids);
// Appends the project group to what the list holds.
void AddProjectTypeIds(CArray<int>& ids);
void ClearTypeIds(CArray<int>& ids);
