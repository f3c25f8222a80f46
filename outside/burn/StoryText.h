#pragma once
// StoryText: a windowless text editor drawn over a window's picture, laid out in a quadrilateral
// of logical units so that a turned text edits where it stands. It keeps the caret, a selection,
// the clipboard's plain text and its own undo and redo; its owner forwards the window's pointer
// and key events and asks it to draw into the window's 32-bit back buffer.
#include "outside/2d/O2DDblQuad.h"
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <algorithm>

#include <string>
#include <vector>

class StoryText {
public:
    StoryText(int unitsPerInch, HWND window, const O2DLtGeneral& unitScale);
    virtual ~StoryText();
    virtual void SetColour(unsigned long colour) { m_colour = colour; }
    // Consulted for Return: true makes it a line break of a multi-line text.
    virtual BOOL IsNewLineKey() { return FALSE; }
    virtual void Paste();
    virtual void Cut();
    virtual void Copy();
    virtual void Undo();
    virtual void Redo();

    void SetTranslateAlign(int align) { m_translateAlign = align; }
    void SetMultiline(BOOL multiline) { m_multiline = multiline; }
    BOOL IsMultiline() const { return m_multiline; }
    void SetOwner(HWND owner) { m_owner = owner; }
    HWND GetOwner() const { return m_owner; }
    // The layout's page rectangle, the text's quadrilateral in it, the layout-to-window transform
    // and the text's own transform.
    void SetLogical(const O2DDblRect& layout, const O2DDblQuad& quad, const O2DLtGeneral& device,
                    const O2DLtGeneral& item);
    void SetText(const CString& text);
    CString GetText() const;
    void SelectAll();
    void SetAlign(int align) { m_align = align; }
    void SetBold(BOOL bold) { m_bold = bold; }
    void SetItalic(BOOL italic) { m_italic = italic; }
    void SetUnderline(BOOL underline) { m_underline = underline; }
    BOOL GetUnderline() const { return m_underline; }
    // In thousandths of a point.
    void SetLogicalPointSize(int size) { m_pointSize = size; }
    void SetFontFace(const CString& face) { m_fontFace = face; }
    const CString& GetFontFace() const { return m_fontFace; }
    unsigned long GetColour() const { return m_colour; }
    int GetSelectionStart() const { return std::min(m_anchor, m_caret); }
    int GetSelectionEnd() const { return std::max(m_anchor, m_caret); }
    int GetCaret() const { return m_caret; }

    // The text's quadrilateral in the window's client coordinates.
    O2DDblQuad GetDeviceQuad() const;
    // Draws the text, the selection and, when caretVisible, the caret into a top-down 32-bit
    // buffer of the window's client size, within area.
    void Render(void* bits, int width, int height, int stride, BOOL caretVisible, const CRect& area);

    void OnLButtonDown(UINT flags, const CPoint& point);
    void OnLButtonUp(UINT flags, const CPoint& point);
    void OnLButtonDblClk(UINT flags, const CPoint& point);
    void OnRButtonDown(UINT flags, const CPoint& point) { (void)flags, (void)point; }
    void OnRButtonUp(UINT flags, const CPoint& point) { (void)flags, (void)point; }
    void OnRButtonDblClk(UINT flags, const CPoint& point) { (void)flags, (void)point; }
    void OnMouseMove(UINT flags, const CPoint& point);
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    void OnChar(UINT character, UINT repeatCount, UINT flags);

protected:
    virtual COLORREF GetCaretColour() { return m_colour; }

private:
    struct State {
        std::u16string text;
        int anchor = 0;
        int caret = 0;
    };
    void Replace(const std::u16string& with);
    void Remember();
    void Restore(const State& state);
    void MoveCaret(int to, bool extend);
    int HitIndex(const CPoint& point) const;
    int LineStart(int at) const;
    int LineEnd(int at) const;
    void Repaint() const;
    double DevicePixelSize() const;

    int m_unitsPerInch;
    HWND m_window;
    HWND m_owner = nullptr;
    O2DLtGeneral m_unitScale;
    O2DDblRect m_layout;
    O2DDblQuad m_quad;
    O2DLtGeneral m_device;
    O2DLtGeneral m_item;
    std::u16string m_text;
    // The text as it was given, whose ink lies in the quadrilateral.
    std::u16string m_openedText;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_dragging = false;
    BOOL m_multiline = FALSE;
    int m_translateAlign = 4;
    int m_align = 6;
    BOOL m_bold = FALSE;
    BOOL m_italic = FALSE;
    BOOL m_underline = FALSE;
    int m_pointSize = 12000;
    CString m_fontFace = _T("Arial");
    unsigned long m_colour = 0;
    std::vector<State> m_undo;
    std::vector<State> m_redo;
};
