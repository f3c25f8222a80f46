// The standard controls: their state, keys and clicks, painting with the drawing layer, and the
// notifications each change sends to the parent.
#include "platform/uihost/controls/Controls.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/CommonControls.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Implements the static, button and edit window classes and the CWnd wrappers that drive them by
// message. The procedures keep what they need in one ControlState per window, while the text
// itself stays with the window. CommonMessage handles fonts, focus repaints and cleanup for all
// three classes. Input changes the state, invalidates the window and notifies the parent, and
// WM_PAINT later draws from the state. A separate table of child orders, under its own lock,
// decides which controls form a radio group.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

constexpr int kDefaultEditLimit = 30000;
constexpr int kBoxSize = 13;

// What a control keeps besides its window's text and style.
struct ControlState {
    // The handle is borrowed: it is selected for painting and never deleted here. Null means the
    // default GUI font.
    HFONT font = nullptr;
    // Statics.
    HICON icon = nullptr;
    // Buttons.
    int check = BST_UNCHECKED;
    // During a mouse press this follows whether the pointer is inside the button, and the release
    // reads it to decide whether there was a click.
    bool pushed = false;
    // Set when the space key goes down on this button, so a key release whose press went to
    // another window makes no click.
    bool spaceDown = false;
    // Edit fields: the selection runs from anchor to caret.
    int anchor = 0;
    // Both ends are character offsets into the text. The caret may stand before the anchor, and
    // equal ends mean that nothing is selected.
    int caret = 0;
    // Bounds what ReplaceSelection puts in; WM_SETTEXT does not look at it.
    int limit = kDefaultEditLimit;
    // Set by ReplaceSelection, cleared by WM_SETTEXT, and set or cleared by EM_SETMODIFY.
    bool modified = false;
};

// An entry appears on first use and goes at WM_NCDESTROY. A reference from State stays valid while
// other windows' entries come and go, because std::map does not move its elements.
ControlStateTable<ControlState> g_states;

ControlState& State(HWND hwnd) { return g_states.Get(hwnd); }
void Forget(HWND hwnd) { g_states.Forget(hwnd); }
DWORD Style(HWND hwnd) { return ControlStyle(hwnd); }
void Notify(HWND hwnd, UINT code) { NotifyControlParent(hwnd, code); }

// Common answers of every control: fonts, repaint on change, state cleanup.
bool CommonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETFONT:
        State(hwnd).font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            ::InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(State(hwnd).font);
        return true;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        // False lets the class procedure go on with the message; only the repaint is settled here,
        // since focus and the enabled state change how controls look.
        return false;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window receives. Dropping the entry earlier would let
        // a later message make it again through State, under a handle the system may reuse.
        Forget(hwnd);
        return false;
    default:
        return false;
    }
}

