#include "src/views/AlbumViewMode.h"

#include "outside/ui/CmdGrpMgr.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowFromPoint.h"
#include "src/base/StringAndGuidSort.h"
#include "src/commands/CmdItemPath.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/AlbumItemWatcher.h"
#include "src/items/ItemHints.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/AlbumModeRenderer.h"
#include "src/settings/CurrentUser.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/tools/AlbumModeTool.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> g_nextSerial{1};

} // namespace

AlbumViewMode::AlbumViewMode() : m_serial(g_nextSerial.fetch_add(1)) {}

AlbumViewMode::~AlbumViewMode()
{
    Reset();
}

void AlbumViewMode::Reset()
{
    delete m_itemWatcher;
    m_itemWatcher = nullptr;
    m_view = nullptr;
    m_activeTool = nullptr;
    delete m_renderer;
    m_renderer = nullptr;
    delete m_contentHelper;
    m_contentHelper = nullptr;
    // A tool leaves the list as it goes, so the list is emptied first.
    CTypedPtrArray<CPtrArray, AlbumModeTool*> tools;
    tools.Copy(m_tools);
    m_tools.RemoveAll();
    for (INT_PTR i = 0; i < tools.GetSize(); ++i)
        delete tools[i];
    DeleteCommandTargets();
}

void AlbumViewMode::DeleteCommandTargets()
{
    CTypedPtrArray<CPtrArray, OUICmdTarget*> targets;
    targets.Copy(m_commandTargets);
    m_commandTargets.RemoveAll();
    for (INT_PTR i = 0; i < targets.GetSize(); ++i)
        delete targets[i];
}

int AlbumViewMode::Attach(CWnd* view)
{
    Reset();
    m_view = view;
    return CreateCommandTargets();
}

AlbumItemWatcher* AlbumViewMode::CreateItemWatcher()
{
    return new AlbumItemWatcher(this);
}

void AlbumViewMode::Activate()
{
    if (m_view != nullptr) {
        SetScrollPos(m_view->GetSafeHwnd(), SB_HORZ, 0, TRUE);
        SetScrollPos(m_view->GetSafeHwnd(), SB_VERT, 0, TRUE);
    }
    if (m_itemWatcher != nullptr) {
        m_itemWatcher->SetWatchedItems(CPtrArray());
        return;
    }
    m_itemWatcher = CreateItemWatcher();
    if (m_itemWatcher != nullptr)
        m_itemWatcher->SetDeviceChangeHandler([this](int now) { OnDeviceChange(now); });
}

BOOL AlbumViewMode::OnHint(Hint* hint)
{
    if (hint == nullptr)
        return TRUE;
    switch (hint->GetHintId()) {
    case HintDocumentCleared: {
        delete m_itemWatcher;
        m_itemWatcher = nullptr;
        for (INT_PTR i = 0; i < m_tools.GetSize(); ++i)
            m_tools[i]->OnDocumentCleared();
        // Hover feedback follows the emptied album at once.
        if (m_activeTool != nullptr)
            m_activeTool->OnHover(m_activeTool->GetMessagePoint());
        break;
    }
    case HintItemLock:
        if (auto* items = dynamic_cast<AlbumItemHint*>(hint); items != nullptr && m_itemWatcher != nullptr) {
            CPtrArray list;
            items->GetItems(list);
            m_itemWatcher->UpdateLockedItems(list);
        }
        break;
    case HintSysColorChange:
        if (m_contentHelper != nullptr)
            m_contentHelper->Refresh();
        break;
    default:
        break;
    }
    return TRUE;
}

int AlbumViewMode::AddTool(AlbumModeTool* tool)
{
    return static_cast<int>(m_tools.Add(tool));
}

void AlbumViewMode::RemoveTool(AlbumModeTool* tool)
{
    for (INT_PTR i = 0; i < m_tools.GetSize(); ++i)
        if (m_tools[i] == tool) {
            m_tools.RemoveAt(i);
            return;
        }
}

void AlbumViewMode::SetActiveTool(Tool* tool)
{
    if (m_activeTool != nullptr)
        m_activeTool->Deactivate();
    m_activeTool = tool;
    if (m_activeTool != nullptr)
        m_activeTool->Activate();
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        m_view->Invalidate(TRUE);
}

AlbumModeTool* AlbumViewMode::ActiveModeTool() const
{
    return dynamic_cast<AlbumModeTool*>(m_activeTool);
}

BOOL AlbumViewMode::GetToolTipText(NMTTDISPINFO* info)
{
    AlbumModeTool* tool = ActiveModeTool();
    return tool != nullptr ? tool->GetToolTipText(info) : FALSE;
}

BOOL AlbumViewMode::GetToolTipArea(int* areaId, CRect* area)
{
    AlbumModeTool* tool = ActiveModeTool();
    return tool != nullptr ? tool->GetToolTipRect(areaId, area) : FALSE;
}

