// The menu table, CMenu, menu resources, and pop-up menus shown as QMenu while the layer's
// messages keep running.
#include "platform/uihost/menus/Menu.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "platform/ui/DocView.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/ModalPump.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/menus/MenuBar.h"
#include "platform/uihost/menus/MenuText.h"

namespace {

// One line of a menu. A pop-up is held by handle and not by pointer, so a menu destroyed elsewhere
// is simply not found by Find. Pop-ups and separators keep the id 0.
struct MenuItem {
    UINT flags = 0; // MF_ state and kind bits
    UINT id = 0;
    CString text;
    HMENU popup = nullptr;
};

struct MenuRecord {
    bool isPopup = false;
    std::vector<MenuItem> items;
};

// Guards the menu table, the window menus, the handle counter and the map of attached CMenu
// objects. Find, Locate and DestroyTree do not lock it themselves: the caller holds it for as long
// as it uses the record they give.
std::recursive_mutex g_mutex;
// Allocated once and not freed, so menus can still be looked up while static objects are destroyed
// at exit.
std::map<HMENU, MenuRecord>& Menus()
{
    static auto* menus = new std::map<HMENU, MenuRecord>;
    return *menus;
}
UINT_PTR g_nextMenu = 0x10000;
std::map<HWND, HMENU>& MenuBars()
{
    static auto* bars = new std::map<HWND, HMENU>;
    return *bars;
}
// The one pop-up on screen: TrackPopupMenu refuses a second while it is set, and EndMenu hides it.
// The QPointer turns null by itself if the QMenu is destroyed.
QPointer<QMenu> g_activeMenu;

// The state bits MakeItem keeps from a caller's flags and GetMenuState reports back.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT | MF_HILITE | MFT_RADIOCHECK;
// The failure value of the calls that return an id or a state; SetMenuDefaultItem also takes it as
// a request for no default item.
constexpr UINT kNoItem = static_cast<UINT>(-1);
constexpr UINT kFirstSystemCommand = 0xF000;

// Holds an empty function until SetMenuPictureSource fills it, which is why CommandPicture tests
// it before the call.
MenuPictureSource& PictureSource()
{
    static auto* source = new MenuPictureSource;
    return *source;
}

// The command's picture as a menu item shows it: the bitmap's pixels, and its sharper picture
// for a screen of twice the density where it has one; null when the command has none.
QIcon CommandPicture(UINT command)
{
    const MenuPictureSource& source = PictureSource();
    RECT cell{};
    HBITMAP handle = source ? source(command, cell) : nullptr;
    const auto* bitmap = handle != nullptr ? GdiLayer::LookupAs<GdiLayer::Bitmap>(handle, OBJ_BITMAP) : nullptr;
    // A RECT excludes its right and bottom edges while a QRect made of two points includes them,
    // hence the -1: a cell from 0 to 16 becomes 16 pixels wide, not 17.
    const QRect rect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
    if (bitmap == nullptr || bitmap->bitsPerPixel != 32 || bitmap->ratio != 1 || rect.isEmpty() ||
        !QRect(0, 0, bitmap->width, bitmap->height).contains(rect))
        return QIcon();
    // Both hold premultiplied values, as the bitmap keeps its own.
    QImage pixels = bitmap->Copy(rect, true);
    pixels.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    QIcon icon(QPixmap::fromImage(pixels));
    // The sharper picture has twice the pixels each way, so position and size both double: a 16 by
    // 16 cell at (16, 0) is read as 32 by 32 at (32, 0).
    const QRect sharperRect(rect.topLeft() * 2, rect.size() * 2);
    if (bitmap->sharper && bitmap->sharper->rect().contains(sharperRect)) {
        QImage sharper = bitmap->sharper->copy(sharperRect);
        sharper.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
        QPixmap pixmap = QPixmap::fromImage(sharper);
        // With the ratio 2 the 32 pixels count as 16 units, so the icon holds both pictures at the
        // same nominal size and Qt picks by the screen's density.
        pixmap.setDevicePixelRatio(2);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The pointer stays good while other menus are added, as map nodes do not move, but not once this
// menu is erased.
MenuRecord* Find(HMENU menu)
{
    auto it = Menus().find(menu);
    return it != Menus().end() ? &it->second : nullptr;
}

HMENU NewMenu(bool popup)
{
    std::lock_guard lock(g_mutex);
    HMENU handle = reinterpret_cast<HMENU>(g_nextMenu++);
    Menus()[handle].isPopup = popup;
    return handle;
}

// The position of an item given by command (searching pop-ups too) or by position: the record
// that holds it and its index, or nullptr.
MenuRecord* Locate(HMENU menu, UINT item, UINT flags, size_t& index, int depth = 0)
{
    // AppendMenu takes any existing menu as a pop-up, even one that contains the menu itself, so
    // the depth limit is what stops the descent in such a loop.
    MenuRecord* record = Find(menu);
    if (record == nullptr || depth > static_cast<int>(MenuText::kMaxDepth))
        return nullptr;
    // A position counts within this menu alone; the search goes into pop-ups only for a command.
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= record->items.size())
            return nullptr;
        index = item;
        return record;
    }
    // Depth first in item order, so with a command used twice the earlier one is found. A pop-up's
    // own item does not match by id; its contents are searched in its place.
    for (size_t i = 0; i < record->items.size(); ++i) {
        const MenuItem& entry = record->items[i];
        if (entry.popup == nullptr && (entry.flags & MF_SEPARATOR) == 0 && entry.id == item) {
            index = i;
            return record;
        }
        if (entry.popup != nullptr)
            if (MenuRecord* inner = Locate(entry.popup, item, flags, index, depth + 1))
                return inner;
    }
    return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCTSTR text)
{
    MenuItem item;
    // Bits outside this set are dropped, which lets InsertMenu and ModifyMenu pass on flags that
    // still carry MF_BYPOSITION.
    item.flags = flags & (kStateBits | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK | MF_OWNERDRAW);
    // The same argument is a menu handle or a command id, depending on MF_POPUP; for a separator
    // it is ignored.
    if ((flags & MF_POPUP) != 0)
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
    else if ((flags & MF_SEPARATOR) == 0)
        item.id = static_cast<UINT>(idOrPopup);
    item.text = text != nullptr && (flags & MF_SEPARATOR) == 0 ? CString(text) : CString();
    return item;
}

void DestroyTree(HMENU menu, int depth)
{
    MenuRecord* record = Find(menu);
    if (record == nullptr)
        return;
    // The handles are gathered first because the erase below frees the record and its items.
    std::vector<HMENU> popups;
    for (const MenuItem& item : record->items)
        if (item.popup != nullptr)
            popups.push_back(item.popup);
    // Erased before the descent, so a menu reached again through its own pop-ups is no longer
    // found and the recursion ends there.
    Menus().erase(menu);
    if (depth < 64)
        for (HMENU popup : popups)
            DestroyTree(popup, depth + 1);
}

// Turns parsed items into menus, one new menu a level. A pop-up's children are built before its
// item is appended, since AppendMenu refuses a pop-up handle that is not in the table.
HMENU Build(const std::vector<MenuText::Item>& items, bool popup)
{
    HMENU menu = NewMenu(popup);
    for (const MenuText::Item& item : items) {
        const CString text = CString::FromUtf8(item.text);
        UINT flags = (item.grayed ? MF_GRAYED : 0) | (item.disabled ? MF_DISABLED : 0) |
                     (item.checked ? MF_CHECKED : 0) | (item.radio ? MFT_RADIOCHECK : 0) |
                     (item.isDefault ? MF_DEFAULT : 0);
        if (item.kind == MenuText::Item::Separator)
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        else if (item.kind == MenuText::Item::Popup)
            AppendMenu(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(Build(item.children, true)), text);
        else
            AppendMenu(menu, flags, item.id, text);
    }
    return menu;
}

// Sets a menu item's state for its update handler.
class CMenuCmdUI : public CCmdUI {
public:
    HMENU m_hMenu = nullptr;

