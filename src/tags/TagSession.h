#pragma once
// TagSession: the tag-search states (which tags, enabled or not) that the photowell's tag
// search is set to for each search mode.
#include "platform/core/Collections.h"

enum TagSessionMode { EnableAll = 0, DisableAll = 1, ImportSessionOnly = 2, DisableSmart = 3 };

class TagSession {
public:
    virtual ~TagSession() = default;

    // Over every tag of the document, depth first.
    static void GetTagStates(int mode, CPtrArray& tags, CArray<int, int>& enabled, CArray<int, int>& second);
    // Tags no longer in the document are left out; second gets 0 for every tag produced.
    static void GetTagStatesOf(int mode, const CPtrArray& input, CPtrArray& tags, CArray<int, int>& enabled,
                               CArray<int, int>& second);
    // Removes the tags that are not among the document's tags.
    static void KeepExistingTags(CPtrArray& tags);

    TagSession() = delete;
};
