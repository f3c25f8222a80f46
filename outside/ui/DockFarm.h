#pragma once
// The UI library's docking farm: panes of content sit in titled, collapsible sheds; sheds are
// stacked in the paddock of a field, either a fixed field along an edge of the frame or the
// field of a floating frame. The arrangement of sheds and panes is saved to a file and read
// back. Programs derive their own panes, sheds, floating frames and renderer through the
// farm's factories.
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/gdi/DC.h"
#include "platform/uihost/bars/Docking.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/menus/Menu.h"

class CImageList;

namespace OUI::Dock {

class Farm;
class Field;
class LimitFrame;
class Paddock;
class Shed;

// One window of content, known to the farm by its id.
class Pane : public CWnd {
    DECLARE_DYNAMIC(Pane)
public:
    // The three sizes are the least size, the best size in a shed, and the size when floating.
    Pane(UINT id, DWORD flags, CSize minSize, CSize bestSize, CSize floatSize);
    ~Pane() override;

    // Makes the pane's window, hidden, as a child of pParent (the frame).
    virtual BOOL Create(CWnd* pParent);
    using CWnd::Create;
    UINT GetId() const { return m_id; }
    DWORD GetFlags() const { return m_flags; }
    // The title on the shed's header or tab; the window's text unless a pane says otherwise.
    virtual CString GetTitle() const;
    // The pane's picture in the farm's image list, or -1.
    virtual int GetIconIndex() const { return -1; }
    // Asked at idle time to update the command state of what the pane shows.
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    void SetVisible(bool visible, bool update);
    bool IsVisible() const { return m_visible; }
    // Leaves its shed; the window stays where it is until the caller moves it.
    void Detach();
    void SetBestSize(CSize size) { m_bestSize = size; }
    CSize GetBestSize() const { return m_bestSize; }
    CSize GetMinSize() const { return m_minSize; }
    CSize GetFloatSize() const { return m_floatSize; }
    Shed* GetShed() const { return m_shed; }
    Farm* GetFarm() const { return m_farm; }

private:
    friend class Farm;
    friend class Shed;
    UINT m_id;
    DWORD m_flags;
    CSize m_minSize;
    CSize m_bestSize;
    CSize m_floatSize;
    bool m_visible = true;
    Shed* m_shed = nullptr;
    Farm* m_farm = nullptr;
};

// A pane whose sizes the farm keeps within its least size.
class LimitPane : public Pane {
    DECLARE_DYNAMIC(LimitPane)
public:
    using Pane::Pane;
};

// A titled box holding panes: the front one shows below the header; with more than one visible
// pane the header shows a tab for each.
class Shed : public CWnd {
    DECLARE_DYNAMIC(Shed)
public:
    Shed() = default;
    ~Shed() override;

    // `before` null appends. With `show` the pane becomes visible; with `update` the shed is laid out.
    void AddPane(Pane* pane, Pane* before, bool show, bool update);
    void RemovePane(Pane* pane);
    void SetFrontPane(Pane* pane, bool update);
    Pane* GetFrontPane() const { return m_front; }
    const std::vector<Pane*>& GetPanes() const { return m_panes; }
    std::vector<Pane*> GetVisiblePanes() const;

    // The header strip (title or tabs, and the expand button), the area of the front pane, and
    // the tab of the index-th visible pane, in client coordinates.
    CRect GetTabsRect() const;
    CRect GetPaneRect() const;
    CRect GetTabRect(int visibleIndex) const;
    bool IsShowTabs() const { return GetVisiblePanes().size() > 1; }
    int GetHeaderHeight() const;
    // The text a tooltip shows over the pane's tab (or the header of a single pane); empty for none.
    virtual CString GetTooltipText(Pane* pane) const;
    // The tooltip over the header: one tool a visible pane, numbered in tab order.
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    // The height the shed asks for: its header, and its front pane's best height unless collapsed.
    virtual int GetBestHeight() const;
    virtual bool IsExpanded() const { return true; }

    Field* GetField() const { return m_field; }
    Farm* GetFarm() const;
    // The height the shed was given when it joined its paddock, or last laid out with.
    int m_nHeight = 200;

    // Places the front pane in the pane area and hides the others.
    virtual void LayoutPanes();

    // A press on the header may become a drag of the pane under it, whatever the shed's own
    // handlers do with the press; the header's tooltip sees the mouse too.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    friend class Paddock;
    BOOL CreateShedWindow(Field* field);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // The visible pane whose tab holds the point, or nullptr.
    Pane* TabFromPoint(CPoint point) const;

private:
    // The pane a header press would drag: the tab's, or the front pane off the tabs.
    Pane* DragPaneAt(CPoint point) const;
    void TrackDragMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam);
    void UpdateToolTips();