    void Enable(BOOL bOn) override
    {
        // Records that a handler chose a state, whichever it was, apart from the state itself.
        m_bEnableChanged = TRUE;
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    void SetCheck(int nCheck) override
    {
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetRadio(BOOL bOn) override
    {
        {
            // The radio mark stays on the item once set, also for FALSE; the check bit that
            // SetCheck changes next decides whether the item shows as chosen.
            std::lock_guard lock(g_mutex);
            if (MenuRecord* record = Find(m_hMenu); record != nullptr && m_nIndex < record->items.size())
                record->items[m_nIndex].flags |= MFT_RADIOCHECK;
        }
        SetCheck(bOn ? 1 : 0);
    }
    void SetText(LPCTSTR lpszText) override
    {
        std::lock_guard lock(g_mutex);
        // The index is tested again because a handler may have removed items since the walk set
        // it.
        if (MenuRecord* record = Find(m_hMenu); record != nullptr && m_nIndex < record->items.size())
            record->items[m_nIndex].text = lpszText != nullptr ? lpszText : u"";
    }
};

// The top-level window that holds a window.
HWND GetAncestorFrame(HWND hwnd)
{
    // Climbs while the window is a child, so it stops at the first window without WS_CHILD. The
    // count bounds the climb at 256 parents.
    HWND top = hwnd;
    for (int depth = 0; top != nullptr && (GetWindowLong(top, GWL_STYLE) & WS_CHILD) != 0 && depth < 256; ++depth)
        top = ::GetParent(top);
    return top;
}

// The frame whose command route updates an owner's pop-ups: the owner itself or its top-level
// window, when that is a frame.
CFrameWnd* UpdatingFrame(HWND owner)
{
    // The owner comes first, so a frame that owns the pop-up is preferred to one above it. A
    // window without a permanent CWnd gives a null pointer, which the cast passes on as null.
    for (HWND hwnd : {owner, GetAncestorFrame(owner)})
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwnd)))
            return frame;
    return nullptr;
}

