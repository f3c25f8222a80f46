#pragma once
// The settings panes driven as their controls report the user's input: a slider's thumb moved
// and let go, keys typed into a box, a box losing the focus; and a PNG photo of a gradient the
// panes' studios open.
#include <QBuffer>
#include <QImage>

#include <string>

#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/SliderCtrl.h"

namespace PaneDriving {

inline std::string PhotoBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 120));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline HWND Control(CWnd& pane, UINT id) { return ::GetDlgItem(pane.GetSafeHwnd(), static_cast<int>(id)); }
// The slider's thumb moved to the position by the user, as the control reports it.
inline void SlideTo(CWnd& pane, UINT slider, int position, UINT code = TB_THUMBTRACK)
{
    ::SendMessage(Control(pane, slider), TBM_SETPOS, TRUE, position);
    pane.SendMessage(WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(Control(pane, slider)));
}
inline void EndSlide(CWnd& pane, UINT slider)
{
    pane.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(Control(pane, slider)));
}
inline void Keys(CWnd& pane, UINT edit, const std::u16string& text)
{
    for (char16_t c : text)
        ::SendMessage(Control(pane, edit), WM_CHAR, c, 0);
}
inline void Clear(CWnd& pane, UINT edit) { ::SetWindowText(Control(pane, edit), u""); }
inline CString Text(CWnd& pane, UINT id)
{
    CString text;
    CWnd::FromHandle(Control(pane, id))->GetWindowText(text);
    return text;
}
inline int SliderPos(CWnd& pane, UINT id) { return static_cast<int>(::SendMessage(Control(pane, id), TBM_GETPOS, 0, 0)); }
inline void LoseFocus(CWnd& pane, UINT edit) { pane.SendMessage(WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), 0); }

} // namespace PaneDriving
