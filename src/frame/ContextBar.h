#pragma once
// ContextBar: the task pages under the tool bar. Its pages are known by a key: 0 none, 1 fix,
// rotate and flip, 2 create, print or send, 3 photo search.
#include "platform/core/WinTypes.h"

class ContextBar {
public:
    enum Key { NoPages = 0, FixPages = 1, CreatePages = 2, SearchPages = 3 };

    // The photo search works on the Album view alone; the other pages go with every view.
    static BOOL IsContextAllowed(int modeId, int key);
};
