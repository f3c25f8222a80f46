#pragma once
// SmartImportSessionTag: keeps the items that came from the chosen import sessions.
#include "src/tags/SmartTag.h"

class SmartImportSessionTag : public SmartTag {
    DECLARE_SERIAL(SmartImportSessionTag)

public:
    SmartImportSessionTag() = default;

    void Serialize(CArchive& ar) override;
    // An empty list keeps no item.
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
    void EditSettings(Cmd*& command, BOOL& accepted) override { RunSettingsDialog(command, accepted); }
    BOOL IsEmpty() override { return m_sessionIds.GetSize() == 0 ? TRUE : FALSE; }

    void GetSessionIds(CArray<GUID>& out) const { out.Copy(m_sessionIds); }
    // Kept sorted, so that matching is a binary search.
    void SetSessionIds(const CArray<GUID>& ids);

private:
    CArray<GUID> m_sessionIds;
};

SmartImportSessionTag* FindSmartImportSessionTag();
