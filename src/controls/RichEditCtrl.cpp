/*
 * Moves the whole text in and out of a rich edit control through stream callbacks, converting
 * between UTF-16 and UTF-8 on the way. It also routes wheel messages and turns a context menu
 * request into a tracked menu whose chosen command is sent to the main frame.
 */
#include "src/controls/RichEditCtrl.h"

#include "outside/ui/MenuMgr.h"
#include "platform/core/Unicode.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(RichEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(RichEditCtrl, CRichEditCtrl)
ON_MESSAGE(WM_OUI_MOUSEWHEELQUERY, OnWheelQuery)
ON_WM_MOUSEWHEEL()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The stream record's cookie: the bytes and how far they have been read.
struct StreamSource {
    std::string bytes;
    size_t at = 0;
};

DWORD ReadSource(DWORD_PTR cookie, BYTE* buffer, LONG wanted, LONG* given)
{
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const size_t left = source->bytes.size() - source->at;
    // The control calls repeatedly until it is given 0 bytes. For 10000 bytes asked for in blocks
    // of 4096 the counts are 4096, 4096, 1808 and 0.
    const size_t count = std::min(left, static_cast<size_t>(std::max<LONG>(wanted, 0)));
    std::memcpy(buffer, source->bytes.data() + source->at, count);
    source->at += count;
    *given = static_cast<LONG>(count);
    // Zero means success; another value would abort the stream.
    return 0;
}

DWORD CollectSink(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* taken)
{
    // The content arrives in blocks of the control's choosing, so each is appended. A block may
    // end inside a UTF-8 sequence, which is why GetText converts after the last one.
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<size_t>(std::max<LONG>(count, 0)));
    *taken = count;
    return 0;
}

} // namespace

void RichEditCtrl::SetText(const CString& text)
{
    StreamSource source;
    source.bytes = Unicode::Utf16ToUtf8(std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
    EDITSTREAM stream;
    // The cookie points to a local variable, which is enough because StreamIn makes its callbacks
    // before it returns.
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadSource;
    StreamIn(SF_TEXT, stream);
}

void RichEditCtrl::GetText(CString& text)
{
    text.Empty();
    std::string bytes;
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&bytes);
    stream.pfnCallback = &CollectSink;
    StreamOut(SF_TEXT, stream);
    const std::u16string wide = Unicode::Utf8ToUtf16(bytes);
    text = CString(wide.c_str());
}

LRESULT RichEditCtrl::TrackNamedMenu(LPCTSTR menuName, int x, int y)
{
    OUIMenuMgr* menus = OUIMenuMgr::Instance();
    CMenu* menu = menus != nullptr ? menus->GetDefaultMenu(menuName) : nullptr;
    CWnd* frame = AfxGetMainWnd();
    if (menu == nullptr || frame == nullptr)
        return 0;
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it, with 0 for a
    // dismissed menu. Sending it by hand yields the frame's answer.
    const UINT command = static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, frame));
    return command != 0 ? frame->SendMessage(WM_COMMAND, command, 0) : 0;
}

LRESULT RichEditCtrl::ShowContextMenu(CWnd*, int x, int y)
{
    // Virtual, so a subclass can pass another menu name to TrackNamedMenu and keep the message
    // handling.
    return TrackNamedMenu(u"RichEditCtrl", x, y);
}

LRESULT RichEditCtrl::OnWheelQuery(WPARAM, LPARAM)
{
    return 1;
}

BOOL RichEditCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The router's own delivery scrolls the text; a fresh wheel goes to the window it chooses.
    if (OUIMouseWheel::Instance().IsHandling())
        return static_cast<BOOL>(Default());
    return OUIMouseWheel::HandleMessage(flags, delta, point, this);
}

void RichEditCtrl::OnContextMenu(CWnd* window, CPoint point)
{
    ShowContextMenu(window, point.x, point.y);
}
