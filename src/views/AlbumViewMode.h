#pragma once
// AlbumViewMode: the base of every view mode. A mode owns what draws it (renderer and content
// helper), the tools that read the pointer and keys, its command targets and the watcher of its
// items' files; the album view hands it its hints, scrolling, tool-tips and context menus.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/views/ViewModeId.h"

#include <cstdint>

class AlbumItemWatcher;
class AlbumModeContentHelper;
class AlbumModeRenderer;
class AlbumModeTool;
class CMenu;
class COleDataObject;
class CWnd;
class Hint;
class OUICmdTarget;
class Tool;

class AlbumViewMode {
public:
    AlbumViewMode();
    virtual ~AlbumViewMode();
    AlbumViewMode(const AlbumViewMode&) = delete;
    AlbumViewMode& operator=(const AlbumViewMode&) = delete;

    // Releases everything of a previous attachment, keeps the view and makes the command
    // targets. Subclasses call it first, then make their renderer, helper and tools.
    virtual int Attach(CWnd* view);
    virtual void Detach() {}
    // Both scroll positions back to 0; the item watcher starts with nothing to watch.
    virtual void Activate();
    virtual BOOL OnHint(Hint* hint);
    virtual BOOL WantsHint(Hint* hint) { return hint != nullptr ? TRUE : FALSE; }
    // The mode owns the tool from here on; the index of its entry.
    virtual int AddTool(AlbumModeTool* tool);
    // Forgets the first entry of the tool, without deleting it.
    virtual void RemoveTool(AlbumModeTool* tool);
    // The old tool is deactivated and the new one activated, even when they are the same.
    virtual void SetActiveTool(Tool* tool);
    virtual BOOL GetToolTipText(NMTTDISPINFO* info);
    virtual BOOL GetToolTipArea(int* areaId, CRect* area);
    // "Ready" while the pointer is over the view itself, FALSE over its child windows.
    virtual BOOL GetStatusText(CString& text);
    virtual AlbumModeRenderer* GetRenderer() { return m_renderer; }
    virtual void OnVScroll(UINT code);
    virtual void OnHScroll(UINT code);
    virtual void ScrollVert(UINT code, SCROLLINFO* info);
    virtual void ScrollHorz(UINT code, SCROLLINFO* info);
    // Mode space is the scrolled content, client space the window; nothing without a view.
    virtual void ModeToClientPoint(CPoint& point);
    virtual void ModeToClientRect(CRect& rect);
    virtual void ClientToModePoint(CPoint& point);
    virtual void ClientToModeRect(CRect& rect);
    virtual void RecalcLayout();
    // `now` 0: the watched list is refreshed later, otherwise at once.
    virtual void OnDeviceChange(BOOL now) { (void)now; }
    // A timer key of the mode's notification window.
    virtual void OnNotify(UINT key) { (void)key; }
    virtual void OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand);
    virtual void OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command);
    virtual void OnContextMenuClosed() {}
    // Every tool ends its edits; the number of tools.
    virtual int EndToolEdits();
    virtual int GetEditState() { return 0; }
    virtual void OnDrop(COleDataObject* data);
    virtual void OnDragEnter(CWnd* window, COleDataObject* data);
    virtual void OnDragOver(CWnd* window, COleDataObject* data);
    virtual void OnDragLeave(CWnd* window);
    virtual void OnSizingChanged(BOOL sizing) { (void)sizing; }
    virtual void OnModeSelected() {}
    // The place, selection and look the user left the mode in, kept in the user's settings so
    // that the next mode, or this one after a view switch, opens as it was; and replayed.
    virtual void SaveViewState() {}
    virtual void RestoreViewState() {}
    virtual void OnSetFocus(CWnd* oldWindow) { (void)oldWindow; }
    virtual void OnKillFocus(CWnd* newWindow) { (void)newWindow; }
    virtual void UpdateScrollBars() {}
    virtual void AdjustToScrollBars() {}
    virtual BOOL CreateCommandTargets() { return TRUE; }
    virtual BOOL PrepareContextMenuAt(const CPoint* screenPoint);

    // Destroys the watcher, renderer, content helper, tools and command targets, in that order.
    void Reset();
    void DeleteCommandTargets();
    int GetModeId() const { return m_modeId; }
    CWnd* GetView() const { return m_view; }
    Tool* GetActiveTool() const { return m_activeTool; }
    AlbumModeContentHelper* GetContentHelper() const { return m_contentHelper; }
    AlbumItemWatcher* GetItemWatcher() const { return m_itemWatcher; }
    const CTypedPtrArray<CPtrArray, AlbumModeTool*>& GetTools() const { return m_tools; }
    const CTypedPtrArray<CPtrArray, OUICmdTarget*>& GetCommandTargets() const { return m_commandTargets; }
    // Unique to this mode object for the whole run, so that a holder can tell it from a later
    // mode made at the same address.
    std::uint64_t GetSerial() const { return m_serial; }

protected:
    // The watcher of the shown items' files; tests give one that starts no thread.
    virtual AlbumItemWatcher* CreateItemWatcher();
    // This mode's watcher found files changed: their items are refreshed when the user wants it.
    void OnWatcherStatusHint(Hint* hint);

    CWnd* m_view = nullptr;
    CTypedPtrArray<CPtrArray, AlbumModeTool*> m_tools;
    Tool* m_activeTool = nullptr;
    AlbumModeRenderer* m_renderer = nullptr;
    AlbumModeContentHelper* m_contentHelper = nullptr;
    int m_modeId = ViewModeId::None;
    AlbumItemWatcher* m_itemWatcher = nullptr;
    CTypedPtrArray<CPtrArray, OUICmdTarget*> m_commandTargets;

private:
    AlbumModeTool* ActiveModeTool() const;
    int ScrollPosition(int bar) const;

    std::uint64_t m_serial;
};
