/*
 * Turns the messages a window receives into short strings, so that a test can compare a whole
 * sequence at once. Make creates the window and empties the log, WindowProc appends an entry and
 * then passes the message to CWnd, and Sizes picks out the size entries.
 */
#pragma once
// A top-level test window that logs the system commands, sizes and moves it is sent.
#include <string>
#include <vector>

#include "platform/ui/Wnd.h"

namespace TestSupport {

class StateLogWindow : public CWnd {
public:
    std::vector<std::string> log;
    bool refuseSysCommands = false;

    BOOL Make(const RECT& rect, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        const BOOL made = CreateEx(0, AfxRegisterWndClass(0), u"", style, rect.left, rect.top, rect.right - rect.left,
                                   rect.bottom - rect.top, nullptr, nullptr);
        // Creating a window sends messages too; dropping them lets a test start from an empty log.
        log.clear();
        return made;
    }

    // The WM_SIZE entries alone, as "size <code> <width>x<height>".
    std::vector<std::string> Sizes() const
    {
        std::vector<std::string> sizes;
        for (const std::string& entry : log)
            if (entry.rfind("size", 0) == 0)
                sizes.push_back(entry);
        return sizes;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            // The low four bits are masked off, so SC_MINIMIZE | 2 is logged like SC_MINIMIZE.
            log.push_back("syscommand " + std::to_string(wParam & 0xFFF0));
            if (refuseSysCommands)
                return 0;
        } else if (message == WM_SIZE) {
            log.push_back("size " + std::to_string(wParam) + " " + std::to_string(LOWORD(lParam)) + "x" +
                          std::to_string(HIWORD(lParam)));
        } else if (message == WM_MOVE) {
            // The cast to short keeps negative positions: a low word of 0xFFF6 is logged as -10,
            // not 65526.
            log.push_back("move " + std::to_string(static_cast<short>(LOWORD(lParam))) + "," +
                          std::to_string(static_cast<short>(HIWORD(lParam))));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace TestSupport
