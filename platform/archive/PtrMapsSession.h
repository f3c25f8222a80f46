#pragma once
// Persist::CPtrMapsSession: for as long as it lives, an archive keeps the maps that tie
// shared pointers outside the CObject family to the indexes written for them, so such an
// object is written once and later occurrences refer back to it.
#include <unordered_map>
#include <vector>

#include "platform/core/WinTypes.h"

class CArchive;

namespace Persist {

class CPtrMapsSession {
public:
    // A session opened while another is open on the same archive shares the outer one's maps.
    explicit CPtrMapsSession(CArchive& ar);
    ~CPtrMapsSession();
    CPtrMapsSession(const CPtrMapsSession&) = delete;
    CPtrMapsSession& operator=(const CPtrMapsSession&) = delete;

    // The session whose maps the archive uses now, or nullptr.
    static CPtrMapsSession* Of(const CArchive& ar);
    CArchive& GetArchive() const { return m_archive; }

    // Storing: the index given to a pointer already written, or 0.
    DWORD FindStored(const void* p) const;
    // Storing: gives the pointer the next index (the first is 1) and returns it.
    DWORD AddStored(const void* p);
    // Loading: the pointer read with that index; an index never given throws CArchiveException.
    void* GetLoaded(DWORD nIndex) const;
    // Loading: gives the pointer just read the next index and returns it.
    DWORD AddLoaded(void* p);

private:
    CPtrMapsSession& Maps() { return m_pOuter != nullptr ? *m_pOuter : *this; }
    const CPtrMapsSession& Maps() const { return m_pOuter != nullptr ? *m_pOuter : *this; }

    CArchive& m_archive;
    CPtrMapsSession* m_pOuter;
    std::unordered_map<const void*, DWORD> m_stored;
    std::vector<void*> m_loaded;
};

} // namespace Persist
