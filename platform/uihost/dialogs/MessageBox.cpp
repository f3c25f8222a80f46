// Message boxes: a dialog made in code with the text and the buttons of its type, or the answer
// of the hook that tests install.
#include <mutex>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Icons.h"

namespace {

// Shows a message box and returns the id of the button that ended it. The body, title and type are
// first offered to the installed answer function; only when there is none, or it returns 0, is a
// template built and run as a modal dialog. The template takes its size from the text as measured
// in the dialog font and hands back the id of the default button, which the dialog then focuses.
// The answer function is shared state, set and copied under one lock. Both AfxMessageBox overloads
// end in the same MessageBox call.
std::mutex g_answerLock;
MessageBoxAnswer g_answer;

struct ButtonChoice {
    int id;
    const char* text;
};

// The list is never empty: a type without its own case gets a lone OK. BoxTemplate relies on that
// when it computes size() - 1 and indexes the default button.
std::vector<ButtonChoice> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kMaxTextWidth = 240;
constexpr UINT kIconId = 20;
constexpr UINT kTextId = 0xFFFF;

// The system icon of the box's type, or nullptr.
LPCTSTR IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// Ends with the chosen button; Esc gives IDCANCEL when there is such a button, else IDNO or IDOK.
class MessageBoxDialog : public CDialog {
public:
    MessageBoxDialog(const std::vector<ButtonChoice>& buttons, int defaultId, LPCTSTR icon)
        : m_buttons(buttons), m_defaultId(defaultId), m_icon(icon)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        if (m_icon != nullptr)
            ::SendDlgItemMessage(m_hWnd, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, m_icon)), 0);
        if (HWND button = ::GetDlgItem(m_hWnd, m_defaultId))
            ::SetFocus(button);
        // FALSE says that the focus has been set here; with TRUE the dialog would move it to its
        // first tab stop.
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        const int id = LOWORD(wParam);
        for (const auto& button : m_buttons)
            if (button.id == id) {
                EndDialog(id);
                return TRUE;
            }
        // IDCANCEL gets here only when no button carries that id. Yes/No then ends with IDNO,
        // while Abort/Retry/Ignore gives 0 and the box stays open.
        if (id == IDCANCEL)
            if (const int answer = EscapeAnswer(); answer != 0)
                EndDialog(answer);
        return TRUE;
    }

private:
    // A box without Cancel answers Esc and its close box with its safe button: No on a question,
    // OK on a notice; 0 where none is safe (Abort, Retry, Ignore).
    int EscapeAnswer() const
    {
        for (int safe : {IDNO, IDOK})
            for (const auto& button : m_buttons)
                if (button.id == safe)
                    return safe;
        return 0;
    }

    std::vector<ButtonChoice> m_buttons;
    int m_defaultId;
    LPCTSTR m_icon;
};

// The template of a box: icon, text measured in the dialog font, and the buttons centred below;
// without an owner the box is centred on the screen.
DialogText::Template BoxTemplate(const CString& text, const CString& caption, UINT type, int& defaultId)
{
    DialogText::Template t;
    t.caption = caption.ToUtf8();
    t.style |= DS_CENTER;
    HFONT font = CreateDialogFont(t);
    const SIZE base = GetDialogBaseUnitsOfFont(font);
    HDC dc = CreateTargetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // A horizontal dialog unit is a quarter of base.cx, so with a base of 6 the text wraps at 240
    // * 6 / 4 = 360 pixels.
    RECT measured{0, 0, kMaxTextWidth * base.cx / 4, 0};
    // DT_CALCRECT draws nothing and only fits the rectangle to the text. DT_NOPREFIX matches the
    // SS_NOPREFIX of the static below, so ampersands are measured as they are shown.
    DrawText(dc, text, text.GetLength(), &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    // Pixels go back to units rounded up, so the last column is not cut off, with 2 units to
    // spare: 100 pixels at base 6 give 405 / 6 = 67, then 69.
    const int textWidth = (measured.right * 4 + base.cx - 1) / std::max<int>(base.cx, 1) + 2;
    const int textHeight = (measured.bottom * 8 + base.cy - 1) / std::max<int>(base.cy, 1);

    const std::vector<ButtonChoice> buttons = ButtonsOf(type);
    const bool icon = IconOf(type) != nullptr;
    const int iconWidth = icon ? 24 : 0;
    // No gap follows the last button: three take 3 * 54 - 4 = 158 units.
    const int buttonsWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kGap) - kGap;
    t.cx = std::max(kMargin * 2 + iconWidth + textWidth, kMargin * 2 + buttonsWidth);
    const int top = std::max(textHeight, icon ? 20 : 0);
    t.cy = kMargin * 3 + top + kButtonHeight;
    if (icon)
        t.controls.push_back({kIconId, "Static", "", kMargin, kMargin, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON});
    t.controls.push_back({kTextId, "Static", text.ToUtf8(), kMargin + iconWidth, kMargin, textWidth, textHeight,
                          WS_CHILD | WS_VISIBLE | SS_NOPREFIX});
    // The default button's number starts at bit 8, so MB_DEFBUTTON2 gives index 1. A number past
    // the end falls on the last button: MB_DEFBUTTON3 with Yes and No means No.
    const size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    defaultId = buttons[defaultIndex].id;
    int x = (t.cx - buttonsWidth) / 2;
    for (size_t i = 0; i < buttons.size(); ++i, x += kButtonWidth + kGap)
        t.controls.push_back({static_cast<std::uint32_t>(buttons[i].id), "Button", buttons[i].text, x,
                              kMargin * 2 + top, kButtonWidth, kButtonHeight,
                              static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                                                         (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON))});
    return t;
}

} // namespace

void SetMessageBoxAnswer(MessageBoxAnswer answer)
{
    std::lock_guard lock(g_answerLock);
    g_answer = std::move(answer);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    const CString body(text != nullptr ? text : u"");
    const CString title(caption != nullptr ? caption : u"Error");
    MessageBoxAnswer answer;
    {
        std::lock_guard lock(g_answerLock);
        // The function is copied under the lock and called after its release, so it may itself
        // call MessageBox or SetMessageBoxAnswer without waiting on a lock its own thread holds.
        answer = g_answer;
    }
    if (answer) {
        if (const int chosen = answer(body, title, type); chosen != 0)
            return chosen;
    }
    int defaultId = IDOK;
    const DialogText::Template t = BoxTemplate(body, title, type, defaultId);
    MessageBoxDialog box(ButtonsOf(type), defaultId, IconOf(type));
    box.InitModalIndirect(t, CWnd::FromHandle(owner));
    return static_cast<int>(box.DoModal());
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    CWnd* main = AfxGetMainWnd();
    return ::MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    const CString text = LoadResString(nIDPrompt);
    // A help id of -1 stands for the prompt's own id.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
