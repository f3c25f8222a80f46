#pragma once
// The docking column beside the album view: LVDockFarm rebuilds the set of panes whenever the
// view mode changes and keeps one arrangement per mode; each pane (LVDockPane) sits in a
// collapsible shed (LVLimitShed) and hosts one pane dialog (LVDockDialogBase); LVDockFrame is
// the floating frame of undocked panes and LVDockFarmSchemeRenderer paints the sheds' headers.
#include <memory>
#include <vector>

#include "outside/ui/BitmapManager.h"
#include "outside/ui/DockFarm.h"
#include "platform/core/OleDateTime.h"
#include "src/document/HintReceiver.h"

class AlbumItemTagCtrl;
class FolderTreeCtrl;
class Hint;
class LVDockDialogBase;
class LVDockFarm;
class PhotowellMode;
class TimelineDateCtrl;
class TimelineDateMode;

// The panes' ids.
struct DockPaneId {
    enum : UINT { Tags = 272, Diary = 360, Events = 361, Timeline = 362, Photos = 363, Folders = 417 };
};

class LVDockPane : public OUI::Dock::LimitPane, public HintReceiver {
    DECLARE_DYNAMIC(LVDockPane)
public:
    LVDockPane(UINT id, const CString& title, CSize firstSize, CSize secondSize, CSize thirdSize);
    ~LVDockPane() override;

    CString GetTitle() const override;
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    // HintBroadcastCode hands the hint on to OnHint; any other code repaints the pane.
    void OnBroadcast(UINT code, Hint* hint) override;
    // Repaints the pane and its dialog when the hint concerns the pane's receiver kind; 1.
    virtual int OnHint(Hint* hint);
    // The dialog's extra shed-menu items (none).
    CMenu* GetShedMenu();

    void SetDialog(LVDockDialogBase* dialog, int receiverKind);
    LVDockDialogBase* GetDialog() const { return m_dialog; }
    int GetReceiverKind() const { return m_receiverKind; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CString m_title;
    LVDockDialogBase* m_dialog = nullptr;
    int m_receiverKind = 1;
};

class LVLimitShed : public OUI::Dock::LimitShed {
    DECLARE_DYNAMIC(LVLimitShed)
public:
    LVLimitShed() = default;

    // Collapses the shed unless its farm holds a single pane; TRUE when it is collapsed now.
    BOOL CollapseByRule();
    // Collapses or expands, as a press on the expand button does.
    void Toggle();
    // "Collapse" or "Expand" and the pane's title; empty for a single pane.
    CString GetTooltipText(OUI::Dock::Pane* pane) const override;
    BOOL IsPressed() const { return m_pressed != 0 ? TRUE : FALSE; }
    // The header shows the expand button only while the farm holds more than one pane.
    BOOL ShowsExpandButton() const { return GetFarmPaneCount() > 1 ? TRUE : FALSE; }
    // How many panes the farm holds (0 outside a farm of the program's).
    int GetFarmPaneCount() const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // The shed's menu belongs to its header; a menu of the pane's content travels on.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BYTE m_pressed = 0;
};

class LVDockFrame : public OUI::Dock::LimitFrame {
    DECLARE_DYNAMIC(LVDockFrame)
public:
    explicit LVDockFrame(OUI::Dock::Farm* farm) : OUI::Dock::LimitFrame(farm) {}
    // Activates together with the main window.
    BOOL Create(CWnd* owner, DWORD dwStyle, const RECT& rect) override;
};

class LVDockFarmSchemeRenderer : public OUI::Dock::SchemeRenderer {
public:
    explicit LVDockFarmSchemeRenderer(OUI::Dock::Farm* farm);

    void DrawShedTab(CDC* pDC, OUI::Dock::Pane* pane, CRect rect, bool active) override;
    // The expand picture (679 expanded, 680 collapsed), its second cell while hot.
    void DrawExpandButton(CDC* pDC, CRect rect, bool expanded, bool hot) override;
    void DrawHeaderText(CDC* pDC, CRect rect, const CString& text) override;
    int GetHeaderHeight() const override { return 25; }
    // FALSE when the picture is missing.
    BOOL HasExpandPictures() const { return m_expanded.HasPicture() && m_collapsed.HasPicture(); }