// The command route of a pop-up's owner that is not a frame: the owner's own route first (a view,
// a pane's dialog, a bar), then the frame above it, whose update handlers still set the states of
// the frame's commands. An item that neither handles keeps the state it was given: only a frame
// that owns a pop-up greys what it does not handle.
class OwnerRoute : public CCmdTarget {
public:
    // Either pointer may be null: the owner may have no permanent CWnd, and there may be no frame
    // above it. The object lives just for one update.
    OwnerRoute(CWnd* owner, CFrameWnd* frame) : m_owner(owner), m_frame(frame) {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_owner != nullptr && m_owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return m_frame != nullptr && m_frame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

private:
    CWnd* m_owner;
    CFrameWnd* m_frame;
};

// The Qt menus of one tracked pop-up and the commands their actions stand for. Each pop-up is
// announced to its owner as it opens, and shows the states its owner's route gave it then.
class PopupBuilder {
public:
    // The menu's signal handlers keep a pointer to this object, so it must outlive the QMenu it
    // fills.
    PopupBuilder(HWND owner, bool notify) : m_owner(owner), m_notify(notify) {}

    // WM_INITMENUPOPUP to the owner (a frame updates the items as it takes it); a frame that is
    // not told updates them all the same, and an owner that is not a frame has them updated
    // through its own command route.
    void Announce(HMENU menu, UINT index)
    {
        if (m_notify)
            SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
        // The handler of the message just sent may have destroyed the owner.
        if (!IsWindow(m_owner))
            return;
        CWnd* owner = CWnd::FromHandlePermanent(m_owner);
        if (auto* frame = dynamic_cast<CFrameWnd*>(owner)) {
            if (!m_notify)
                UpdateMenuCommandUI(menu, frame, frame->m_bAutoMenuEnable);
            return;
        }
        OwnerRoute route(owner, UpdatingFrame(m_owner));
        UpdateMenuCommandUI(menu, &route, FALSE);
    }

