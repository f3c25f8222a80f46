#pragma once
// AlbumRecordHost: what the tag forest, the tag icons and the events ask of the album document
// and the application that hold them. The document registers itself while it lives; with no
// host registered the records behave as in a document with manual tag order and no defaults.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

class AlbumEvents;
class AlbumItemTag;
class DefaultRegistryEvent;

class AlbumRecordHost {
public:
    virtual ~AlbumRecordHost() = default;

    // 0 ascending by name, 1 descending by name, 2 manual.
    virtual int GetTagSortOrder() = 0;
    // Replaces out with the top-level tags in list order (no references).
    virtual void GetTopLevelTags(CPtrArray& out) = 0;
    // Appends every tag, each top-level tag followed depth first by the tags below it.
    virtual void GetAllTags(CPtrArray& out) = 0;
    virtual void AddTopLevelTag(AlbumItemTag* tag) = 0;
    virtual void RemoveTopLevelTag(AlbumItemTag* tag) = 0;
    // Makes the album count as modified once the current load ends.
    virtual void SetLoadModified(BOOL modified) = 0;
    // The machine's folder of installed tag icon pictures.
    virtual CString GetTagIconFolder() = 0;
    // Appends the application's default events (DefaultRegistryEvent*, not owned) in order.
    virtual void GetDefaultEvents(CPtrArray& out) = 0;
    // The album's events, which the event commands change.
    virtual AlbumEvents* GetAlbumEvents() { return nullptr; }
};

AlbumRecordHost* GetAlbumRecordHost();
// The previous host is returned; pass null to unregister.
AlbumRecordHost* SetAlbumRecordHost(AlbumRecordHost* host);
