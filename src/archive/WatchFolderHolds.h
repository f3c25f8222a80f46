#pragma once
// WatchFolderHolds: the names in one watched folder that the program itself is writing or has
// just written, whose changes are its own and no news. A name stays held from its first Hold
// until the folder has been quiet for its settle time after the last matching Release, so the
// records a write leaves behind it are dropped too; every other name is reported as before.
#include "platform/core/CString.h"

#include <map>
#include <vector>

class WatchFolderHolds {
public:
    // Names are relative to the folder, with "/" between folders; a held folder holds all below
    // it, and the empty name the whole folder.
    void Hold(const CString& name);
    // FALSE for a name that was not held.
    BOOL Release(const CString& name);
    BOOL IsHeld(const CString& name) const;
    // Removes the held names from the list.
    void DropHeld(std::vector<CString>& names) const;
    // The folder has settled: the released names are free again, the ones still written stay.
    void Settle();
    void Clear();
    BOOL IsEmpty() const { return m_writers.empty() ? TRUE : FALSE; }

private:
    // Writers still at work on each name; 0 once released, until the folder settles.
    std::map<CString, int> m_writers;
};
