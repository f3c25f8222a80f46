#pragma once
// The tags of several items taken together.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"

// Every tag carried by any of the items (AlbumItem pointers), sorted by pointer, each once.
void GetDistinctTagsOfItems(const CPtrArray& items, CPtrArray& tags);
// Whether the tags (AlbumItemTag pointers) are as many as the GUIDs and each tag's GUID is listed.
BOOL TagsMatchGuids(const CPtrArray& tags, const CArray<GUID>& guids);