// A paint pass with the control's font selected and its background filled (kNoBackground leaves
// what lies beneath the control).
constexpr int kNoBackground = -1;
class ControlPaint {
public:
    // With askParent the parent's WM_CTLCOLORSTATIC brush fills the background; the hollow brush
    // leaves the parent's painting showing, so a label can stand on a picture.
    ControlPaint(HWND hwnd, int background, bool askParent = false) : m_dc(CWnd::FromHandle(hwnd))
    {
        HFONT font = State(hwnd).font;
        m_old = ::SelectObject(m_dc.m_hDC, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        ::GetClientRect(hwnd, &client);
        HBRUSH brush = nullptr;
        if (HWND parent = askParent ? ::GetParent(hwnd) : nullptr)
            brush = reinterpret_cast<HBRUSH>(::SendMessage(parent, WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(m_dc.m_hDC),
                                                           reinterpret_cast<LPARAM>(hwnd)));
        // The hollow brush is a real answer that turns filling off, while a null answer falls back
        // to the system colour below.
        if (brush == reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH)))
            background = kNoBackground;
        else if (brush != nullptr && background != kNoBackground)
            FillRect(m_dc.m_hDC, &client, brush);
        if (brush == nullptr && background != kNoBackground)
            FillRect(m_dc.m_hDC, &client, GetSysColorBrush(background));
        ::SetBkMode(m_dc.m_hDC, TRANSPARENT);
        ::SetTextColor(m_dc.m_hDC, GetSysColor(::IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    // The body runs before m_dc is destroyed, so the old font goes back while the device context
    // is still valid.
    ~ControlPaint() { ::SelectObject(m_dc.m_hDC, m_old); }
    HDC dc() const { return m_dc.m_hDC; }
    RECT client{};

private:
    // Painting begins when this is constructed and ends when it is destroyed, so a ControlPaint
    // belongs only in the handling of WM_PAINT.
    CPaintDC m_dc;
    HGDIOBJ m_old = nullptr;
};

void Frame(HDC dc, const RECT& r, int colourIndex)
{
    FrameRect(dc, &r, GetSysColorBrush(colourIndex));
}

// ---- Static ----

// How a text static draws its text: wrapped between words, unless an ellipsis style keeps it on
// one line.
UINT StaticTextFormat(DWORD style)
{
    // Without SS_NOPREFIX, DrawText takes an ampersand as the mnemonic mark and underlines the
    // letter after it.
    UINT format = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    const DWORD ellipsis = style & SS_ELLIPSISMASK;
    format |= ellipsis == SS_ENDELLIPSIS    ? DT_END_ELLIPSIS
              : ellipsis == SS_PATHELLIPSIS ? DT_PATH_ELLIPSIS
              : ellipsis == SS_WORDELLIPSIS ? DT_WORD_ELLIPSIS
                                            : 0;
    // This style returns before the single-line rule, so its text wraps even when an ellipsis
    // style is set too.
    if ((style & SS_EDITCONTROL) != 0)
        return format | DT_WORDBREAK | DT_EDITCONTROL;
    // SS_ENDELLIPSIS gives DT_END_ELLIPSIS with DT_SINGLELINE, while a plain left-aligned label
    // gives DT_WORDBREAK alone.
    return format | (ellipsis != 0 ? DT_SINGLELINE : DT_WORDBREAK);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETTEXT:
        // DefWindowProc stores the text before the window is invalidated, so the repaint shows the
        // new one.
        result = ::DefWindowProc(hwnd, message, wParam, lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    case WM_LBUTTONUP:
        if ((Style(hwnd) & SS_NOTIFY) != 0)
            Notify(hwnd, STN_CLICKED);
        return 0;
    case STM_SETICON: {
        // The previous handle goes back to the sender and is not destroyed here.
        HICON previous = State(hwnd).icon;
        State(hwnd).icon = reinterpret_cast<HICON>(wParam);
        // The control takes the icon's pixel size and keeps its position and z-order. When no size
        // can be read, it keeps its own size.
        if (IconPixels pixels; GetIconPixels(State(hwnd).icon, &pixels))
            ::SetWindowPos(hwnd, nullptr, 0, 0, pixels.width, pixels.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(State(hwnd).icon);
    case WM_PAINT: {
        ControlPaint paint(hwnd, COLOR_BTNFACE, true);
        const DWORD style = Style(hwnd);
        if ((style & SS_TYPEMASK) == SS_ICON) {
            if (HICON icon = State(hwnd).icon)
                DrawIconEx(paint.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
            return 0;
        }
        if ((style & SS_TYPEMASK) == SS_ETCHEDHORZ) {
            // The groove is a shadow line with a highlight line right below it: rows 0 and 1 for a
            // client area that starts at 0.
            CRect line(paint.client.left, paint.client.top, paint.client.right, paint.client.top + 1);
            FillRect(paint.dc(), &line, GetSysColorBrush(COLOR_BTNSHADOW));
            line.OffsetRect(0, 1);
            FillRect(paint.dc(), &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            return 0;
        }
        if ((style & SS_TYPEMASK) == SS_ETCHEDVERT) {
            CRect line(paint.client.left, paint.client.top, paint.client.left + 1, paint.client.bottom);
            FillRect(paint.dc(), &line, GetSysColorBrush(COLOR_BTNSHADOW));
            line.OffsetRect(1, 0);
            FillRect(paint.dc(), &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            return 0;
        }
        UINT format = StaticTextFormat(style);
        // The low two bits tell left, centre and right apart. SS_ICON has both bits set, but it
        // has returned already.
        if ((style & 0x3) == SS_CENTER)
            format |= DT_CENTER;
        else if ((style & 0x3) == SS_RIGHT)
            format |= DT_RIGHT;
        const CString text = GetControlText(hwnd);
        DrawText(paint.dc(), text, text.GetLength(), &paint.client, format);
        return 0;
    }
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// ---- Button ----

UINT ButtonType(HWND hwnd)
{
    return Style(hwnd) & BS_TYPEMASK;
}

bool IsRadio(UINT type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsCheck(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

// Sends no notification, so neither BM_SETCHECK nor the clearing of other radio buttons looks like
// a click to the parent. An unchanged value causes no repaint.
void SetButtonCheck(HWND hwnd, int check)
{
    ControlState& state = State(hwnd);
    if (state.check != check) {
        state.check = check;
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// What a click changes before BN_CLICKED: an auto check box turns, an auto radio button is
// checked and the others of its group cleared.
void ButtonClicked(HWND hwnd)
{
    // Plain check boxes and radio buttons match no branch below, so their check changes only when
    // the parent sets it. An auto three-state box steps through 0, 1, 2 and back to 0. An auto
    // check box in the third state becomes checked.
    const UINT type = ButtonType(hwnd);
    if (type == BS_AUTOCHECKBOX)
        SetButtonCheck(hwnd, State(hwnd).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    else if (type == BS_AUTO3STATE)
        SetButtonCheck(hwnd, (State(hwnd).check + 1) % 3);
    else if (type == BS_AUTORADIOBUTTON) {
        // Group members are asked for their dialog code, so labels, edit fields and push buttons
        // standing among the radio buttons are left alone.
        for (HWND other : GetControlGroup(hwnd))
            if (other != hwnd && (::SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0)
                SetButtonCheck(other, BST_UNCHECKED);
        SetButtonCheck(hwnd, BST_CHECKED);
    }
    // Sent last, so the parent's handler reads the new check, and nothing here touches the button
    // afterwards if that handler destroys it.
    Notify(hwnd, BN_CLICKED);
}

// An owner-drawn button is drawn by its parent: whole on paint, and at once when its pushed
// state (ODA_SELECT) or focus (ODA_FOCUS) changes.
void DrawOwnerButton(HWND hwnd, HDC dc, UINT action)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    SendDrawItem(hwnd, ODT_BUTTON, 0, action, OwnerDrawState(hwnd, State(hwnd).pushed, true), dc, client, 0);
}

void DrawOwnerButton(HWND hwnd, UINT action)
{
    // No paint pass is running at this point, so the parent draws on a client device context.
    CClientDC dc(CWnd::FromHandle(hwnd));
    DrawOwnerButton(hwnd, dc.m_hDC, action);
}

void SetPushed(HWND hwnd, bool pushed)
{
    ControlState& state = State(hwnd);
    // Mouse moves during a press and repeated key messages call this again and again. Without the
    // test an owner-drawn button would get ODA_SELECT for every one of them.
    if (state.pushed != pushed) {
        state.pushed = pushed;
        if (ButtonType(hwnd) == BS_OWNERDRAW)
            DrawOwnerButton(hwnd, ODA_SELECT);
        else
            ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void PaintButton(HWND hwnd)
{
    const UINT type = ButtonType(hwnd);
    // A group box draws only its frame and label: its inside shows the parent's painting.
    ControlPaint paint(hwnd, type == BS_GROUPBOX ? kNoBackground : COLOR_BTNFACE, IsCheck(type) || IsRadio(type));
    HDC dc = paint.dc();
    const ControlState state = State(hwnd);
    const CString text = GetControlText(hwnd);
    RECT r = paint.client;
    const bool focused = ::GetFocus() == hwnd;
    if (type == BS_GROUPBOX) {
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, text, text.GetLength(), &size);
        // For text 40 wide and 13 high in a client area starting at 0, the frame begins 6 down,
        // level with the label's middle. The label's patch then covers 8 to 52 and the text starts
        // at 10, leaving a gap of 2 pixels on both sides. The patch has to be filled after the
        // frame, because it breaks the frame's top line.
        const int middle = size.cy / 2;
        DrawThinEdge(dc, RECT{r.left, r.top + middle, r.right, r.bottom}, true);
        RECT label{r.left + 8, r.top, std::min(r.left + 12 + size.cx, r.right), r.top + size.cy};
        FillSysColour(dc, label, COLOR_BTNFACE);
        label.left += 2;
        DrawText(dc, text, text.GetLength(), &label, DT_SINGLELINE);
        return;
    }
    if (IsCheck(type) || IsRadio(type)) {
        // In a client area 20 high the 13-pixel box starts at (20 - 13) / 2 = 3.
        const int top = (r.top + r.bottom - kBoxSize) / 2;
        const RECT box{r.left, top, r.left + kBoxSize, top + kBoxSize};
        if (IsRadio(type)) {
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
            if (state.check == BST_CHECKED) {
                SelectObject(dc, GetStockObject(BLACK_BRUSH));
                // Inset by 4 on each side, the dot takes the middle 5 of the 13 pixels.
                Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
            }
        } else {
            FillSysColour(dc, box, COLOR_WINDOW);
            Frame(dc, box, COLOR_BTNSHADOW);
            if (state.check != BST_UNCHECKED) {
                // The third state shows the same tick in grey.
                const int colour = state.check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
                for (int i = 0; i < 7; ++i) {
                    // For i from 0 to 6 the rows are 6, 7, 8, 7, 6, 5 and 4 below the box top: a
                    // short stroke down, then a longer one up. Each column is 1 pixel wide and 3
                    // high, centred on its row.
                    const int y = box.top + (i < 2 ? 6 + i : 8 - (i - 2));
                    FillSysColour(dc, RECT{box.left + 3 + i, y - 1, box.left + 4 + i, y + 2}, colour);
                }
            }
        }
        RECT label{box.right + 4, r.top, r.right, r.bottom};
        DrawText(dc, text, text.GetLength(), &label, DT_SINGLELINE | DT_VCENTER);
        if (focused) {
            SIZE size{0, 0};
            GetTextExtentPoint32(dc, text, text.GetLength(), &size);
            // The label is centred vertically, so the rectangle is built around the text's height
            // with 1 pixel to spare. Its right side stops at the client edge when the text is too
            // long.
            const RECT focus{label.left - 1, (r.top + r.bottom - size.cy) / 2 - 1,
                             std::min(label.left + size.cx + 1, r.right), (r.top + r.bottom + size.cy) / 2 + 1};
            DrawFocusRect(dc, &focus);
        }
        return;
    }
    // The dark frame takes the outermost pixels, and shrinking r keeps the raised edge, the label
    // and the focus rectangle inside it.
    if (type == BS_DEFPUSHBUTTON) {
        Frame(dc, r, COLOR_WINDOWTEXT);
        InflateRect(&r, -1, -1);
    }
    DrawThinEdge(dc, r, state.pushed);
    // Only the label moves when the button is pushed; the focus rectangle is taken from r and
    // stays where it is.
    RECT label = r;
    if (state.pushed)
        OffsetRect(&label, 1, 1);
    DrawText(dc, text, text.GetLength(), &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (focused) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Handled ahead of CommonMessage, whose invalidation would make the parent draw the whole
    // button again after the ODA_FOCUS drawing.
    if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && ButtonType(hwnd) == BS_OWNERDRAW) {
        DrawOwnerButton(hwnd, ODA_FOCUS);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_GETDLGCODE: {
        const UINT type = ButtonType(hwnd);
        // An owner-drawn button is never made the default: that would change its style.
        if (type == BS_OWNERDRAW)
            return DLGC_BUTTON;
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        // ButtonClicked looks for DLGC_RADIOBUTTON when it clears the rest of a group, so both
        // radio types must report it.
        if (IsRadio(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    case WM_SETTEXT:
        result = ::DefWindowProc(hwnd, message, wParam, lParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    case BM_GETCHECK:
        return State(hwnd).check;
    case BM_SETCHECK:
        // Button types without a check ignore the message.
        if (IsCheck(ButtonType(hwnd)) || IsRadio(ButtonType(hwnd)))
            SetButtonCheck(hwnd, static_cast<int>(wParam) & 3);
        return 0;
    case BM_GETSTATE: {
        const ControlState& state = State(hwnd);
        // The check sits in the low bits and the others are separate flags: a checked button with
        // the focus gives 1 | 8 = 9.
        return state.check | (state.pushed ? BST_PUSHED : 0) | (::GetFocus() == hwnd ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
        SetPushed(hwnd, wParam != 0);
        return 0;
    // Only the low 16 bits, the button's own style, are replaced. The window styles above them,
    // such as WS_CHILD and WS_VISIBLE, stay.
    case BM_SETSTYLE:
        ::SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((Style(hwnd) & ~0xFFFFu) | (wParam & 0xFFFFu)));
        if (LOWORD(lParam) != 0)
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    // A click by message shows no pushed state and takes no capture. A disabled button ignores it.
    case BM_CLICK:
        if (::IsWindowEnabled(hwnd))
            ButtonClicked(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        // The capture keeps the moves and the release coming here after the pointer leaves the
        // button, and the two cases below act only while it is held.
        if (ButtonType(hwnd) != BS_GROUPBOX) {
            ::SetFocus(hwnd);
            ::SetCapture(hwnd);
            SetPushed(hwnd, true);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (::GetCapture() == hwnd) {
            RECT client;
            ::GetClientRect(hwnd, &client);
            // The coordinates must be read as signed: with the capture they are negative to the
            // left of the button or above it. Dragging out raises the button, and coming back
            // pushes it again.
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            SetPushed(hwnd, PtInRect(&client, point) != FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() == hwnd) {
            // Read before SetPushed clears it. A release outside the button finds false here,
            // which cancels the click.
            const bool inside = State(hwnd).pushed;
            ::ReleaseCapture();
            SetPushed(hwnd, false);
            if (inside)
                ButtonClicked(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && ButtonType(hwnd) != BS_GROUPBOX) {
            // A held key comes here repeatedly without harm, because SetPushed ignores an
            // unchanged state and the click waits for the release.
            State(hwnd).spaceDown = true;
            SetPushed(hwnd, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && State(hwnd).spaceDown) {
            // Both flags are cleared before ButtonClicked, since the parent's handler runs inside
            // that call and may destroy the button.
            State(hwnd).spaceDown = false;
            SetPushed(hwnd, false);
            ButtonClicked(hwnd);
        }
        return 0;
    case WM_PAINT:
        if (ButtonType(hwnd) == BS_OWNERDRAW) {
            // The paint context also validates the window. Without it WM_PAINT would keep coming
            // back.
            CPaintDC dc(CWnd::FromHandle(hwnd));
            DrawOwnerButton(hwnd, dc.m_hDC, ODA_DRAWENTIRE);
        } else {
            PaintButton(hwnd);
        }
        return 0;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// ---- Edit ----

int SelectionStart(const ControlState& state)
{
    // A selection can be made backwards: anchor 5 and caret 2 give a start of 2, and SelectionEnd
    // gives 5.
    return std::min(state.anchor, state.caret);
}

int SelectionEnd(const ControlState& state)
{
    return std::max(state.anchor, state.caret);
}

// Stores a new text without the notifications of WM_SETTEXT.
void StoreEditText(HWND hwnd, const CString& text)
{
    ::DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Puts `insert` over the selection, within the limit; false when nothing changed.
bool ReplaceSelection(HWND hwnd, CString insert)
{
    ControlState& state = State(hwnd);
    CString text = GetControlText(hwnd);
    // The offsets are kept apart from the text, so they are fitted to its present length before
    // they cut it.
    const int start = std::clamp(SelectionStart(state), 0, text.GetLength());
    const int end = std::clamp(SelectionEnd(state), start, text.GetLength());
    // The selected characters make room as they go. With a limit of 10, a text of 8 and a
    // selection from 2 to 5, room is 10 - (8 - 3) = 5, so an insert of 7 is cut to 5.
    const int room = state.limit - (text.GetLength() - (end - start));
    if (insert.GetLength() > room) {
        // Room is negative when the text is already longer than the limit. Nothing is inserted
        // then, but a selection is still removed.
        insert = insert.Left(std::max(room, 0));
        Notify(hwnd, EN_MAXTEXT);
    }
    // Backspace at the start and Delete at the end of the text finish here, and their callers send
    // no change notification.
    if (insert.IsEmpty() && start == end)
        return false;
    text = text.Left(start) + insert + text.Mid(end);
    state.anchor = state.caret = start + insert.GetLength();
    state.modified = true;
    // This goes round the WM_SETTEXT case of EditProc, which would put the caret at 0, clear the
    // modified flag and notify the parent.
    StoreEditText(hwnd, text);
    // On true the callers send EN_UPDATE and then EN_CHANGE; this function itself sends only
    // EN_MAXTEXT.
    return true;
}

// The position is clamped, so callers may pass caret - 1 at the start or caret + 1 at the end.
// With `extend` the anchor stays and the selection runs to the new caret; without it the anchor
// follows and the selection is gone.
void MoveCaret(HWND hwnd, int position, bool extend)
{
    ControlState& state = State(hwnd);
    state.caret = std::clamp(position, 0, ::GetWindowTextLength(hwnd));
    if (!extend)
        state.anchor = state.caret;
    ::InvalidateRect(hwnd, nullptr, TRUE);
}

void EditTyped(HWND hwnd, TCHAR ch)
{
    const DWORD style = Style(hwnd);
    if ((style & ES_READONLY) != 0)
        return;
    if (ch == VK_BACK) {
        ControlState& state = State(hwnd);
        // With nothing selected, Backspace selects the character before the caret and has it
        // replaced by nothing. In "abc" with the caret at 3 this selects 2 to 3 and leaves "ab"
        // with the caret at 2.
        if (state.anchor == state.caret && state.caret > 0)
            state.anchor = state.caret - 1;
        if (ReplaceSelection(hwnd, CString()))
            Notify(hwnd, EN_UPDATE), Notify(hwnd, EN_CHANGE);
        return;
    }
    if (ch == u'\r') {
        if ((style & ES_MULTILINE) == 0)
            return;
        // A line break is stored as two characters; EM_GETLINECOUNT counts the second of them.
        if (ReplaceSelection(hwnd, CString(u"\r\n")))
            Notify(hwnd, EN_UPDATE), Notify(hwnd, EN_CHANGE);
        return;
    }
    // This has to follow Backspace and Return, which are below 0x20 themselves. It also drops the
    // 0x01 that Ctrl+A produces as a character, which would otherwise replace the selection
    // EditKey has just made. The digit test applies to typing only, not to EM_REPLACESEL or
    // WM_SETTEXT.
    if (ch < 0x20 || ((style & ES_NUMBER) != 0 && (ch < u'0' || ch > u'9')))
        return;
    if (ReplaceSelection(hwnd, CString(std::u16string(1, ch))))
        Notify(hwnd, EN_UPDATE), Notify(hwnd, EN_CHANGE);
}

// The keys an edit acts on besides the characters and arrows: it keeps them from the accelerators.
bool IsEditingKey(WPARAM key)
{
    // A negative key state means the key is down. Alt must be up because AltGr is reported as Ctrl
    // together with Alt.
    if (key == 'A')
        return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
    return key == VK_HOME || key == VK_END || key == VK_DELETE;
}

void EditKey(HWND hwnd, WPARAM key)
{
    ControlState& state = State(hwnd);
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (key == 'A' && IsEditingKey(key)) {
        // Ctrl+A selects the whole text, so that what is typed next replaces it.
        state.anchor = 0;
        // Extending keeps the anchor just set to 0, so the selection covers the text and the caret
        // ends behind it.
        MoveCaret(hwnd, ::GetWindowTextLength(hwnd), true);
        return;
    }
    switch (key) {
    case VK_LEFT: MoveCaret(hwnd, state.caret - 1, shift); break;
    case VK_RIGHT: MoveCaret(hwnd, state.caret + 1, shift); break;
    case VK_HOME: MoveCaret(hwnd, 0, shift); break;
    case VK_END: MoveCaret(hwnd, ::GetWindowTextLength(hwnd), shift); break;
    case VK_DELETE:
        if ((Style(hwnd) & ES_READONLY) != 0)
            break;
        // With nothing selected, Delete selects the character after the caret. In "abc" with the
        // caret at 1 this removes "b" and the caret ends at 1 again. At the end of the text the
        // two ends stay equal and nothing changes.
        if (state.anchor == state.caret)
            state.caret = std::min(state.caret + 1, ::GetWindowTextLength(hwnd));
        if (ReplaceSelection(hwnd, CString()))
            Notify(hwnd, EN_UPDATE), Notify(hwnd, EN_CHANGE);
        break;
    default: break;
    }
}

void PaintEdit(HWND hwnd)
{
    const DWORD style = Style(hwnd);
    // A disabled edit gets the same grey background as a read-only one.
    const bool readOnly = (style & ES_READONLY) != 0 || !::IsWindowEnabled(hwnd);
    ControlPaint paint(hwnd, readOnly ? COLOR_BTNFACE : COLOR_WINDOW);
    HDC dc = paint.dc();
    if ((style & WS_BORDER) != 0 || (::GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
        Frame(dc, paint.client, COLOR_BTNSHADOW);
        InflateRect(&paint.client, -1, -1);
    }
    CString text = GetControlText(hwnd);
    // One star for each character keeps the selection and caret offsets valid for the masked text.
    if ((style & ES_PASSWORD) != 0)
        text = CString(std::u16string(static_cast<size_t>(text.GetLength()), u'*'));
    RECT area = paint.client;
    InflateRect(&area, -2, -1);
    const ControlState state = State(hwnd);
    const int start = std::min(SelectionStart(state), text.GetLength());
    const int end = std::min(SelectionEnd(state), text.GetLength());
    const UINT format = DT_NOPREFIX | ((style & ES_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    // Without the focus the selection is kept in the state but not shown; the repaint on
    // WM_SETFOCUS brings it back.
    if ((style & ES_MULTILINE) != 0 || start == end || ::GetFocus() != hwnd) {
        DrawText(dc, text, text.GetLength(), &area, format);
    } else {
        // One line with its selection shown in the highlight colours.
        SIZE before{0, 0}, selected{0, 0};
        // For a selection from 2 to 5, `before` is the width of the first 2 characters and
        // `selected` that of the next 3, so the highlight begins where the third character is
        // drawn.
        GetTextExtentPoint32(dc, text, start, &before);
        GetTextExtentPoint32(dc, text.Mid(start), end - start, &selected);
        // The order matters: the whole text, then the highlight box over the selected part, then
        // that part again in its own colour. The box would cover the text if it came last.
        DrawText(dc, text, text.GetLength(), &area, format);
        RECT highlight{area.left + before.cx, area.top, area.left + before.cx + selected.cx, area.bottom};
        FillSysColour(dc, highlight, COLOR_HIGHLIGHT);
        ::SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const CString part = text.Mid(start, end - start);
        DrawText(dc, part, part.GetLength(), &highlight, format);
    }
    // The caret is a bar one pixel wide painted along with the text, so whatever moves it has to
    // invalidate the window, as MoveCaret does.
    if (::GetFocus() == hwnd && (style & ES_MULTILINE) == 0) {
        SIZE before{0, 0};
        GetTextExtentPoint32(dc, text, std::min(state.caret, text.GetLength()), &before);
        FillSysColour(dc, RECT{area.left + before.cx, area.top + 2, area.left + before.cx + 1, area.bottom - 2}, COLOR_WINDOWTEXT);
    }
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (message == WM_SETFOCUS)
        Notify(hwnd, EN_SETFOCUS);
    else if (message == WM_KILLFOCUS)
        Notify(hwnd, EN_KILLFOCUS);
    if (CommonMessage(hwnd, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // The sender may pass the message it is asking about; a null lParam is a general question.
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // Home, End, Delete and Ctrl+A are claimed in every edit. Return is claimed only with both
        // ES_MULTILINE and ES_WANTRETURN, so otherwise a dialog can still use it for its default
        // button.
        if (msg != nullptr && msg->message == WM_KEYDOWN &&
            (IsEditingKey(msg->wParam) ||
             ((Style(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) &&
              msg->wParam == VK_RETURN)))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_SETTEXT: {
        const LPCTSTR text = reinterpret_cast<LPCTSTR>(lParam);
        StoreEditText(hwnd, CString(text != nullptr ? text : u""));
        ControlState& state = State(hwnd);
        // The selection and the flag are reset before the notifications, so the parent's handlers
        // already see an unmodified edit with its caret at 0.
        state.anchor = state.caret = 0;
        state.modified = false;
        Notify(hwnd, EN_UPDATE);
        Notify(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_CHAR:
        EditTyped(hwnd, static_cast<TCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        EditKey(hwnd, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd);
        return 0;
    case EM_GETSEL: {
        const ControlState& state = State(hwnd);
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelectionStart(state));
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelectionEnd(state));
        // The packed result has only 16 bits for each end. For longer texts the full values come
        // through the two pointers, and either of them may be null.
        return MAKELRESULT(SelectionStart(state), SelectionEnd(state));
    }
    case EM_SETSEL: {
        // A start of -1 removes the selection; an end of -1 means the end of the text.
        const int length = ::GetWindowTextLength(hwnd);
        ControlState& state = State(hwnd);
        const int start = static_cast<int>(static_cast<LONG>(wParam));
        const int end = static_cast<int>(static_cast<LONG>(lParam));
        // A start of 0 with an end of -1 selects the whole text. A start beyond the end is kept as
        // a backward selection, which SelectionStart and SelectionEnd put in order.
        if (start < 0) {
            state.anchor = state.caret;
        } else {
            state.anchor = std::min(start, length);
            state.caret = end < 0 ? length : std::min(end, length);
        }
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_REPLACESEL: {
        const LPCTSTR text = reinterpret_cast<LPCTSTR>(lParam);
        if (ReplaceSelection(hwnd, CString(text != nullptr ? text : u"")))
            Notify(hwnd, EN_UPDATE), Notify(hwnd, EN_CHANGE);
        return 0;
    }
    case EM_LIMITTEXT:
        // Zero and values above 0x7FFFFFFE both give the largest limit, which still fits an int. A
        // text already stored is not shortened.
        State(hwnd).limit = wParam == 0 || wParam > 0x7FFFFFFE ? 0x7FFFFFFE : static_cast<int>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return State(hwnd).limit;
    case EM_GETMODIFY:
        return State(hwnd).modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        State(hwnd).modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        ::SetWindowLong(hwnd, GWL_STYLE,
                        static_cast<LONG>(wParam != 0 ? Style(hwnd) | ES_READONLY : Style(hwnd) & ~ES_READONLY));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETLINECOUNT: {
        const CString text = GetControlText(hwnd);
        // An empty text counts as one line, and each stored line break adds one more.
        return 1 + static_cast<LRESULT>(std::count(text.Str().begin(), text.Str().end(), u'\n'));
    }
    case WM_PAINT:
        PaintEdit(hwnd);
        return 0;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

namespace {

std::mutex g_orderLock;
// The child order set for a parent, independent of the windows' z-order. A parent without an entry
// uses the z-order alone.
std::map<HWND, std::vector<HWND>> g_orders;

} // namespace

// Puts the stored order first and adds the remaining children in z-order, so a child made after
// SetChildrenOrder still appears. With a stored order of second, first and a z-order of first,
// second, third, the result is second, first, third.
std::vector<HWND> GetChildrenInOrder(HWND parent)
{
    std::vector<HWND> children;
    {
        std::lock_guard lock(g_orderLock);
        const auto found = g_orders.find(parent);
        // Stored handles can outlive their windows or move to another parent, so each one is
        // checked before it is used.
        if (found != g_orders.end())
            for (HWND child : found->second)
                if (::IsWindow(child) && ::GetParent(child) == parent)
                    children.push_back(child);
    }
    // The search keeps a child taken from the stored order from being listed twice.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if (std::find(children.begin(), children.end(), child) == children.end())
            children.push_back(child);
    return children;
}

// Returns nullptr for the first control. Without a stored order the z-order decides.
HWND GetPreviousChild(HWND control)
{
    HWND parent = ::GetParent(control);
    {
        std::lock_guard lock(g_orderLock);
        const auto found = g_orders.find(parent);
        if (found != g_orders.end() && !found->second.empty()) {
            const auto& order = found->second;
            const auto self = std::find(order.begin(), order.end(), control);
            // GetChildrenInOrder puts unlisted children behind the listed ones, so an unlisted
            // control gets the last listed one as its predecessor.
            if (self == order.end())
                return order.back();
            return self == order.begin() ? nullptr : *(self - 1);
        }
    }
    return ::GetWindow(control, GW_HWNDPREV);
}

// Replaces the whole order of the parent. An empty vector removes the entry, and the z-order
// applies again.
void SetChildrenOrder(HWND parent, std::vector<HWND> order)
{
    std::lock_guard lock(g_orderLock);
    if (order.empty())
        g_orders.erase(parent);
    else
        g_orders[parent] = std::move(order);
}

// A group runs from a control with WS_GROUP up to, but not including, the next one that has it. If
// the first and fourth of five children have the style, the third child's group is the first
// three. Without such a control the group reaches to the first or last child.
std::vector<HWND> GetControlGroup(HWND control)
{
    const std::vector<HWND> children = GetChildrenInOrder(::GetParent(control));
    const auto self = std::find(children.begin(), children.end(), control);
    // A control that its parent does not list forms a group of its own.
    if (self == children.end())
        return {control};
    auto start = self;
    while (start != children.begin() && (Style(*start) & WS_GROUP) == 0)
        --start;
    auto end = self + 1;
    while (end != children.end() && (Style(*end) & WS_GROUP) == 0)
        ++end;
    return std::vector<HWND>(start, end);
}

void RegisterStandardControls()
{
    // A function-local static is initialised once, even when several threads arrive together, so
    // the classes are registered a single time.
    static const bool registered = [] {
        const struct {
            LPCTSTR name;
            WNDPROC proc;
        } classes[] = {{u"Static", StaticProc}, {u"Button", ButtonProc}, {u"Edit", EditProc}};
        for (const auto& c : classes) {
            WNDCLASS wc;
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = c.proc;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = c.name;
            RegisterClass(&wc);
        }
        return true;
    }();
    (void)registered;
    RegisterListControls();
    RegisterCommonControls();
}

CString GetControlText(HWND hwnd)
{
    const int length = ::GetWindowTextLength(hwnd);
    // GetWindowText also writes a terminating null, so the buffer is one longer than the text and
    // is cut back afterwards.
    std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
    ::GetWindowText(hwnd, buffer.data(), length + 1);
    buffer.resize(static_cast<size_t>(length));
    return CString(std::move(buffer));
}

// The brush belongs to the system and must not be deleted, unlike the one FillColour creates.
void FillSysColour(HDC dc, const RECT& rect, int colourIndex)
{
    FillRect(dc, &rect, GetSysColorBrush(colourIndex));
}

// Light comes from the top left: a raised edge is bright there and dark at the bottom right, and a
// sunken one is the reverse. The bottom and right lines are drawn last, so they own the two
// corners where the colours meet.
void DrawThinEdge(HDC dc, const RECT& r, bool sunken)
{
    const int topLeft = sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    const int bottomRight = sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    FillSysColour(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    FillSysColour(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    FillSysColour(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSysColour(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Gives the letter as it is written, or 0 when there is none. In "Save && E&xit" the doubled
// ampersand is skipped as a pair and the result is "x". A single ampersand at the very end marks
// nothing.
TCHAR GetMnemonic(const CString& text)
{
    const std::u16string& s = text.Str();
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != u'&')
            continue;
        if (s[i + 1] != u'&')
            return s[i + 1];
        ++i;
    }
    return 0;
}

namespace {

// The classes have to be registered before CreateEx can find them. WS_CHILD is added for the
// caller, because NotifyControlParent tells the parent nothing without it.
BOOL CreateControl(CWnd* self, LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterStandardControls();
    return self->CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

} // namespace

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, u"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, u"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
    ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

// Returns the check together with BST_PUSHED and BST_FOCUS, so a caller that wants only the check
// has to mask it or use GetCheck.
UINT CButton::GetState() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0));
}

void CButton::SetState(BOOL bHighlight)
{
    ::SendMessage(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(bHighlight), 0);
}

UINT CButton::GetButtonStyle() const
{
    return static_cast<UINT>(GetStyle() & 0xFFFF);
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, MAKELPARAM(bRedraw, 0));
}

// The parent's BN_CLICKED handler has finished by the time this returns, because both messages are
// sent, not posted.
void CButton::Click()
{
    ::SendMessage(m_hWnd, BM_CLICK, 0, 0);
}

// Draws nothing itself; a derived class draws its BS_OWNERDRAW button here.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Owner drawing is offered only when the base class has not handled the message.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CWnd::OnChildNotify(message, wParam, lParam, pResult) || OfferOwnerDraw(this, message, lParam, pResult);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, u"Edit", u"", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    ::SendMessage(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
}

// Uses the pointer form of EM_GETSEL, so positions above 65535 come back whole. The start is never
// greater than the end, whichever way the selection was made.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0, end = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    ::SendMessage(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

// Limits later typing and replacing only; 0 asks for the largest limit.
void CEdit::LimitText(int nChars)
{
    ::SendMessage(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0));
}

BOOL CEdit::GetModify() const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0));
}

void CEdit::SetModify(BOOL bModified)
{
    ::SendMessage(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified), 0);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0));
}

int CEdit::GetLineCount() const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0));
}
