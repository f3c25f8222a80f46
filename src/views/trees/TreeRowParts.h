#pragma once
// What the owner-drawn trees of the panes share: the label measure in the rows' font, the
// translucent highlight picture of a selected row, the expand glyphs recoloured to the system's
// shadow, the scroll-bar arithmetic of one request and the one tool of their tooltips.
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uihost/controls/ToolTip.h"
#include "platform/uihost/host/ScrollBars.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CWnd;
class ThemeBtnBarBkGnd;

namespace TreeRowParts {

// A picture's size; none for no picture.
CSize SizeOf(const LtUserMemBitmap* bitmap);

// The text's extent in "Arial" of 12 pixels on one line; one measuring context serves every row.
CSize MeasureLabel(const CString& text);

// The row-sized picture: the painter's gradient in the two colours over the face lightened by
// 20, a one-pixel frame in 0xC0C0C0, every pixel at alpha 180. Null for an empty size.
Kernel::CPtr<LtUserMemBitmap> RenderHighlight(ThemeBtnBarBkGnd& painter, CSize size, COLORREF top, COLORREF bottom);

// 0.8 of the button shadow and 0.2 of the face, channel by channel, capped at 255, opaque.
COLORREF EmptyBarColour();

// Every pixel of the 32-bit glyphs, and of their pictures at twice the size, whose colour is the
// key becomes the shadow (the system's button shadow unless given), alpha kept; the key then
// remembers the shadow. Nothing while the shadow is the key.
void RecolourGlyphs(std::initializer_list<LtUserMemBitmap*> glyphs, COLORREF& key);
void RecolourGlyphs(std::initializer_list<LtUserMemBitmap*> glyphs, COLORREF& key, COLORREF shadow);

// Where one scroll-bar request moves the position: lines of lineStep pixels, pages, the thumb
// and the ends, never below 0 nor past the last position that still fills the page. FALSE for a
// request that moves nothing (such as SB_ENDSCROLL).
BOOL ScrollTarget(UINT code, const SCROLLINFO& info, int lineStep, int& position);

// Shows each scroll bar exactly while the content does not fit the client area that way (a bar
// that goes returns to 0); while either shows, both get the client size as page and the content
// size as range.
void FitScrollBars(CWnd& window, const CRect& extent);
BOOL IsScrollBarShown(const CWnd& window, int bar);

// The back buffer of the client size: made again only when the window grew either way.
void FitBackBuffer(Kernel::CPtr<LtUserMemBitmap>& buffer, CSize client);

// A rectangle of the scrolled content in the window's client coordinates.
CRect ToClient(const CWnd& window, const CRect& rect);

// What a tree drawn off screen shows: its buffer's pixels copied onto a bitmap of the window's
// pixel density, with the labels (names and icons) and, on a surface of more pixels than points,
// the pictures drawn at twice the size (the glyphs) drawn over them there, so that a screen of
// twice the density shows those at its resolution.
class ShownSurface {
public:
    ShownSurface() = default;
    ShownSurface(const ShownSurface&) = delete;
    ShownSurface& operator=(const ShownSurface&) = delete;

    // Made again only when the window grew either way; none for an empty client area.
    void Fit(CWnd& window, CSize client);
    // The labels' pass: the buffer's part within the clip copied on, then a context over it with
    // "Arial" of 12 pixels, a transparent background and the clip set. Without a surface (a tree
    // never sized) the context lies on a copy of the buffer, written back whole.
    void DrawLabels(LtUserMemBitmap* buffer, const CRect& clip, const std::function<void(CDC&)>& draw);
    // On a surface of more pixels than points, a picture that has one drawn at twice the size is
    // taken to be blended by the next labels' pass at the place, under the labels, instead of
    // into the buffer; false leaves it to the caller.
    bool TakePicture(LtUserMemBitmap* picture, const CRect& place);
    // The clip onto the paint context: the buffer's pixels as they are when no labels were drawn
    // since the last time.
    void Present(CDC& paint, LtUserMemBitmap* buffer, const CRect& clip);

private:
    CBitmap m_bitmap;
    CDC m_dc;
    CSize m_size{0, 0};
    bool m_labelled = false;
    bool m_dense = false;
    struct TakenPicture {
        Kernel::CPtr<LtUserMemBitmap> picture;
        CRect place;
    };
    std::vector<TakenPicture> m_taken;
};

// WM_PAINT of a tree drawn off screen: the clip box within the client area is painted into the
// buffer by the tree (its labels onto the shown surface), then copied to the window.
void PaintFromBuffer(CWnd& window, LtUserMemBitmap* buffer, ShownSurface& shown,
                     const std::function<void(const CRect&)>& paintInto);

// The tree's named context menu at the screen point, when the point lies in the tree; the chosen
// command goes to the main frame.
void TrackContextMenu(CWnd& tree, CPoint screen, LPCTSTR menuName);

// The tree's single tooltip tool: added with the first text, then its rectangle and text changed
// only when they differ from what it holds.
class Tip {
public:
    void Set(CToolTipCtrl& control, CWnd* owner, UINT toolId, const CRect& rect, const CString& text);
    const CString& GetText() const { return m_text; }
    const CRect& GetRect() const { return m_rect; }

private:
    BOOL m_added = FALSE;
    CString m_text;
    CRect m_rect{0, 0, 0, 0};
};

} // namespace TreeRowParts
