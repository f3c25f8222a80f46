#pragma once
// ThemeBtn: a windowless push button drawn by the bar that hosts it: a PNG picture centred at a
// point, and a frame that lights up under the pointer. A click sends WM_COMMAND with the
// button's command id to the parent of the bar's window.
#include <memory>

#include "outside/ui/BitmapManager.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/DC.h"

class ThemeBtnBar;

class ThemeBtn {
public:
    // State bits.
    static constexpr UINT StateHot = 0x200;
    static constexpr UINT StateChecked = 0x10000;
    static constexpr UINT StatePressed = 0x20000;
    static constexpr UINT StateDisabled = 0x40000;
    static constexpr UINT StateIndeterminate = 0x100000;
    // Parts, for GetRect, the hit parts and the frame parts.
    static constexpr UINT PartImage = 1;
    static constexpr UINT PartFrame = 2;
    static constexpr UINT PartLabel = 4;

    ThemeBtn() = default;
    virtual ~ThemeBtn();
    ThemeBtn(const ThemeBtn&) = delete;
    ThemeBtn& operator=(const ThemeBtn&) = delete;

    // FALSE, leaving the button without a picture, when the picture cannot be loaded.
    virtual BOOL Create(ThemeBtnBar* bar, UINT commandId, UINT imageId, const CString& imageType);
    virtual void Paint(CDC* dc, BOOL framePass, const CRect& clip);
    virtual void Invalidate();
    virtual void Layout();
    virtual void UpdateFrame();
    virtual void Execute();
    virtual void DrawFrame(CDC* dc, const CRect& clip);
    virtual void DrawImage(CDC* dc, const CRect& clip);
    virtual void DrawBitmapAt(CDC* dc, int x, int y, const CRect& clip);
    virtual BOOL GetStateBitmap(HBITMAP& bitmap, POINT& source);

    static BOOL GetImageSize(UINT id, const CString& type, CSize& size);

    // The setters invalidate the old rectangles, store, lay out again and invalidate the new.
    void SetCentre(CPoint centre);
    void SetFrameMargin(int margin);
    void SetHitParts(UINT parts);
    void SetFrameParts(UINT parts);
    // While disabled, every new state loses its hot bit.
    void SetState(UINT state);
    void SetVisible(BOOL visible);

    UINT GetCommandId() const { return m_commandId; }
    UINT GetState() const { return m_state; }
    BOOL IsVisible() const { return m_visible; }
    CPoint GetCentre() const { return m_centre; }
    ThemeBtnBar* GetBar() const { return m_bar; }
    CRect GetRect(UINT parts) const;
    // Host client coordinates; never inside when the point lies outside the bar's window.
    BOOL HitTest(CPoint point) const;
    void OnMouseMessage(UINT message, UINT flags, CPoint point);
    void TrackCursor(CPoint screenPoint);

protected:
    void PrefetchBitmaps();
    // Stores a value that moves the rectangles, invalidating before and after.
    template <class T>
    void Relayout(T& member, T value)
    {
        Invalidate();
        member = value;
        Layout();
        Invalidate();
    }
    BOOL HasState(UINT bits) const { return (m_state & bits) != 0 ? TRUE : FALSE; }
    void ChangeState(UINT set, UINT clear) { SetState((m_state | set) & ~clear); }

    int m_frameMargin = 4;
    BOOL m_visible = TRUE;
    UINT m_commandId = 0;
    UINT m_state = 0;
    ThemeBtnBar* m_bar = nullptr;
    CPoint m_centre{0, 0};
    std::unique_ptr<OUIBitmapManager> m_bitmaps;
    CRect m_imageRect;
    CRect m_labelRect;
    CRect m_frameRect;
    UINT m_hitParts = 7;
    UINT m_frameParts = 3;
};
