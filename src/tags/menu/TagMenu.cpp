#include "src/tags/menu/TagMenu.h"

#include "outside/ui/MenuMgr.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/CmdItemTag.h"

namespace {

constexpr UINT TagMenuCommandCount = 1000;

BOOL HasRoom(const TagMenuMap& map, UINT maxEntries)
{
    return map.size() < maxEntries ? TRUE : FALSE;
}

void RunOnUndoStack(Cmd* command)
{
    command->AddRef();
    if (g_pAlbumDoc)
        ExecuteCommand(command, *g_pAlbumDoc->GetUndoStack(), *g_pAlbumDoc->GetUndoStack(TRUE));
    command->Release();
}

} // namespace

UINT GetTagMenuCommandCount()
{
    return TagMenuCommandCount;
}

UINT GetTagDetachMenuCommandCount()
{
    return TagMenuCommandCount;
}

BOOL IsTagMenuCommand(UINT id)
{
    return id >= TagMenuCommandFirst && id < TagMenuCommandFirst + TagMenuCommandCount ? TRUE : FALSE;
}

BOOL IsTagDetachMenuCommand(UINT id)
{
    return id >= TagDetachMenuCommandFirst && id < TagDetachMenuCommandFirst + TagMenuCommandCount ? TRUE : FALSE;
}

CString EscapeMenuText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        escaped += text[i];
        if (text[i] == u'&')
            escaped += u'&';
    }
    return escaped;
}

BOOL BuildTagMenu(CMenu** menu, const CPtrArray& tags, UINT& nextId, BOOL noTagsEntry, UINT maxEntries,
                  BOOL submenus, TagMenuMap& map)
{
    if (!menu)
        return FALSE;
    *menu = OUIMenuMgr::Instance()->AllocateMenu();
    if (!*menu || !(*menu)->CreatePopupMenu())
        return FALSE;
    for (void* entry : tags) {
        if (!AddTagMenuEntry(*menu, static_cast<AlbumItemTag*>(entry), nextId, maxEntries, submenus, map))
            return FALSE;
    }
    if (noTagsEntry && (*menu)->GetMenuItemCount() == 0 && maxEntries > 0)
        (*menu)->AppendMenu(MF_DISABLED, 0, LoadResString(IDS_NO_TAGS));
    return TRUE;
}

BOOL AddTagMenuEntry(CMenu* menu, AlbumItemTag* tag, UINT& nextId, UINT maxEntries, BOOL submenus, TagMenuMap& map)
{
    if (!tag || !menu)
        return FALSE;
    if (tag->IsSmart() || tag->IsUnassigned())
        return TRUE;
    const CString text = EscapeMenuText(tag->GetName());
    if (!submenus || tag->GetChildCount() == 0) {
        if (!HasRoom(map, maxEntries))
            return TRUE;
        map[nextId] = tag;
        return menu->AppendMenu(MF_STRING, nextId++, text);
    }
    CMenu* submenu = OUIMenuMgr::Instance()->AllocateMenu();
    if (!submenu)
        return FALSE;
    if (!HasRoom(map, maxEntries))
        return TRUE;
    if (!submenu->CreatePopupMenu() ||
        !menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->GetSafeHmenu()), text) ||
        !submenu->AppendMenu(MF_STRING, nextId, text) || !submenu->AppendMenu(MF_SEPARATOR, 0, nullptr))
        return FALSE;
    map[nextId++] = tag;
    for (int i = 0; i < tag->GetChildCount(); ++i) {
        if (!AddTagMenuEntry(submenu, tag->GetChild(i), nextId, maxEntries, submenus, map))
            return FALSE;
    }
    return TRUE;
}

BOOL RunTagMenuCommand(UINT id, const CPtrArray& items, TagMenuMap& map)
{
    const BOOL attach = IsTagMenuCommand(id);
    if (!attach && !IsTagDetachMenuCommand(id))
        return FALSE;
    const auto found = map.find(id);
    if (found == map.end() || !found->second)
        return TRUE;
    AlbumItemTag* tag = found->second;
    CPtrArray tags;
    if (attach) {
        // Attaching a tag attaches every tag above it too.
        tag->GetAncestors(tags);
        tags.Add(tag);
        RunOnUndoStack(new CmdItemTagAttach(IDS_ITEM_TAG_ATTACH, TRUE, items, tags, TRUE, TRUE));
    } else {
        tags.Add(tag);
        RunOnUndoStack(new CmdItemTagDetach(IDS_ITEM_TAG_DETACH, TRUE, items, tags, TRUE));
    }
    return TRUE;
}

void GetAttachableTopLevelTags(CPtrArray& tags)
{
    tags.RemoveAll();
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray top;
    g_pAlbumDoc->GetTopLevelTags(top);
    for (void* entry : top) {
        const auto* tag = static_cast<AlbumItemTag*>(entry);
        if (!tag->IsSmart() && !tag->IsUnassigned())
            tags.Add(entry);
    }
}

BOOL InsertTagMenus(CMenu* menu, UINT placeholder, const CPtrArray& candidates, const CPtrArray& attached,
                    TagMenuMap& attachMap, TagMenuMap& detachMap)
{
    attachMap.clear();
    detachMap.clear();
    if (menu == nullptr)
        return FALSE;
    int position = -1;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()) && position < 0; ++i)
        if (menu->GetMenuItemID(i) == placeholder)
            position = i;
    CMenu* attachMenu = nullptr;
    CMenu* detachMenu = nullptr;
    UINT nextAttach = TagMenuCommandFirst;
    UINT nextDetach = TagDetachMenuCommandFirst;
    const BOOL built =
        position >= 0 &&
        BuildTagMenu(&attachMenu, candidates, nextAttach, TRUE, GetTagMenuCommandCount(), TRUE, attachMap) &&
        BuildTagMenu(&detachMenu, attached, nextDetach, TRUE, GetTagDetachMenuCommandCount(), FALSE, detachMap);
    if (!built) {
        attachMap.clear();
        detachMap.clear();
        return FALSE;
    }
    const auto at = static_cast<UINT>(position);
    menu->DeleteMenu(at, MF_BYPOSITION);
    menu->InsertMenu(at, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(attachMenu->GetSafeHmenu()),
                     LoadResString(IDS_ATTACH_TAG));
    menu->InsertMenu(at + 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(detachMenu->GetSafeHmenu()),
                     LoadResString(IDS_DETACH_TAG));
    return TRUE;
}
