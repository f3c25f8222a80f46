/*
 * Connects windows to the objects that answer drags over them, and narrows each answer to one
 * effect the source permits. A process-wide table under its own mutex maps window handles to
 * targets: Register adds an entry, FromHandle finds it, and Revoke, which the destructor also
 * runs, takes it out. DragEnter and DragOver both pass through Answer, which asks the virtuals and
 * filters the reply with ChooseDropEffect. Drop asks OnDragOver once more before it offers the
 * data to OnDropEx and then to OnDrop.
 */
#include "platform/ole/DropTarget.h"

#include "platform/ui/Messages.h"

#include <mutex>
#include <unordered_map>

namespace {

// Drop targets are looked up by window when a drag reaches one.
struct TargetTable {
    std::mutex lock;
    std::unordered_map<HWND, COleDropTarget*> targets;
};

TargetTable& Targets()
{
    static TargetTable table;
    return table;
}

// All bits are set, so this must be compared before any masking with the allowed effects; masked
// first, it would read as consent to all of them.
constexpr DROPEFFECT NotHandled = static_cast<DROPEFFECT>(-1);

} // namespace

DROPEFFECT ChooseDropEffect(DROPEFFECT proposed, DROPEFFECT allowed, DWORD keyState)
{
    const DROPEFFECT scroll = proposed & DROPEFFECT_SCROLL;
    // Copy and move proposed with copy and link allowed leaves copy. Without keys the result is
    // then copy; with Shift it is none, because a key's wish is not swapped for another effect.
    const DROPEFFECT usable = proposed & allowed & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    const bool control = keyState & MK_CONTROL;
    const bool shift = keyState & MK_SHIFT;
    DROPEFFECT wanted = DROPEFFECT_NONE;
    if (control && shift)
        wanted = DROPEFFECT_LINK;
    else if (control)
        wanted = DROPEFFECT_COPY;
    else if (shift)
        wanted = DROPEFFECT_MOVE;
    if (wanted != DROPEFFECT_NONE)
        return ((usable & wanted) ? wanted : DROPEFFECT_NONE) | scroll;
    for (DROPEFFECT effect : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK})
        if (usable & effect)
            return effect | scroll;
    return scroll;
}

COleDropTarget::~COleDropTarget()
{
    // Named with its class because a destructor no longer dispatches to a derived override; the
    // entry must go, or the table would keep a pointer to a dead target.
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    const HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || m_hWnd)
        return FALSE;
    auto& table = Targets();
    std::lock_guard guard(table.lock);
    // emplace leaves an existing entry alone, so a second target for the same window is refused
    // and its m_hWnd stays null.
    if (!table.targets.emplace(hwnd, this).second)
        return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hWnd)
        return;
    auto& table = Targets();
    std::lock_guard guard(table.lock);
    if (auto it = table.targets.find(m_hWnd); it != table.targets.end() && it->second == this)
        table.targets.erase(it);
    m_hWnd = nullptr;
}

COleDropTarget* COleDropTarget::FromHandle(HWND hwnd)
{
    auto& table = Targets();
    std::lock_guard guard(table.lock);
    auto it = table.targets.find(hwnd);
    return it == table.targets.end() ? nullptr : it->second;
}

CWnd* COleDropTarget::GetWindow() const
{
    return m_hWnd && IsWindow(m_hWnd) ? CWnd::FromHandle(m_hWnd) : nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return NotHandled;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::Answer(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed,
                                  BOOL entering)
{
    CWnd* window = GetWindow();
    if (!window || !data)
        return DROPEFFECT_NONE;
    const CPoint at(point.x, point.y);
    // Asked on entering too, so a scroll answer there means OnDragEnter is not called for that
    // report.
    const DROPEFFECT scroll = OnDragScroll(window, keyState, at);
    if (scroll & DROPEFFECT_SCROLL)
        return ChooseDropEffect(scroll, allowed, keyState);
    const DROPEFFECT proposed =
        entering ? OnDragEnter(window, data, keyState, at) : OnDragOver(window, data, keyState, at);
    return ChooseDropEffect(proposed, allowed, keyState);
}

DROPEFFECT COleDropTarget::DragEnter(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed)
{
    return Answer(data, keyState, point, allowed, TRUE);
}

DROPEFFECT COleDropTarget::DragOver(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed)
{
    return Answer(data, keyState, point, allowed, FALSE);
}

void COleDropTarget::DragLeave()
{
    if (CWnd* window = GetWindow())
        OnDragLeave(window);
}

DROPEFFECT COleDropTarget::Drop(COleDataObject* data, DWORD keyState, POINT point, DROPEFFECT allowed)
{
    CWnd* window = GetWindow();
    if (!window || !data)
        return DROPEFFECT_NONE;
    const CPoint at(point.x, point.y);
    // Worked out afresh from the drop's own keys and point. Without the scroll bit, an answer of
    // scrolling alone counts as a refusal below.
    DROPEFFECT effect =
        ChooseDropEffect(OnDragOver(window, data, keyState, at), allowed, keyState) & ~DROPEFFECT_SCROLL;
    // Asked even when the effect is none, so an override can still take the drop; OnDrop is not.
    const DROPEFFECT handled = OnDropEx(window, data, effect, allowed, at);
    if (handled != NotHandled)
        effect = handled & allowed;
    else if (effect != DROPEFFECT_NONE && !OnDrop(window, data, effect, at))
        effect = DROPEFFECT_NONE;
    if (effect == DROPEFFECT_NONE)
        OnDragLeave(window);
    return effect;
}
