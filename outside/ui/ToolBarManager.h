#pragma once
// Tool bars built from a button map: the map names each command's button kind, style and label
// string; the manager defines the frame's default tool bars, makes them and finds their buttons.
#include <initializer_list>
#include <memory>
#include <vector>

#include "outside/ui/ControlBarMgr.h"
#include "platform/core/CString.h"
#include "platform/ui/DocView.h"
#include "platform/uihost/bars/ControlBars.h"

class OUIBitmapManager;
class OUIToolBar;

// Label drawn beside the image.
#define OUI_TBSTYLE_TEXT 0x0C00
// The button is drawn pressed (a menu of it is open, say).
#define OUI_TBSTATE_PRESSED 0x20000

// One entry of a button map; a map ends with an entry whose fields are all 0.
struct OUIBtnMapEntry {
    CRuntimeClass* pButtonClass;
    DWORD nID;
    DWORD dwStyle;
    DWORD nStringID;
    DWORD reserved[11];
};

// OUIToolBarButton: the default button kind, an image only.
class OUIToolBarButton : public CObject {
    DECLARE_DYNCREATE(OUIToolBarButton)
public:
    OUIToolBarButton() = default;

    UINT GetCommand() const { return m_command; }
    UINT GetTextId() const { return m_textId; }
    const CString& GetText() const { return m_text; }
    // Whether the label is drawn beside the image.
    virtual BOOL ShowsText() const { return FALSE; }
    // The button's state and style bits (TBBS_* and OUI_TBSTATE_PRESSED) as the bar holds them.
    UINT GetStyle() const;
    // Changes the bits and repaints the button.
    void SetStyle(UINT style);
    void GetRect(LPRECT rect) const;
    OUIToolBar* GetToolBar() const { return m_bar; }

private:
    friend class OUIToolBar;
    UINT m_command = 0;
    UINT m_mapStyle = 0;
    UINT m_textId = 0;
    CString m_text;
    OUIToolBar* m_bar = nullptr;
    int m_index = -1;
};

// OUISpecificTextToolBarButton: a button that shows its own label beside its image.
class OUISpecificTextToolBarButton : public OUIToolBarButton {
    DECLARE_DYNCREATE(OUISpecificTextToolBarButton)
public:
    BOOL ShowsText() const override { return TRUE; }
};

// OUIToolBar: a tool bar whose buttons draw the images of a bitmap manager and, by kind, labels.
class OUIToolBar : public CToolBar {
    DECLARE_DYNAMIC(OUIToolBar)
public:
    OUIToolBar() = default;
    ~OUIToolBar() override;

    // Sets the commands (0 for a separator) with their kinds from the map.
    BOOL SetButtons(const UINT* commands, int count, const OUIBtnMapEntry* map);
    void SetBitmapManager(const OUIBitmapManager* bitmaps);
    OUIToolBarButton* GetButton(int index) const;
    OUIToolBarButton* FindButton(UINT command) const;
    // Puts a button of the kind (the plain kind when null) for the command, with its map style
    // and label, before the button at index (at the end for the count); FALSE when the index is
    // out of range or the bar is full. A command of 0 inserts a separator.
    BOOL InsertButton(int index, UINT command, UINT style, CRuntimeClass* kind, const CString& text);
    // Takes the button at index away; FALSE when there is none.
    BOOL RemoveButton(int index);
    // The button's rectangle in the bar, as it is drawn.
    void GetItemRect(int index, LPRECT rect) const;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    void EnableFloating(BOOL enable) { m_floating = enable; }
    BOOL IsFloatingEnabled() const { return m_floating; }
    void SetDrawBorders(bool draw);
    bool GetDrawBorders() const { return m_drawBorders; }

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    friend class OUIToolBarButton;
    void Layout();
    int HitTest(CPoint point) const;
    void InvalidateButton(int index);
    // Gives the underlying bar the commands of the kinds, keeping each button's state and label.
    BOOL ResetCommands(const std::vector<UINT>& styles);

    std::vector<std::unique_ptr<OUIToolBarButton>> m_kinds; // null for separators
    std::vector<RECT> m_rects;
    const OUIBitmapManager* m_bitmaps = nullptr;
    CString m_name;
    BOOL m_floating = TRUE;
    bool m_drawBorders = true;
    int m_pressed = -1;
};

// OUIToolBarManager: the tool bars of a frame, defined from a button map; as a control-bar
// manager its bars' layout is saved and restored with the frame's.
class OUIToolBarManager : public OUIControlBarMgr {
public:
    OUIToolBarManager() = default;
    ~OUIToolBarManager() override;
    OUIToolBarManager(const OUIToolBarManager&) = delete;
    OUIToolBarManager& operator=(const OUIToolBarManager&) = delete;

    // The frame the bars belong to and the map their buttons come from (kept, not copied).
    BOOL Create(CFrameWnd* frame, const OUIBtnMapEntry* map, int reserved, int flags);
    void SetBitmapManager(OUIBitmapManager* bitmaps);
    // Defines a bar (made by CreateDefinedToolBars): its id, name string, commands (0 for a
    // separator), the edges it may dock on, the dock bar it starts in, and seven options kept
    // as given.
    BOOL DefineDefaultToolBar(UINT id, UINT nameId, int count, const UINT* commands, DWORD dockStyle,
                              UINT dockBarId, std::initializer_list<int> options);
    // Makes every defined bar that has no window yet, docked where its definition says when the
    // frame docks; FALSE when one fails.
    BOOL CreateDefinedToolBars();
    OUIToolBar* ToolBarFromID(UINT id) const;
    // The first button of the command on any bar, or nullptr.
    OUIToolBarButton* GetToolBarButton(UINT commandId) const;
    CFrameWnd* GetFrame() const { return m_frame; }

    struct Definition {
        UINT id = 0;
        UINT nameId = 0;
        std::vector<UINT> commands;
        DWORD dockStyle = 0;
        UINT dockBarId = 0;
        std::vector<int> options;
    };
    const std::vector<Definition>& GetDefinitions() const { return m_definitions; }

    static constexpr int kMaximumButtons = 256;

private:
    CFrameWnd* m_frame = nullptr;
    const OUIBtnMapEntry* m_map = nullptr;
    OUIBitmapManager* m_bitmaps = nullptr;
    std::vector<Definition> m_definitions;
    std::vector<std::unique_ptr<OUIToolBar>> m_bars;
};
