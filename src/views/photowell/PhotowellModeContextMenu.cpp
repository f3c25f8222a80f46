// PhotowellMode: the background and item menus of the view, and the tag submenus built from the
// selection whose chosen tag the mode attaches or detaches itself.
#include "src/views/photowell/PhotowellMode.h"

#include "outside/ui/MenuMgr.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <algorithm>

namespace {

constexpr const char16_t* BackgroundMenuName = u"Photowell";
constexpr const char16_t* ItemMenuName = u"PhotowellItem";

} // namespace

// The base class runs first, then the item under the point is looked up afresh. With a null point
// no item is set and the result is FALSE, whatever the base class answered.
BOOL PhotowellMode::PrepareContextMenuAt(const CPoint* screenPoint)
{
    const BOOL result = AlbumViewMode::PrepareContextMenuAt(screenPoint);
    m_contextItem = nullptr;
    if (screenPoint != nullptr && m_view != nullptr && m_layout != nullptr) {
        CPoint client = *screenPoint;
        m_view->ScreenToClient(&client);
        m_contextItem = GetItem(m_layout->HitTest(client));
    }
    return result && m_contextItem != nullptr ? TRUE : FALSE;
}

// Open tool edits are ended before the hit test. The click then has three outcomes: the background
// menu when no item is hit, the item menu when the item can be prepared, and otherwise no menu at
// all.
void PhotowellMode::OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand)
{
    EndToolEdits();
    int index = -1;
    if (screenPoint != nullptr && m_view != nullptr && m_layout != nullptr) {
        CPoint client = *screenPoint;
        m_view->ScreenToClient(&client);
        index = m_layout->HitTest(client);
    }
    if (GetItem(index) == nullptr)
        GetBackgroundMenu(menu, window, screenPoint, show, sendCommand);
    else if (PrepareContextMenuAt(screenPoint))
        GetItemMenu(menu, window, screenPoint, show, sendCommand);
    else if (show != nullptr)
        *show = FALSE;
}

void PhotowellMode::GetBackgroundMenu(CMenu** menu, CWnd*, CPoint*, BOOL*, BOOL*)
{
    if (menu != nullptr)
        *menu = OUIMenuMgr::Instance()->GetDefaultMenu(BackgroundMenuName);
}

void PhotowellMode::GetItemMenuName(CString& name)
{
    name = ItemMenuName;
}

// Relies on m_contextItem from PrepareContextMenuAt; without it the menu is suppressed.
void PhotowellMode::GetItemMenu(CMenu** menu, CWnd*, CPoint*, BOOL* show, BOOL* sendCommand)
{
    if (m_contextItem == nullptr) {
        if (show != nullptr)
            *show = FALSE;
        return;
    }
    CString name;
    GetItemMenuName(name);
    CMenu* itemMenu = OUIMenuMgr::Instance()->GetDefaultMenu(name);
    if (menu != nullptr)
        *menu = itemMenu;
    if (itemMenu == nullptr)
        return;

    // The tags of every selected item, each once.
    CPtrArray attached;
    for (int i = 0; i < m_selection.GetCount(); ++i) {
        CPtrArray tags;
        if (AlbumItem* albumItem = m_selection.GetAt(i)->GetAlbumItem())
            albumItem->GetTags(tags);
        attached.Append(tags);
    }
    // std::unique removes only neighbouring duplicates, so the pointers are sorted first. Two
    // items tagged A, B and B, C give A, B, B, C and then A, B, C; SetSize cuts off the leftover
    // tail.
    std::sort(attached.GetData(), attached.GetData() + attached.GetSize());
    attached.SetSize(std::unique(attached.GetData(), attached.GetData() + attached.GetSize()) - attached.GetData());

    CPtrArray candidates;
    GetAttachableTopLevelTags(candidates);
    // Without the sub-menus the menu keeps its placeholder and the frame sends what is chosen.
    if (!InsertTagMenus(itemMenu, ID_TAGS_PLACEHOLDER, candidates, attached, m_attachTagMap, m_detachTagMap))
        return;
    // With any tag to offer, sending is turned off and OnContextMenuCommand handles the choice.
    // With none, the normal sending stays on.
    if (sendCommand != nullptr)
        *sendCommand = candidates.IsEmpty() && attached.IsEmpty() ? TRUE : FALSE;
}

// Acts on the whole selection, not just the item that was clicked. It does nothing when both tag
// maps are empty, which matches the case where the command is sent without its help.
void PhotowellMode::OnContextMenuCommand(CMenu*, CPoint*, UINT command)
{
    if (m_contextItem == nullptr || (m_attachTagMap.empty() && m_detachTagMap.empty()) || command == 0)
        return;
    CPtrArray items;
    for (int i = 0; i < m_selection.GetCount(); ++i)
        items.Add(m_selection.GetAt(i)->GetAlbumItem());
    if (IsTagMenuCommand(command)) {
        RunTagMenuCommand(command, items, m_attachTagMap);
    } else if (IsTagDetachMenuCommand(command)) {
        RunTagMenuCommand(command, items, m_detachTagMap);
    } else if (CWnd* frame = AfxGetMainWnd()) {
        // Ordinary commands from a menu with tag submenus must be passed on here, since
        // GetItemMenu turned off their normal sending.
        frame->SendMessage(WM_COMMAND, command, 0);
    }
}

// Must come after the command has been handled: with the maps or the context item cleared,
// OnContextMenuCommand returns at once.
void PhotowellMode::OnContextMenuClosed()
{
    m_attachTagMap.clear();
    m_detachTagMap.clear();
    m_contextItem = nullptr;
}
