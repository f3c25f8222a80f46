#pragma once
// UiGdi::AlbumWnd: the album framework's window, a vertically scrolling grid of counted cells.
// Its factory gives it a mode (the items, their layout and selection), a content helper, a
// renderer and a select tool, made once with the window object; the window lays the items out,
// scrolls, paints through the renderer, routes pointer and keys to the select tool, shows the
// hovered item's tooltip and tells its parent of a selection the user made with WM_NOTIFY, code
// AlbumSelChange, from the window's control id.
#include <memory>
#include <vector>

#include "outside/kernel/RefCount.h"
#include "outside/uigdi/AlbumFactory.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/ToolTip.h"

class CScrollBar;

namespace UiGdi {

class AlbumContentHelper;
class AlbumRenderer;
class AlbumSelectTool;
class PhotowellItem;
class PhotowellMode;

class AlbumWnd : public CWnd {
public:
    // The user changed the selection (a click or a key).
    enum : UINT { AlbumSelChange = 268 };

    // Holds a reference to the factory.
    explicit AlbumWnd(AlbumFactory* factory);
    ~AlbumWnd() override;

    using CWnd::Create;
    BOOL Create(CWnd* parent, const RECT& rect, DWORD style, UINT id);

    AlbumFactory* GetFactory() const { return m_factory.GetPtr(); }
    int GetUPP() const { return m_factory->GetUPP(); }
    PhotowellMode* GetMode() const { return m_mode.get(); }
    AlbumContentHelper* GetContentHelper() const { return m_contentHelper.get(); }
    AlbumRenderer* GetRenderer() const { return m_renderer.get(); }
    AlbumSelectTool* GetSelectTool() const { return m_selectTool.get(); }

    // Items: the window takes a reference to each.
    void AddItems(const std::vector<PhotowellItem*>& items);
    void InsertItem(int index, PhotowellItem* item);
    void DeleteByIndex(int index);
    void DeleteAll();
    int GetItemCount() const;

    // Lays the items out for the present client size and sets the scroll range.
    void UpdateLayout();
    int GetScrollTop() const { return m_scrollTop; }
    // Scrolls the content so that its pixel row top is the client's first; clamped.
    void ScrollTo(int top);
    // Scrolls as little as shows the item whole, as far as the height allows.
    void EnsureVisible(int index);
    // Called after every scroll, once the layout knows the new position.
    virtual void PostScroll() {}

    void InvalidateItem(int index);
    BOOL HasFocus() const;
    void NotifyParent(UINT code);
    // The select tool's cell under the pointer changed.
    void OnHoverChanged();

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    Kernel::CPtr<AlbumFactory> m_factory;
    std::unique_ptr<PhotowellMode> m_mode;
    std::unique_ptr<AlbumContentHelper> m_contentHelper;
    std::unique_ptr<AlbumRenderer> m_renderer;
    std::unique_ptr<AlbumSelectTool> m_selectTool;
    CToolTipCtrl m_toolTip;
    CString m_toolTipText; // kept alive while the tip shows it
    int m_scrollTop = 0;
    bool m_laying = false;
};

} // namespace UiGdi
