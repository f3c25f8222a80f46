/*
 * Translates window style bits into Qt window flags. The caption is decided first, because it
 * selects the window type and whether buttons are considered; topmost and no-activate are added
 * last, for both kinds.
 */
#include "platform/uihost/host/WindowFrame.h"

#include "platform/ui/Window.h"

Qt::WindowFlags TopLevelWindowFlags(DWORD style, DWORD exStyle, UINT classStyle, bool owned)
{
    const bool popup = (style & WS_POPUP) != 0;
    const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
    // WS_CAPTION is two bits, so both are compared: a pop-up with WS_BORDER alone has no caption.
    const bool caption = !popup || (style & WS_CAPTION) == WS_CAPTION;
    Qt::WindowFlags flags;
    if (!caption) {
        flags = tool ? Qt::ToolTip : owned ? Qt::Tool : Qt::Window;
        flags |= Qt::FramelessWindowHint;
    } else {
        flags = tool ? Qt::Tool : owned || popup ? Qt::Dialog : Qt::Window;
        // CustomizeWindowHint turns off Qt's default title bar hints, so the buttons shown are
        // those added below.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // The buttons of the caption come with its system menu.
        if ((style & WS_SYSMENU) != 0) {
            flags |= Qt::WindowSystemMenuHint;
            if ((classStyle & CS_NOCLOSE) == 0)
                flags |= Qt::WindowCloseButtonHint;
            if ((style & WS_MINIMIZEBOX) != 0)
                flags |= Qt::WindowMinimizeButtonHint;
            if ((style & WS_MAXIMIZEBOX) != 0)
                flags |= Qt::WindowMaximizeButtonHint;
        }
        if (!HasSizingFrame(style))
            flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    if ((exStyle & WS_EX_TOPMOST) != 0)
        flags |= Qt::WindowStaysOnTopHint;
    if ((exStyle & WS_EX_NOACTIVATE) != 0)
        flags |= Qt::WindowDoesNotAcceptFocus;
    return flags;
}

bool HasSizingFrame(DWORD style)
{
    return (style & WS_CHILD) == 0 && (style & WS_THICKFRAME) != 0;
}
