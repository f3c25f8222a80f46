#pragma once
// The menu bar of a frame: a bar along the top edge that shows the top-level items of the
// frame's menu (SetMenu) and opens their pop-ups, sending the chosen command to the frame.
#include "platform/uihost/ControlBars.h"

class CMenuBar : public CControlBar {
    DECLARE_DYNAMIC(CMenuBar)
public:
    // The bar of a top-level window, made on first use; nullptr for a child window or without
    // the Qt host. The bar deletes itself with its window.
    static CMenuBar* ForFrame(HWND frame);

    void SetMenu(HMENU menu);
    HMENU GetMenu() const { return m_hMenu; }
    int GetItemCount() const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // Opens the item's pop-up below it (or sends its command) as a click does.
    void OpenItem(int nIndex);

    void OnUpdateCmdUI(CCmdTarget*, BOOL) override {}
    int GetBarHeight() const override;

protected:
    void PostNcDestroy() override { delete this; }
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    HMENU m_hMenu = nullptr;
    int m_open = -1;
};
