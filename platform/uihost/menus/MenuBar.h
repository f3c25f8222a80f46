#pragma once
// The menu bar of a frame: a bar along the top edge that shows the top-level items of the
// frame's menu (SetMenu) and opens their pop-ups, sending the chosen command to the frame. It
// also takes the keyboard: Alt with an item's mnemonic opens that item, Alt or F10 alone
// selects the first item, and the arrow keys move between items while one is selected or open.
#include "platform/uihost/bars/ControlBars.h"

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
    // The item whose text marks the character as its mnemonic ("&File" for F, in any case), or -1.
    int FindMnemonic(UINT nChar) const;
    // SC_KEYMENU: with a character, opens the item of that mnemonic; with 0, selects the first
    // item and follows the keys until the user chooses, cancels or clicks elsewhere.
    void TrackKeyboard(UINT nChar);
    // The item shown selected (or open), -1 for none.
    int GetSelectedItem() const { return m_open; }

    void OnUpdateCmdUI(CCmdTarget*, BOOL) override {}
    int GetBarHeight() const override;

protected:
    void PostNcDestroy() override { delete this; }
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // How an open pop-up ended: a choice or a click elsewhere ends the tracking, Esc goes back to
    // the selected item, Left and Right open the neighbour.
    enum class PopupEnd { Done, Cancelled, Previous, Next };
    // Runs the bar's menu loop from the item; open says whether its pop-up opens at once.
    void Track(int nIndex, bool open, bool fromKeyboard);
    PopupEnd OpenPopup(int nIndex, bool fromKeyboard);
    // Follows one key press while an item is selected and no pop-up is open; FALSE ends the loop.
    bool SelectByKey(const MSG& msg, int& index, bool& open);
    void Select(int nIndex);
    int Neighbour(int nIndex, int step) const;

    HMENU m_hMenu = nullptr;
    int m_open = -1;
};
