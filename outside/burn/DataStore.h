#pragma once
// CDataStore: what a write puts on discs: source files mapped to their paths on the disc, in the
// order they were given, and the room each disc keeps free for files added disc by disc.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

namespace OrvelBurnAS {

struct CDataStoreMapping {
    CString sourcePath;
    CString discPath; // relative to the disc's root, "/" or "\" between the folders
};

class CDataStore {
public:
    CDataStore() = default;
    virtual ~CDataStore() = default;

    void AddMapping(const CString& sourcePath, const CString& discPath);
    // Bytes every disc keeps free for the files its own AddAdditonalFiles adds.
    void SetReserve(ULONGLONG bytes) { m_reserve = bytes; }
    ULONGLONG GetReserve() const { return m_reserve; }

    const std::vector<CDataStoreMapping>& GetMappings() const { return m_mappings; }
    int GetCount() const { return static_cast<int>(m_mappings.size()); }
    void RemoveAll() { m_mappings.clear(); }

    // The disc path's folders and name, empty parts and "." dropped; FALSE for a path that
    // climbs out with "..", is empty or holds a NUL.
    static BOOL SplitDiscPath(const CString& discPath, std::vector<CString>& parts);

private:
    std::vector<CDataStoreMapping> m_mappings;
    ULONGLONG m_reserve = 0;
};

} // namespace OrvelBurnAS