    std::vector<Pane*> m_panes;
    Pane* m_front = nullptr;
    Field* m_field = nullptr;
    CToolTipCtrl m_toolTip;
    int m_toolCount = 0;
    // The header press that may start a drag, in client coordinates.
    Pane* m_pressPane = nullptr;
    CPoint m_pressPoint;
};

// A shed that collapses to its header and expands again through the button on its header.
class LimitShed : public Shed {
    DECLARE_DYNAMIC(LimitShed)
public:
    LimitShed() = default;

    void Collapse();
    void Expand();
    bool IsExpanded() const override { return m_expanded; }
    CRect GetExpandBtnRect() const;
    // Whether the cursor (or a point in client coordinates) is over the expand button.
    bool IsExpandedBtnOver() const;
    bool IsExpandedBtnOver(CPoint point) const;
    int GetBestHeight() const override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool m_expanded = true;
};

// A column of sheds stacked from the top: collapsed ones take their header, expanded ones
// share the rest in proportion to the heights they were given.
class Paddock {
public:
    explicit Paddock(Field* field) : m_field(field) {}
    // Makes the shed's window in the field when it has none; `neighbour` null appends, else the
    // shed goes before it. size.cy is the shed's share of the height.
    void AddChild(Shed* shed, Shed* neighbour, CSize size, bool update);
    void RemoveChild(Shed* shed);
    const std::vector<Shed*>& GetChildren() const { return m_children; }
    Field* GetField() const { return m_field; }
    void Layout(const CRect& area);

    static constexpr int kGap = 3;

private:
    Field* m_field;
    std::vector<Shed*> m_children;
};

// The room sheds are stacked in: along an edge of the frame, where it takes the farm's field
// height across that edge while it holds a visible shed, or inside a floating frame.
class Field : public CControlBar {
    DECLARE_DYNAMIC(Field)
public:
    Field(Farm* farm, DWORD flags, LimitFrame* floatingFrame);
    ~Field() override;

    // Makes the field's window in `parent` (the frame, or a floating frame).
    BOOL CreateField(CWnd* parent, DWORD dwStyle);
    Paddock* GetRootPaddock() { return &m_paddock; }
    bool IsFloating() const { return m_floatingFrame != nullptr; }
    LimitFrame* GetFloatingFrame() const { return m_floatingFrame; }
    Farm* GetFarm() const { return m_farm; }
    DWORD GetFlags() const { return m_flags; }
    bool HasVisibleShed() const;
    // Stacks the sheds in the client area.
    void UpdateLayout();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CCmdTarget*, BOOL) override {}
    int GetBarHeight() const override;

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    Farm* m_farm;
    DWORD m_flags;
    LimitFrame* m_floatingFrame;
    Paddock m_paddock{this};
};

// The floating frame of panes taken out of the fixed fields; closing it hides its panes.
class LimitFrame : public CFrameWnd {
    DECLARE_DYNAMIC(LimitFrame)
public:
    explicit LimitFrame(Farm* farm) : m_farm(farm) {}
    ~LimitFrame() override;

    // A tool window owned by `owner` at `rect` (screen coordinates), holding a floating field.
    virtual BOOL Create(CWnd* owner, DWORD dwStyle, const RECT& rect);
    using CFrameWnd::Create;
    Field* GetField() const { return m_field.get(); }
    Farm* GetFarm() const { return m_farm; }
    void RecalcLayout(BOOL bNotify = TRUE) override;

    static constexpr DWORD kDefaultStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | MFS_MOVEFRAME;

protected:
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    friend class Farm;
    Farm* m_farm;
    std::unique_ptr<Field> m_field;
};

// Draws the farm's sheds: header text, tabs and the expand button.
class SchemeRenderer {
public:
    explicit SchemeRenderer(Farm* farm) : m_farm(farm) {}
    virtual ~SchemeRenderer() = default;

    virtual void DrawShedTab(CDC* pDC, Pane* pane, CRect rect, bool active);
    virtual void DrawExpandButton(CDC* pDC, CRect rect, bool expanded, bool hot);
    // The height of a shed's header.
    virtual int GetHeaderHeight() const { return 25; }
    virtual void DrawHeaderText(CDC* pDC, CRect rect, const CString& text);
    Farm* GetFarm() const { return m_farm; }

private:
    Farm* m_farm;
};

class Farm {
public:
    // The frame whose fields the farm makes; the two flags are kept as given.
    Farm(CFrameWnd* frame, bool flag1, bool flag2);
    virtual ~Farm();
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    void SetFlyoutFlags(DWORD flags) { m_flyoutFlags = flags; }
    DWORD GetFlyoutFlags() const { return m_flyoutFlags; }
    // How far a fixed field reaches across its edge, in pixels.
    void SetFieldHeight(int height);
    int GetFieldHeight() const { return m_fieldHeight; }
    // Takes every pane out of its shed and destroys the fields, sheds and floating frames; the
    // panes' windows go back to the frame, hidden.
    void InitFields();
    // One fixed field for each CBRS_ALIGN_* bit of `flags` (the left edge when none is given).
    void AddFields(DWORD flags);
    Field* GetFixedField(int index) const;
    int GetFixedFieldCount() const { return static_cast<int>(m_fixedFields.size()); }

