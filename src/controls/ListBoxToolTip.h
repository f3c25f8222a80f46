#pragma once
// ListBoxToolTip: a borderless pop-up that shows one item of a list box in full above the list,
// where the list cuts its text off. It draws the item as the list does: owner-drawn lists draw it
// themselves, others get the list's font on the tooltip colours.
#include "platform/uihost/controls/ListBox.h"

class ListBoxToolTip : public CWnd {
public:
    ListBoxToolTip();

    // The pop-up over the list, owned by it; the result of CreateEx.
    virtual BOOL Create(CListBox* list);
    using CWnd::Create;
    // Shows the item over rect (screen coordinates) without taking the activation.
    virtual void Show(CRect rect, int item);
    virtual void Hide();

    int GetShownItem() const { return m_item; }

protected:
    CListBox* m_list = nullptr; // not owned
    int m_item = -1;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    static LPCTSTR s_className;
};
