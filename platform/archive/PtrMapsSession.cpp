/*
 * Numbers pointers from 1 in the order they are added, through a map when storing and a vector
 * when loading, so both sides must add objects in the same order. The outermost session registers
 * itself with the archive; nested ones forward to its maps and must end before it.
 */
#include "platform/archive/PtrMapsSession.h"

#include "platform/archive/Archive.h"

namespace Persist {

CPtrMapsSession::CPtrMapsSession(CArchive& ar) : m_archive(ar), m_pOuter(ar.m_pPtrMapsSession)
{
    if (m_pOuter == nullptr)
        ar.m_pPtrMapsSession = this;
}

CPtrMapsSession::~CPtrMapsSession()
{
    // A nested session was not registered, so its end leaves the outer one in place.
    if (m_archive.m_pPtrMapsSession == this)
        m_archive.m_pPtrMapsSession = nullptr;
}

CPtrMapsSession* CPtrMapsSession::Of(const CArchive& ar)
{
    return ar.m_pPtrMapsSession;
}

DWORD CPtrMapsSession::FindStored(const void* p) const
{
    const auto& stored = Maps().m_stored;
    const auto found = stored.find(p);
    return found != stored.end() ? found->second : 0;
}

DWORD CPtrMapsSession::AddStored(const void* p)
{
    auto& stored = Maps().m_stored;
    const auto nIndex = static_cast<DWORD>(stored.size() + 1);
    // A pointer already present keeps its old index, and no number is used up.
    return stored.emplace(p, nIndex).first->second;
}

void* CPtrMapsSession::GetLoaded(DWORD nIndex) const
{
    const auto& loaded = Maps().m_loaded;
    // Index 0 means "not stored", so index 3 is element 2.
    if (nIndex == 0 || nIndex > loaded.size())
        AfxThrowArchiveException(CArchiveException::badIndex, m_archive.m_strFileName);
    return loaded[nIndex - 1];
}

DWORD CPtrMapsSession::AddLoaded(void* p)
{
    auto& loaded = Maps().m_loaded;
    loaded.push_back(p);
    return static_cast<DWORD>(loaded.size());
}

} // namespace Persist
