#pragma once
// ActionStateItems: the outcome of gathering the items of one action run: the qualifying items,
// how many were looked at and refused, and the path fixes found on the way, which
// CommitPathChanges turns into commands.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/base/CountedList.h"
#include "src/items/AlbumItem.h"

#include <vector>

class Cmd;

// Items that take one path: a new file path for good, or a link path for one run.
struct ActionItemPath {
    CountedList<AlbumItem> items;
    CString path;
};

class ActionStateItems {
public:
    ActionStateItems() = default;
    virtual ~ActionStateItems() = default;
    ActionStateItems(const ActionStateItems&) = delete;
    ActionStateItems& operator=(const ActionStateItems&) = delete;

    void Clear();
    void Set(const CPtrArray& items, int considered, int refused, std::vector<ActionItemPath> linkPaths,
             std::vector<ActionItemPath> newPaths);

    INT_PTR GetCount() const { return m_items.GetSize(); }
    const CPtrArray& GetItems() const { return m_items.Items(); }
    int GetConsidered() const { return m_considered; }
    int GetRefused() const { return m_refused; }
    const std::vector<ActionItemPath>& GetLinkPaths() const { return m_linkPaths; }
    const std::vector<ActionItemPath>& GetNewPaths() const { return m_newPaths; }

    // Runs one "Set Item Path" over the new paths at once and returns the "Set Item Link Path"
    // command, run and with one reference, for the execution queue to undo when the action
    // ends; null when there are no link paths. Both lists are empty afterwards.
    Cmd* CommitPathChanges();

private:
    int m_considered = 0;
    int m_refused = 0;
    CountedList<AlbumItem> m_items;
    std::vector<ActionItemPath> m_linkPaths;
    std::vector<ActionItemPath> m_newPaths;
};
