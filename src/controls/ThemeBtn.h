#pragma once
// ThemeBtn: a windowless push button drawn by the bar that hosts it: a PNG picture centred at a
// point, an optional label around it, and a frame that lights up under the pointer. A click
// sends WM_COMMAND with the button's command id to the parent of the bar's window.
// ThemeCheckBtn: three pictures (normal, checked, hot) and no frame. ThemeBtnCmdUI and
// UpdateThemeBtnCmdUI pull a button's enabled, checked and text states from the command routing.
#include <memory>

#include "outside/ui/BitmapManager.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Wnd.h"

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
    // Pictures of the size that the subclass supplies itself.
    virtual BOOL CreateWithSize(ThemeBtnBar* bar, UINT commandId, CSize size);
    virtual void Paint(CDC* dc, BOOL framePass, const CRect& clip);
    virtual void Invalidate();
    virtual void CreateLabelFont();
    virtual void Layout();
    virtual void MeasureText();
    virtual void UpdateFrame();
    virtual void Execute();
    virtual void DrawFrame(CDC* dc, const CRect& clip);
    virtual void DrawImage(CDC* dc, const CRect& clip);
    virtual void DrawBitmapAt(CDC* dc, int x, int y, const CRect& clip);
    virtual void DrawLabel(CDC* dc, const CRect& clip);
    virtual BOOL GetStateBitmap(HBITMAP& bitmap, POINT& source);

    // The normal picture as picture 0, the checked one as 1 and the hot one as 2.
    BOOL CreateThreeState(ThemeBtnBar* bar, UINT commandId, UINT checkedId, const CString& checkedType, UINT normalId,
                          const CString& normalType, UINT hotId, const CString& hotType);
    static BOOL GetImageSize(UINT id, const CString& type, CSize& size);
    // The gap between picture and label that each of the nine label positions takes by default.
    static CSize GetAlignmentOffset(int position);

    // The setters invalidate the old rectangles, store, lay out again and invalidate the new.
    // Nothing when text, face and size are the ones the button has.
    void SetText(const CString& text, const CString& face, int pointSize);
    void SetCentre(CPoint centre);
    void SetAlignment(int position, CSize offset);
    // Wraps the label at the width from now on.
    void SetWrapWidth(int width);
    BOOL GetWrapWidth(int& width) const;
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
    const CString& GetText() const { return m_label; }
    const CString& GetFontFace() const { return m_fontFace; }
    int GetPointSize() const { return m_pointSize; }
    int GetFrameMargin() const { return m_frameMargin; }
    int GetAlignment() const { return m_alignment; }
    CSize GetAlignmentOffsetValue() const { return m_alignmentOffset; }
    CSize GetBitmapSize() const;
    // The extent of the label and of its widest word.
    CSize GetLabelExtent() const { return m_labelExtent; }
    CSize GetWordExtent() const { return m_wordExtent; }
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
    BOOL m_wrap = FALSE;
    int m_wrapWidth = 0;
    int m_alignment = 7;
    CSize m_alignmentOffset{0, 3};
    ThemeBtnBar* m_bar = nullptr;
    CString m_label;
    CString m_fontFace = u"Arial";
    int m_pointSize = 7;
    CPoint m_centre{0, 0};
    std::unique_ptr<OUIBitmapManager> m_bitmaps;
    CRect m_imageRect;
    CRect m_labelRect;
    CRect m_wordRect;
    CRect m_frameRect;
    CSize m_labelExtent{0, 0};
    CSize m_wordExtent{0, 0};
    CFont m_font;
    UINT m_hitParts = 7;
    UINT m_frameParts = 3;

    // The variant of picture `index` that the disabled and indeterminate bits choose.
    BOOL GetPictureVariant(int index, HBITMAP& bitmap, POINT& source) const;
};

class ThemeCheckBtn : public ThemeBtn {
public:
    ~ThemeCheckBtn() override = default;
    void DrawFrame(CDC* dc, const CRect& clip) override;
    void DrawImage(CDC* dc, const CRect& clip) override;
    // Picture 1 while checked or pressed, 2 while hot, else 0.
    BOOL GetStateBitmap(HBITMAP& bitmap, POINT& source) override;
};

class ThemeBtnCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetText(LPCTSTR text) override;

    ThemeBtn* m_pButton = nullptr;
};

// Updates the button from the frame that owns the window (or the window's parent frame), a
// command without handler disabling it; nothing without a frame.
void UpdateThemeBtnCmdUI(CWnd* window, ThemeBtn* button, int index, int count);
