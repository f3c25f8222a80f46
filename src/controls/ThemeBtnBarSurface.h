#pragma once
// ThemeBtnBarSurface: what every window that shows a button bar does alike: the 24-bit back
// buffer that grows with the client area, the cached painted background, the two painting passes
// of the buttons onto a copy of it as dense as the window's pixels, the one tooltip (tool 262) of the button under the pointer, the answer to
// WM_GETCMDIDFROMPOINT and the status-bar prompt. The bar window and the context pages hold one.
#include <functional>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uihost/controls/ToolTip.h"
#include "src/controls/ThemeBtnBar.h"
#include "src/imaging/LtUserMemBitmap.h"

class ThemeBtnBarSurface {
public:
    static constexpr UINT_PTR ToolId = 262;

    // hitParts answers the parts of the shown button at an index that take the pointer.
    ThemeBtnBarSurface(CWnd& window, ThemeBtnBar& bar, std::function<UINT(int)> hitParts);
    ~ThemeBtnBarSurface();
    ThemeBtnBarSurface(const ThemeBtnBarSurface&) = delete;
    ThemeBtnBarSurface& operator=(const ThemeBtnBarSurface&) = delete;

    void CreateToolTip();
    // Keeps a back buffer at least as large as the client size.
    void Resize(int cx, int cy);
    void DropBackground() { m_background = nullptr; }
    LtUserMemBitmap* GetBackBuffer() const { return m_backBuffer.GetPtr(); }
    Kernel::CPtr<LtUserMemBitmap>& GetBackground() { return m_background; }

    // The bar's gradient and glow over the client rectangle, with the edges asked for, copied
    // into the back buffer within the clip.
    void PaintGradient(const CRect& clip, BOOL leftEdge, BOOL rightEdge);
    // On a shown copy of twice the density, the picture's sharper form stretched over the place,
    // laid over the background there by this paint's PaintButtons (or Present): for a background
    // painter that draws the picture into the back buffer, which holds it at one pixel a point. An
    // opaque 24-bit picture covers the place; a 32-bit one is blended over the back buffer's
    // pixels there doubled, as they are at this call, so it is asked for before the picture is
    // blended into the back buffer.
    void ShowSharperPicture(LtUserMemBitmap* picture, const CRect& place);
    // The back buffer's part within the clip, with the buttons over it, onto the shown copy.
    void PaintButtons(const CRect& clip);
    // The shown copy's part within the clip and the client rectangle, onto the paint DC.
    void Present(CDC& paint, const CRect& clip);

    // The first shown button whose hit parts contain the client point; nullptr when none.
    ThemeBtn* ButtonAt(CPoint point, int* index = nullptr) const;
    LRESULT AnswerCmdIdFromPoint(WPARAM wParam, LPARAM lParam) const;
    // After a mouse move: tool 262 takes the tooltip part of the command under the pointer.
    void UpdateToolTip();
    void SetToolTip(const CString& text, const CRect& rect);
    void RelayToolTipEvent(MSG* message);
    // Asks the main frame's status bar for the prompt of the command under the pointer.
    void ShowPromptForPointer();

    CToolTipCtrl& GetToolTipCtrl() { return m_toolTip; }
    const CString& GetToolTipText() const { return m_toolTipText; }

private:
    // The back buffer's part within the clip onto the shown copy.
    void ShowBackground(const CRect& clip);

    CWnd& m_window;
    ThemeBtnBar& m_bar;
    std::function<UINT(int)> m_hitParts;
    Kernel::CPtr<LtUserMemBitmap> m_backBuffer;
    Kernel::CPtr<LtUserMemBitmap> m_background;
    // What the window shows: the back buffer at the window's pixel density with the buttons
    // drawn over it there, so that their art keeps its resolution.
    CBitmap m_shownBitmap;
    CDC m_shown;
    // Whether the buttons were drawn on the shown copy since it was last presented.
    bool m_buttonsShown = false;
    // The pictures to lay over the background on the shown copy in the paint under way.
    struct SharperPicture {
        Kernel::CPtr<LtUserMemBitmap> picture;
        CRect place;
    };
    std::vector<SharperPicture> m_sharperPictures;
    CToolTipCtrl m_toolTip;
    CString m_toolTipText;
    CRect m_toolTipRect;
};