    void Fill(QMenu* target, HMENU menu, int depth)
    {
        // Works on a copy taken under the lock, so that the lock is not held while the picture
        // source and Qt run.
        std::vector<MenuItem> items;
        {
            std::lock_guard lock(g_mutex);
            if (MenuRecord* record = Find(menu))
                items = record->items;
        }
        // One action is added for each item, separators included, so a position in the QMenu
        // equals the position in the menu table. WatchHighlight depends on this.
        for (size_t position = 0; position < items.size(); ++position) {
            const MenuItem& item = items[position];
            if ((item.flags & MF_SEPARATOR) != 0) {
                target->addSeparator();
                continue;
            }
            const QString text = QString::fromUtf16(static_cast<LPCTSTR>(item.text), item.text.GetLength());
            const bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
            if (item.popup != nullptr) {
                QMenu* sub = target->addMenu(text);
                sub->setEnabled(enabled);
                // At the depth limit the pop-up still shows its line, but without contents. This
                // also ends the recursion for a menu nested in itself.
                if (depth < static_cast<int>(MenuText::kMaxDepth)) {
                    // Filled at once so that the submenu has contents before it first opens; the
                    // handler below replaces them at each opening.
                    Fill(sub, item.popup, depth + 1);
                    HMENU handle = item.popup;
                    WatchHighlight(sub, handle);
                    const UINT index = static_cast<UINT>(position);
                    // The order matters: the announcement lets handlers change items and states in
                    // the menu table, and the rebuild then reads them. With `sub` as its context
                    // the connection ends when the submenu is deleted.
                    QObject::connect(sub, &QMenu::aboutToShow, sub, [this, sub, handle, index, depth] {
                        Announce(handle, index);
                        Clear(sub);
                        Fill(sub, handle, depth + 1);
                    });
                }
                continue;
            }
            QAction* action = target->addAction(text);
            action->setEnabled(enabled);
            if (const QIcon picture = CommandPicture(item.id); !picture.isNull())
                action->setIcon(picture);
            if ((item.flags & MF_CHECKED) != 0) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            if ((item.flags & MF_DEFAULT) != 0) {
                QFont font = action->font();
                font.setBold(true);
                action->setFont(font);
            }
            // Pop-ups and separators get no entry here, so CommandOf gives 0 for them.
            m_commands[action] = item.id;
        }
    }

    // Tells the owner which item of the menu is highlighted, as WM_MENUSELECT does: a command by
    // its id, a pop-up by its position.
    void WatchHighlight(QMenu* menu, HMENU handle)
    {
        if (!m_notify)
            return;
        // Takes the state from the action and not from the menu table, so it reports what is on
        // screen. Separators are passed over.
        QObject::connect(menu, &QMenu::hovered, menu, [this, menu, handle](QAction* action) {
            if (action == nullptr || action->isSeparator() || !IsWindow(m_owner))
                return;
            UINT flags = MF_HILITE | (action->isEnabled() ? 0 : MF_GRAYED);
            UINT item = CommandOf(action);
            if (action->menu() != nullptr) {
                flags |= MF_POPUP;
                // A pop-up has no command, so its position replaces the 0 from CommandOf: the
                // third line of the menu is reported as 2.
                item = static_cast<UINT>(menu->actions().indexOf(action));
            }
            SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(handle));
        });
    }

    // The menu has closed: WM_MENUSELECT with no menu and flags 0xFFFF.
    void AnnounceClosed()
    {
        if (m_notify && IsWindow(m_owner))
            SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    }

    UINT CommandOf(QAction* action) const
    {
        // 0 means no command; TrackPopupMenu relies on it to ignore such an action.
        auto it = m_commands.find(action);
        return it != m_commands.end() ? it->second : 0;
    }

private:
    void Clear(QMenu* menu)
    {
        // actions() returns a copy of the list, so deleting submenus does not disturb the loop.
        for (QAction* action : menu->actions()) {
            // Entries go before their actions do: a later action could get the same address and
            // would otherwise find the old command.
            m_commands.erase(action);
            if (QMenu* sub = action->menu()) {
                // QMenu::clear does not delete submenus, so they are deleted here, innermost
                // first, after their own entries have gone.
                Clear(sub);
                delete sub;
            }
        }
        menu->clear();
    }

    HWND m_owner;
    bool m_notify;
    std::map<QAction*, UINT> m_commands;
};

} // namespace

HMENU CreateMenu()
{
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
}

