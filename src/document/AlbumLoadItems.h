#pragma once
// AlbumLoadItems: the files and item keys that loader threads work on right now, so that two
// loaders never load the same file or item twice. Paths are compared exactly.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"

#include <vector>

class AlbumLoadItems {
public:
    AlbumLoadItems() = default;
    virtual ~AlbumLoadItems();
    AlbumLoadItems(const AlbumLoadItems&) = delete;
    AlbumLoadItems& operator=(const AlbumLoadItems&) = delete;

    // Each path is either claimed now (appended to claimed) or already claimed (to busy).
    void ClaimPaths(const CStringArray& paths, CStringArray& busy, CStringArray& claimed);
    void ReleasePaths(const CStringArray& paths);
    // FALSE when the key is claimed already.
    BOOL ClaimKey(DWORD key);
    void ReleaseKeys(const CDWordArray& keys);

    int GetPathCount();
    int GetKeyCount();

private:
    CCriticalSection m_lock;
    CTypedPtrArray<CPtrArray, CString*> m_paths;
    CDWordArray m_keys;
};

// One loader's claims, given back when it ends, however it ends.
class AlbumLoadClaim {
public:
    explicit AlbumLoadClaim(AlbumLoadItems* registry) : m_registry(registry) {}
    ~AlbumLoadClaim() { Release(); }
    AlbumLoadClaim(const AlbumLoadClaim&) = delete;
    AlbumLoadClaim& operator=(const AlbumLoadClaim&) = delete;

    // The paths another loader works on come back as busy.
    void ClaimPaths(const CStringArray& paths, CStringArray& busy);
    BOOL ClaimKey(DWORD key);
    const CStringArray& GetClaimedPaths() const { return m_paths; }
    void Release();

private:
    AlbumLoadItems* m_registry;
    CStringArray m_paths;
    CDWordArray m_keys;
};