BOOL AlbumViewMode::GetStatusText(CString& text)
{
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return FALSE;
    POINT screen{};
    if (!GetCursorPos(&screen))
        return FALSE;
    CPoint client(screen);
    m_view->ScreenToClient(&client);
    CRect window;
    m_view->GetWindowRect(&window);
    m_view->ScreenToClient(&window);
    if (!window.PtInRect(client))
        return FALSE;
    if (WindowFromPoint(screen) != m_view->GetSafeHwnd())
        return FALSE;
    text = LoadResString(AFX_IDS_IDLEMESSAGE);
    return TRUE;
}

void AlbumViewMode::OnVScroll(UINT code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    if (m_view != nullptr)
        GetScrollInfo(m_view->GetSafeHwnd(), SB_VERT, &info);
    ScrollVert(code, &info);
}

void AlbumViewMode::OnHScroll(UINT code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    if (m_view != nullptr)
        GetScrollInfo(m_view->GetSafeHwnd(), SB_HORZ, &info);
    ScrollHorz(code, &info);
}

void AlbumViewMode::ScrollVert(UINT, SCROLLINFO*)
{
    EndToolEdits();
}

void AlbumViewMode::ScrollHorz(UINT, SCROLLINFO*)
{
    EndToolEdits();
}

int AlbumViewMode::ScrollPosition(int bar) const
{
    return GetScrollPos(m_view->GetSafeHwnd(), bar);
}

void AlbumViewMode::ModeToClientPoint(CPoint& point)
{
    if (m_view == nullptr)
        return;
    point.x -= ScrollPosition(SB_HORZ);
    point.y -= ScrollPosition(SB_VERT);
}

void AlbumViewMode::ModeToClientRect(CRect& rect)
{
    if (m_view == nullptr)
        return;
    rect.OffsetRect(-ScrollPosition(SB_HORZ), -ScrollPosition(SB_VERT));
}

void AlbumViewMode::ClientToModePoint(CPoint& point)
{
    if (m_view == nullptr)
        return;
    point.x += ScrollPosition(SB_HORZ);
    point.y += ScrollPosition(SB_VERT);
}

void AlbumViewMode::ClientToModeRect(CRect& rect)
{
    if (m_view == nullptr)
        return;
    rect.OffsetRect(ScrollPosition(SB_HORZ), ScrollPosition(SB_VERT));
}

void AlbumViewMode::RecalcLayout()
{
    UpdateScrollBars();
    AdjustToScrollBars();
}

void AlbumViewMode::OnContextMenu(CMenu**, CWnd*, CPoint*, BOOL*, BOOL*)
{
    // The view's menu shows as the frame prepared it.
}

void AlbumViewMode::OnContextMenuCommand(CMenu*, CPoint*, UINT) {}

int AlbumViewMode::EndToolEdits()
{
    for (INT_PTR i = 0; i < m_tools.GetSize(); ++i)
        m_tools[i]->EndEdits();
    return static_cast<int>(m_tools.GetSize());
}

void AlbumViewMode::OnDrop(COleDataObject* data)
{
    if (AlbumModeTool* tool = ActiveModeTool())
        tool->OnDrop(data);
}

void AlbumViewMode::OnDragEnter(CWnd* window, COleDataObject* data)
{
    if (AlbumModeTool* tool = ActiveModeTool())
        tool->OnDragEnter(window, data);
}

void AlbumViewMode::OnDragOver(CWnd* window, COleDataObject* data)
{
    if (AlbumModeTool* tool = ActiveModeTool())
        tool->OnDragOver(window, data);
}

void AlbumViewMode::OnDragLeave(CWnd* window)
{
    if (AlbumModeTool* tool = ActiveModeTool())
        tool->OnDragLeave(window);
}

BOOL AlbumViewMode::PrepareContextMenuAt(const CPoint*)
{
    return TRUE;
}

void AlbumViewMode::OnWatcherStatusHint(Hint* hint)
{
    const auto* statusHint = dynamic_cast<AlbumItemStatusHint*>(hint);
    CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (statusHint == nullptr || m_itemWatcher == nullptr || statusHint->GetWatcher() != m_itemWatcher ||
        user == nullptr || !user->GetAutoStatusUpdate())
        return;
    CArray<GUID> changed;
    changed.Copy(statusHint->GetGuids());
    UUIDSort sort;
    sort.Sort(TRUE, changed.GetData(), static_cast<int>(changed.GetSize()));
    UUIDSearch search;
    CPtrArray items;
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i) {
        AlbumItem* item = g_pAlbumDoc->GetItemAt(i);
        if (item->GetStatus() != nullptr &&
            search.Find(TRUE, changed.GetData(), item->GetStatus()->GetID(), static_cast<int>(changed.GetSize()), nullptr))
            items.Add(item);
    }
    if (!items.IsEmpty())
        RunDirectly(new CmdItemRefreshStatus(299, TRUE, items, 0, 0));
}
