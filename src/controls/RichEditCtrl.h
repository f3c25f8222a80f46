#pragma once
// RichEditCtrl: the program's multi-line text editor (the diary's): the wheel goes through the
// wheel router to the window under the pointer, a right-click shows the named "RichEditCtrl"
// menu, and the whole content is read and written as plain text in one call. The text streams
// as UTF-8, so every character comes back as it was written.
#include "outside/ui/MouseWheel.h"
#include "platform/uihost/controls/RichEditCtrl.h"

class RichEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(RichEditCtrl)

public:
    RichEditCtrl() = default;

    void SetText(const CString& text);
    // Empties the string, then fills it with the whole content.
    void GetText(CString& text);

    // Tracks the control's menu at the screen point, owned by the main frame; 0 when there is no
    // menu or nothing was chosen, else what sending the chosen command to the frame answered.
    virtual LRESULT ShowContextMenu(CWnd* window, int x, int y);

protected:
    // The named menu a subclass shows, and how a chosen command reaches the frame.
    static LRESULT TrackNamedMenu(LPCTSTR menuName, int x, int y);

    LRESULT OnWheelQuery(WPARAM, LPARAM);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    DECLARE_MESSAGE_MAP()
};