    static constexpr int CellSide = 13;

private:
    struct Picture {
        explicit Picture(UINT id);
        BOOL HasPicture() const;
        OUIBitmapManager strip;
    };
    Picture m_expanded;
    Picture m_collapsed;
};

class LVDockFarm : public OUI::Dock::LimitFarm {
public:
    static constexpr int FieldHeight = 270;
    static constexpr DWORD FieldFlags = 0x1001;
    static constexpr DWORD FlyoutFlags = 0x100000;
    static constexpr UINT CollapseCommand = 266;
    static constexpr UINT ExpandCommand = 267;
    static constexpr UINT HelpCommand = 268;
    // The Photos pane's album view shows this mode.
    static constexpr int PhotosViewMode = 32;

    explicit LVDockFarm(CFrameWnd* frame);
    ~LVDockFarm() override;

    OUI::Dock::Shed* CreateShed() override;
    OUI::Dock::SchemeRenderer* CreateRenderer() override;
    OUI::Dock::LimitFrame* CreateFrame() override;
    CMenu* BuildShedMenu(OUI::Dock::Shed* shed) override;
    void OnShedMenuCommand(OUI::Dock::Shed* shed, UINT command) override;

    // Before the album view switches mode: the current arrangement and the expanded tags are kept.
    void BeforeModeChange();
    // After it switched: the pane set of the new mode (4 <-> 8 keeps the panes).
    void OnModeChanged();
    void SaveLayout();
    // The current mode's saved arrangement, or the default one.
    void LoadLayout();
    void BuildDefaultLayout();

    // 1 until a pane set was built.
    int GetCurrentMode() const { return m_currentMode; }
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    LVDockPane* GetPane(int index) const;
    LVDockPane* FindPane(UINT paneId) const;
    // The dialog of the pane, null when the pane is not part of the current set.
    LVDockDialogBase* GetPaneDialog(UINT paneId) const;
    template <class Dialog>
    Dialog* GetPaneDialogAs(UINT paneId) const
    {
        return dynamic_cast<Dialog*>(GetPaneDialog(paneId));
    }
    // Each null when the pane, its dialog or the control is missing.
    AlbumItemTagCtrl* GetTagCtrl() const;
    FolderTreeCtrl* GetFolderTreeCtrl() const;
    TimelineDateMode* GetPhotosMode() const;
    // Whether the tag tree or the folder tree is renaming in place, when the keys belong to the edit.
    BOOL IsRenamingInPlace() const;
    TimelineDateCtrl* GetTimelineDateCtrl() const;
    // The pane dialogs' context-menu turn: TRUE when one of them took the menu.
    BOOL RoutePaneContextMenu(CWnd* source, CPoint point);

    // The pane's dialog, made but without a window; null for a pane whose dialog is missing.
    static LVDockDialogBase* CreatePaneDialog(UINT paneId);
    // The panes of a view mode in creation order, and whether each starts collapsed; empty for
    // a mode without panes.
    struct PaneKind {
        UINT id;
        UINT titleId;
        int receiverKind;
        CSize firstSize;
        CSize secondSize;
        CSize thirdSize;
    };
    static std::vector<const PaneKind*> PanesOfMode(int modeId);
    static BOOL StartsCollapsed(int modeId, UINT paneId);

private:
    void DestroyPanes();
    void BuildPanes(int modeId);
    void LoadPaneContents(int modeId, const COleDateTime* rangeStart, const COleDateTime* rangeEnd);
    // Paints the album view, then gives the Photos pane's view its mode.
    void GivePhotosPaneItsModeAfterView();
    CString GetLayoutFile() const;
    void RecalcFrameLayout();

    std::vector<LVDockPane*> m_panes;
    int m_currentMode = 1;
    bool m_routingMenu = false;
};