// Takes the pop-ups below it along, through DestroyTree; a handle that is not in the table gives
// FALSE.
BOOL DestroyMenu(HMENU menu)
{
    std::lock_guard lock(g_mutex);
    if (Find(menu) == nullptr)
        return FALSE;
    DestroyTree(menu, 0);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    std::lock_guard lock(g_mutex);
    return Find(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCTSTR text)
{
    std::lock_guard lock(g_mutex);
    // A pop-up must already exist when it is appended, so nested menus are made from the inside
    // out. A full menu refuses the item.
    MenuRecord* record = Find(menu);
    if (record == nullptr || ((flags & MF_POPUP) != 0 && Find(reinterpret_cast<HMENU>(idOrPopup)) == nullptr) ||
        record->items.size() >= MenuText::kMaxItems)
        return FALSE;
    record->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    // By command, the item may be found inside a pop-up; the new one then goes into that pop-up,
    // in front of it.
    MenuRecord* record = Locate(menu, position, flags, index);
    if (record == nullptr) {
        // By position past the end, or a command that is not there: the item goes last.
        record = Find(menu);
        if (record == nullptr)
            return FALSE;
        index = record->items.size();
    }
    if (((flags & MF_POPUP) != 0 && Find(reinterpret_cast<HMENU>(idOrPopup)) == nullptr) ||
        record->items.size() >= MenuText::kMaxItems)
        return FALSE;
    record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    MenuRecord* record = Locate(menu, position, flags, index);
    if (record == nullptr)
        return FALSE;
    // The whole item is replaced, states included: a checked item modified without MF_CHECKED ends
    // up unchecked. A pop-up it held is not destroyed.
    record->items[index] = MakeItem(flags, idOrPopup, text);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    MenuRecord* record = Locate(menu, position, flags, index);
    if (record == nullptr)
        return FALSE;
    // A pop-up's menu stays in the table and its handle stays valid, so it can be appended
    // elsewhere; DeleteMenu destroys it instead.
    record->items.erase(record->items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    MenuRecord* record = Locate(menu, position, flags, index);
    if (record == nullptr)
        return FALSE;
    // Read before the erase, which takes the item and its handle away.
    HMENU popup = record->items[index].popup;
    record->items.erase(record->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup != nullptr)
        DestroyTree(popup, 0);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    std::lock_guard lock(g_mutex);
    MenuRecord* record = Find(menu);
    // An unknown menu gives -1, which sets it apart from an empty one.
    return record != nullptr ? static_cast<int>(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    std::lock_guard lock(g_mutex);
    MenuRecord* record = Find(menu);
    if (record == nullptr || position < 0 || static_cast<size_t>(position) >= record->items.size())
        return kNoItem;
    const MenuItem& item = record->items[static_cast<size_t>(position)];
    // A separator gives 0 and a pop-up kNoItem; UpdateMenuCommandUI skips both.
    return item.popup != nullptr ? kNoItem : item.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    std::lock_guard lock(g_mutex);
    MenuRecord* record = Find(menu);
    if (record == nullptr || position < 0 || static_cast<size_t>(position) >= record->items.size())
        return nullptr;
    return record->items[static_cast<size_t>(position)].popup;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    MenuRecord* record = Locate(menu, item, flags, index);
    if (record == nullptr)
        return kNoItem;
    const MenuItem& entry = record->items[index];
    UINT state = entry.flags & (kStateBits | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK | MF_OWNERDRAW);
    if (entry.popup != nullptr) {
        const MenuRecord* popup = Find(entry.popup);
        // For a pop-up the low byte keeps flags and the next holds the item count: MF_POPUP (0x10)
        // with 3 items gives 0x310. Masking with 0xFF first keeps higher bits such as
        // MFT_RADIOCHECK from mixing with the count. A destroyed pop-up counts as 0 items.
        state = (state & 0xFF) | (static_cast<UINT>(popup != nullptr ? popup->items.size() : 0) << 8);
    }
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPTSTR buffer, int maxCount, UINT flags)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    MenuRecord* record = Locate(menu, item, flags, index);
    if (record == nullptr)
        return 0;
    const CString& text = record->items[index].text;
    // Without a buffer the result is the full length, not counting the terminator, so callers can
    // size one.
    if (buffer == nullptr || maxCount <= 0)
        return text.GetLength();
    // One place is kept for the terminator: a text of 7 characters with maxCount 5 is cut to 4,
    // and 4 is returned.
    const int count = std::min(text.GetLength(), maxCount - 1);
    std::copy_n(static_cast<LPCTSTR>(text), count, buffer);
    buffer[count] = 0;
    return count;
}

namespace {

// Replaces the masked state bits of an item and gives the previous ones.
UINT ReplaceStateBits(HMENU menu, UINT item, UINT flags, UINT mask)
{
    std::lock_guard lock(g_mutex);
    size_t index = 0;
    MenuRecord* record = Locate(menu, item, flags, index);
    if (record == nullptr)
        return kNoItem;
    UINT& state = record->items[index].flags;
    const UINT previous = state & mask;
    // Bits outside the mask stay, and stray ones in `flags`, such as MF_BYPOSITION, do not get in.
    // With state 0x9 (greyed, checked), mask 0x3 and flags 0, the item keeps 0x8 and the call
    // returns 0x1.
    state = (state & ~mask) | (flags & mask);
    return previous;
}

} // namespace

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    // MF_ENABLED is 0, so enabling clears both bits of the mask.
    return ReplaceStateBits(menu, item, enable, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    return ReplaceStateBits(menu, item, check, MF_CHECKED);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags)
{
    std::lock_guard lock(g_mutex);
    MenuRecord* record = Find(menu);
    if (record == nullptr)
        return FALSE;
    bool found = false;
    // Looks at this menu's own items, not into pop-ups. With first 100, last 103 and check 102,
    // items 100, 101 and 103 lose their check and 102 gets it with the radio mark.
    for (size_t i = 0; i < record->items.size(); ++i) {
        MenuItem& item = record->items[i];
        const UINT key = (flags & MF_BYPOSITION) != 0 ? static_cast<UINT>(i) : item.id;
        if (item.popup != nullptr || (item.flags & MF_SEPARATOR) != 0 || key < first || key > last)
            continue;
        item.flags &= ~MF_CHECKED;
        if (key == check) {
            item.flags |= MF_CHECKED | MFT_RADIOCHECK;
            found = true;
        }
    }
    // FALSE when `check` was not met in the range; the items in the range have been unchecked even
    // so.
    return found ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition)
{
    std::lock_guard lock(g_mutex);
    MenuRecord* record = Find(menu);
    if (record == nullptr)
        return FALSE;
    // kNoItem asks for no default: the loop takes the mark off the items, and the call still
    // succeeds.
    bool found = item == kNoItem;
    for (size_t i = 0; i < record->items.size(); ++i) {
        MenuItem& entry = record->items[i];
        const bool match = byPosition ? i == item : (entry.popup == nullptr && entry.id == item);
        // The items that do not match lose the mark in the same pass, so the former default needs
        // no separate step.
        entry.flags = match ? (entry.flags | MF_DEFAULT) : (entry.flags & ~MF_DEFAULT);
        found = found || match;
    }
    return found ? TRUE : FALSE;
}

HMENU LoadMenuIndirect(const void* data, size_t size)
{
    if (data == nullptr || size > MenuText::kMaxBytes)
        return nullptr;
    try {
        // The size is passed along because the resource text need not end in a null character. A
        // text the parser rejects yields no menu, since building starts after parsing is done.
        const auto items = MenuText::Parse(std::string_view(static_cast<const char*>(data), size));
        return Build(items, false);
    } catch (const MenuText::Error&) {
        return nullptr;
    }
}

HMENU LoadMenu(HINSTANCE instance, LPCTSTR name)
{
    HINSTANCE module = instance != nullptr ? instance : AfxGetResourceHandle();
    HRSRC resource = FindResource(module, name, u"MENU");
    // The program's own resources are tried next, but only when the caller left the module open; a
    // module named by the caller is the one place searched.
    if (resource == nullptr && instance == nullptr && module != AfxGetInstanceHandle()) {
        module = AfxGetInstanceHandle();
        resource = FindResource(module, name, u"MENU");
    }
    if (resource == nullptr)
        return nullptr;
    return LoadMenuIndirect(LockResource(LoadResource(module, resource)), SizeofResource(module, resource));
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    if (!IsWindow(hwnd) || (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0)
        return FALSE;
    {
        // The lock covers the map alone, so it is released before the bar's window is made or
        // destroyed, which can run other handlers.
        std::lock_guard lock(g_mutex);
        if (menu == nullptr)
            MenuBars().erase(hwnd);
        else
            MenuBars()[hwnd] = menu;
    }
    // On screen the menu shows as a bar along the frame's top edge.
    if (CMenuBar* bar = menu != nullptr ? CMenuBar::ForFrame(hwnd) : nullptr)
        bar->SetMenu(menu);
    else if (HWND existing = GetDlgItem(hwnd, AFX_IDW_MENUBAR))
        DestroyWindow(existing);
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    auto it = MenuBars().find(hwnd);
    if (it == MenuBars().end())
        return nullptr;
    // The map is cleaned up here, on the first question after the window has gone.
    if (!IsWindow(hwnd)) { // a handle of a window that is gone
        MenuBars().erase(it);
        return nullptr;
    }
    return it->second;
}

BOOL DrawMenuBar(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (HWND bar = GetDlgItem(hwnd, AFX_IDW_MENUBAR))
        InvalidateRect(bar, nullptr, TRUE);
    return TRUE;
}

// Offers each command item of this one menu to the target's update handlers, which answer through
// CMenuCmdUI. Nested pop-ups are not entered: PopupBuilder updates those as they open.
void UpdateMenuCommandUI(HMENU popup, CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (target == nullptr)
        return;
    CMenuCmdUI state;
    state.m_hMenu = popup;
    // Gives handlers the menu itself, so they can add or remove items and not just set a state.
    state.m_pMenu = CMenu::FromHandle(popup);
    int count = std::max(GetMenuItemCount(popup), 0);
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(popup, i);
        if (id == 0 || id == kNoItem)
            continue; // separators and pop-ups
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        // The window menu's range belongs to the system, which keeps those items as they are.
        state.DoUpdate(target, disableIfNoHandler && id < kFirstSystemCommand ? TRUE : FALSE);
        // A handler may take items out (itself among them) or put new ones in: the walk goes on
        // after the item it updated.
        const int now = std::max(GetMenuItemCount(popup), 0);
        // Finding the same id at the same position is taken to mean that the item is still in
        // place.
        const bool stillThere = i < now && GetMenuItemID(popup, i) == id;
        // Steps back by the items lost: if the handler for position 2 of 5 removes its item, 4
        // remain, i becomes 1, and the loop's increment returns to 2, where the next item now is.
        if (!stillThere && now < count)
            i -= count - now;
        count = now;
        state.m_nIndexMax = static_cast<UINT>(count);
    }
}

void SetMenuPictureSource(MenuPictureSource source)
{
    PictureSource() = std::move(source);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    // Needs a running QApplication, since QMenu is a widget, and allows one tracked pop-up at a
    // time.
    if (!IsMenu(menu) || !IsWindow(owner) || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
        g_activeMenu)
        return FALSE;
    // Declared before the QMenu and so destroyed after it, as the menu's signal handlers refer to
    // the builder.
    PopupBuilder builder(owner, (flags & TPM_NONOTIFY) == 0);
    // Comes before Fill, which reads the items and states the owner's handlers leave behind.
    builder.Announce(menu, 0);

    // No Qt parent: a disabled owner would disable the menu with it.
    QMenu popup;
    TieToOwnerWindow(&popup, owner);
    builder.Fill(&popup, menu, 0);
    builder.WatchHighlight(&popup, menu);
    UINT chosen = 0;
    bool closed = false;
    // Taken here so that the hide handler wakes the queue this call waits on.
    const DWORD thread = GetQueueThreadId();
    // One connection on the outermost menu is enough, as Qt also emits the signal there for
    // actions of its submenus.
    QObject::connect(&popup, &QMenu::triggered, [&](QAction* action) {
        if (UINT command = builder.CommandOf(action))
            chosen = command;
    });
    QObject::connect(&popup, &QMenu::aboutToHide, [&closed, thread] {
        closed = true;
        PostThreadMessage(thread, WM_NULL, 0, 0); // ends the wait below
    });
    g_activeMenu = &popup;
    // Asked for after Fill, as the size depends on the items. For x 500 and a width of 120, right
    // alignment starts at 380 and centring at 440.
    const QSize size = popup.sizeHint();
    int left = x;
    int top = y;
    if ((flags & TPM_RIGHTALIGN) != 0)
        left -= size.width();
    else if ((flags & TPM_CENTERALIGN) != 0)
        left -= size.width() / 2;
    if ((flags & TPM_BOTTOMALIGN) != 0)
        top -= size.height();
    else if ((flags & TPM_VCENTERALIGN) != 0)
        top -= size.height() / 2;
    popup.popup(QPoint(left, top));

    // The layer's messages keep running while the menu is up, as in any modal loop.
    const ModalPumpResult pumped = PumpWhileModal([&] { return !closed && popup.isVisible(); }, false);
    // Cleared before the closing message goes out, so that a handler of that message can already
    // open another pop-up.
    g_activeMenu = nullptr;
    popup.hide();
    builder.AnnounceClosed();
    // The wait took the quit message from the queue, so it is posted again for the loop outside to
    // end as well.
    if (pumped.quit)
        PostQuitMessage(pumped.quitCode);
    // The caller gets the command id itself, or 0 when nothing was chosen, and no WM_COMMAND is
    // posted.
    if ((flags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(chosen);
    // Posted and not sent, so the command is handled once this call has returned and the menu is
    // gone, and after the closing WM_MENUSELECT.
    if (chosen != 0)
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0 ? TRUE : FALSE;
}

BOOL EndMenu()
{
    if (!g_activeMenu)
        return FALSE;
    // Hiding emits aboutToHide, which ends the wait in TrackPopupMenu; that call then does the
    // rest of the closing.
    g_activeMenu->hide();
    return TRUE;
}

// --- CMenu ---

namespace {

// The CMenu objects attached to a handle, under g_mutex. The map does not own them: Attach adds an
// object, and Detach or the destructor takes it out.
std::map<HMENU, CMenu*>& Permanent()
{
    static auto* map = new std::map<HMENU, CMenu*>;
    return *map;
}
// Objects made by FromHandle for menus without an attached CMenu. Each thread owns its own set, so
// no lock is needed.
thread_local std::map<HMENU, std::unique_ptr<CMenu>> t_temporary;

CMenu* MapMenuHandle(HMENU menu)
{
    return CMenu::FromHandle(menu);
}

void UpdateFramePopup(CFrameWnd& frame, CMenu* popup, BOOL autoEnable)
{
    UpdateMenuCommandUI(popup->GetSafeHmenu(), &frame, autoEnable);
}

// The comma expression registers both functions while static objects are initialised; the bool is
// just there to give the calls a place to run.
const bool g_mapperInstalled =
    (SetMenuMapper(&MapMenuHandle), SetFrameHostServices(FrameHostServices{&UpdateFramePopup, nullptr, nullptr}), true);

} // namespace

CMenu::~CMenu()
{
    (void)g_mapperInstalled;
    // The menu itself is not destroyed. The entry is removed only if it is this object's, since a
    // temporary object may share the handle with an attached one.
    if (m_hMenu != nullptr) {
        std::lock_guard lock(g_mutex);
        if (auto it = Permanent().find(m_hMenu); it != Permanent().end() && it->second == this)
            Permanent().erase(it);
    }
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* volatile self = this;
    return self != nullptr ? self->m_hMenu : nullptr;
}

// An attached object comes before a temporary one. A temporary object is valid until the thread
// calls DeleteTempMap, so the pointer must not be stored beyond that.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (menu == nullptr)
        return nullptr;
    {
        std::lock_guard lock(g_mutex);
        if (auto it = Permanent().find(menu); it != Permanent().end())
            return it->second;
    }
    // The lookup adds an empty slot for a new handle, filled just below; asking again for the same
    // handle gives the same object.
    std::unique_ptr<CMenu>& temporary = t_temporary[menu];
    if (!temporary) {
        temporary = std::make_unique<CMenu>();
        temporary->m_hMenu = menu; // not in the permanent map
    }
    return temporary.get();
}

void CMenu::DeleteTempMap()
{
    // With the handle set to null first, the destructors skip the lock and the permanent map.
    for (auto& [handle, menu] : t_temporary)
        menu->m_hMenu = nullptr;
    t_temporary.clear();
}

BOOL CMenu::Attach(HMENU menu)
{
    // An object that already holds a menu must be detached first. A null handle is refused too, so
    // the create and load methods can pass on a failed result and return FALSE.
    if (menu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = menu;
    std::lock_guard lock(g_mutex);
    // If another object was attached to this menu, FromHandle gives this one from now on.
    Permanent()[menu] = this;
    return TRUE;
}

// Leaves the menu in the table and hands it to the caller, who then has to destroy it or attach it
// elsewhere.
HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu != nullptr) {
        std::lock_guard lock(g_mutex);
        Permanent().erase(menu);
    }
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(nIDResource)));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenu(nullptr, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    // Detached first, so FromHandle no longer finds this object for the handle when the menu goes,
    // and the object can take a new menu.
    HMENU menu = Detach();
    return menu != nullptr ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

UINT CMenu::GetMenuItemCount() const
{
    // For an unknown menu the -1 comes out as the largest UINT, not as 0.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The first call asks for the length, the second fills the buffer: a text of 4 characters gets
    // 5 places, the last for the terminator.
    const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int copied = ::GetMenuString(m_hMenu, nIDItem, text.data(), length + 1, nFlags);
    text.resize(static_cast<size_t>(copied));
    rString = text.c_str();
    return copied;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // A position without a pop-up gives a null handle, which FromHandle turns into a null pointer.
    return CMenu::FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}
