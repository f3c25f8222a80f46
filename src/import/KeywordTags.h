#pragma once
// How the keywords of imported files meet the album's tags, for the attached-tags dialog and
// for the defaults an add applies without it.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <vector>

class AlbumItemTag;

// The distinct keywords of all lists, in ascending case-sensitive order ("Beach" and "beach" are two).
std::vector<CString> DistinctKeywords(const std::vector<CStringArray>& lists);
// Every tag of the open album, each before its children; empty without an album.
CPtrArray AllAlbumTags();
// The first of the tags that is neither smart nor the unassigned pseudo-tag and has exactly that name.
AlbumItemTag* FindRegularTag(const CPtrArray& tags, const CString& name);