    // The panes the farm knows; a program may clear it before making a new set.
    std::vector<Pane*>& GetPanes() { return m_panes; }
    void RegisterPane(Pane* pane);
    void UnregisterPane(Pane* pane);
    Pane* PaneFromId(UINT id) const;

    // Lays out every field and drops sheds left without panes.
    void UpdateLayout();
    // Run by the frame's RecalcLayout before its bars are placed: floating frames are fitted to
    // their sheds; the fixed fields take their room as the frame's bars are placed.
    void DoRecalcLayout();
    // The panes' command state, at idle time.
    void OnIdle();

    // Reads an arrangement written by Save; false (with the arrangement unchanged) when the file
    // is missing, damaged, or does not name exactly the registered panes.
    bool Load(LPCTSTR path);
    bool Save(LPCTSTR path) const;

    // Takes the pane out of its shed into a shed of a new floating frame at the screen point.
    LimitFrame* FloatPane(Pane* pane, CPoint point);

    // Where a dragged pane would go if dropped at a screen point: a tab of a shed, a new shed
    // before or after one, a new shed at the end of a field, floating (no target, or `floatOnly`),
    // or nowhere new (its own single-pane shed). `rect` is what the tracking rectangle shows.
    struct DropTarget {
        enum Kind { Stay, Float, Tab, Before, After, End } kind = Float;
        Shed* shed = nullptr;
        Field* field = nullptr;
        CRect rect;
    };
    DropTarget FindDropTarget(Pane* pane, CPoint screen, bool floatOnly);
    // A drag of the pane's header: begun at the press (`grab` is the press's offset in the
    // pane's shed), followed at each move, ended by a drop at the release or given up.
    void BeginPaneDrag(Pane* pane, CPoint screen, CPoint grab);
    void TrackPaneDrag(CPoint screen, bool floatOnly);
    void EndPaneDrag(CPoint screen, bool floatOnly);
    void CancelPaneDrag();
    Pane* GetDraggedPane() const { return m_dragPane; }
    // Puts the pane where the target says, and lays the farm and the frame out again.
    void DropPane(Pane* pane, const DropTarget& target);
    // Puts the pane's shed back at the end of fixed field 0.
    void DockPane(Pane* pane);

    CFrameWnd* GetFrameWnd() const { return m_frame; }
    SchemeRenderer* GetRenderer();
    virtual CImageList* GetImageList() const { return nullptr; }
    const std::vector<LimitFrame*>& GetFloatingFrames() const { return m_frames; }

    // The program's factories and the shed's menu (nullptr for none); a chosen command goes to
    // OnShedMenuCommand.
    virtual Shed* CreateShed();
    virtual SchemeRenderer* CreateRenderer();
    virtual LimitFrame* CreateFrame();
    virtual CMenu* BuildShedMenu(Shed* shed);
    virtual void OnShedMenuCommand(Shed* shed, UINT command);

    static constexpr UINT kCollapseCommand = 266;
    static constexpr UINT kExpandCommand = 267;

private:
    friend class Field;
    friend class LimitFrame;
    friend class Paddock;
    friend class Pane;
    // Destroys the sheds and floating frames, keeping the fixed fields.
    void ClearSheds();
    void DestroyShed(Shed* shed);
    // The outer size of a floating frame made for the pane.
    CSize FloatingFrameSize(Pane* pane);
    // The strip along the field's edge of the frame's client area, `depth` deep, on the screen.
    CRect EdgeRoom(Field* field, int depth) const;
    void ForgetFrame(LimitFrame* frame);
    // Emptied sheds and frames may be in one of their own handlers: they are hidden at once and
    // deleted at idle time or when the fields are cleared.
    void Retire(Shed* shed);
    void Retire(LimitFrame* frame);
    void DeleteRetired();

    CFrameWnd* m_frame;
    bool m_flag1;
    bool m_flag2;
    DWORD m_flyoutFlags = 0;
    int m_fieldHeight = 250;
    DWORD m_fieldFlags = CBRS_ALIGN_LEFT;
    std::vector<Pane*> m_panes;
    std::vector<std::unique_ptr<Field>> m_fixedFields;
    std::vector<LimitFrame*> m_frames;
    std::vector<Shed*> m_sheds;
    std::vector<Shed*> m_retiredSheds;
    std::vector<LimitFrame*> m_retiredFrames;
    std::unique_ptr<SchemeRenderer> m_renderer;
    Pane* m_dragPane = nullptr;
    CPoint m_dragGrab;
};

class LimitFarm : public Farm {
public:
    using Farm::Farm;
};

} // namespace OUI::Dock
