#include "src/actions/ActionStateItems.h"

#include "resources/ResourceIds.h"
#include "src/commands/CmdItemPath.h"
#include "src/items/TempAlbumItem.h"

void ActionStateItems::Clear()
{
    m_considered = 0;
    m_refused = 0;
    m_items.RemoveAll();
    m_linkPaths.clear();
    m_newPaths.clear();
}

void ActionStateItems::Set(const CPtrArray& items, int considered, int refused, std::vector<ActionItemPath> linkPaths,
                           std::vector<ActionItemPath> newPaths)
{
    Clear();
    m_items.Append(items);
    m_considered = considered;
    m_refused = refused;
    m_linkPaths = std::move(linkPaths);
    m_newPaths = std::move(newPaths);
}

Cmd* ActionStateItems::CommitPathChanges()
{
    const std::vector<ActionItemPath> newPaths = std::move(m_newPaths);
    const std::vector<ActionItemPath> linkPaths = std::move(m_linkPaths);
    m_newPaths.clear();
    m_linkPaths.clear();

    CPtrArray items;
    CStringArray paths;
    for (const ActionItemPath& record : newPaths) {
        for (INT_PTR i = 0; i < record.items.GetSize(); ++i) {
            items.Add(record.items[i]);
            paths.Add(record.path);
        }
    }
    if (!items.IsEmpty()) {
        auto* setPath = new CmdItemSetPath(IDS_SET_ITEM_PATH, TRUE, items, paths);
        setPath->AddRef();
        setPath->Do();
        setPath->Release();
    }

    // The link records are the items' temporary copies for this run; the command holds them.
    CPtrArray linked, links;
    for (const ActionItemPath& record : linkPaths) {
        for (INT_PTR i = 0; i < record.items.GetSize(); ++i) {
            auto* link = new TempAlbumItem;
            link->AddRef();
            link->Init(record.items[i], record.path, {}, 0, FALSE);
            linked.Add(record.items[i]);
            links.Add(link);
        }
    }
    if (linked.IsEmpty())
        return nullptr;
    auto* setLinks = new CmdItemSetLinkPath(IDS_SET_ITEM_LINK_PATH, FALSE, linked, links);
    setLinks->AddRef();
    for (INT_PTR i = 0; i < links.GetSize(); ++i)
        static_cast<TempAlbumItem*>(links[i])->Release();
    setLinks->Do();
    return setLinks;
}
