/*
 * Builds a small dialog from template text and moves it forward once per file of a shell
 * operation. The constructor creates the window and sets the bar's range; Step then serves waiting
 * messages, shows the next file and answers whether to go on. A click on Cancel takes effect only
 * while Step drains the queue.
 */
#include "platform/uihost/dialogs/ShellProgressDlg.h"

#include "platform/core/PathNames.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/controls/ListControls.h"

#include <string>

namespace {

std::string TemplateText(UINT operation)
{
    const char* caption = operation == FO_DELETE ? "Deleting..." : operation == FO_MOVE ? "Moving..." : "Copying...";
    return std::string("DIALOG 0 0 260 62 \"") + caption +
           "\"\n"
           "FONT 8 \"MS Shell Dlg\"\n"
           "STYLE WS_POPUP WS_CAPTION WS_VISIBLE\n"
           "CONTROL 1001 Static \"\" 7 7 246 10\n"
           "CONTROL 1002 msctls_progress32 \"\" 7 21 246 10\n"
           "CONTROL IDCANCEL 2 Button \"Cancel\" 203 41 50 14 WS_TABSTOP\n"
           "END\n";
}

} // namespace

ShellProgressDlg::ShellProgressDlg(HWND owner, UINT operation, size_t count)
{
    const DialogText::Template dialogTemplate = DialogText::Parse(TemplateText(operation));
    if (!CreateIndirect(dialogTemplate, CWnd::FromHandle(owner)))
        return;
    ::SendDlgItemMessage(m_hWnd, BarId, PBM_SETRANGE32, 0, static_cast<LPARAM>(count));
    ServeMessages();
}

ShellProgressDlg::~ShellProgressDlg()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

ShellFileProgress* ShellProgressDlg::Make(HWND owner, UINT operation, size_t count)
{
    return new ShellProgressDlg(owner, operation, count);
}

BOOL ShellProgressDlg::Step(size_t index, size_t, LPCTSTR from)
{
    // A click on Cancel during the last file is seen before the next one starts.
    ServeMessages();
    // Without a window the operation still goes on: the answer stays TRUE until a cancel is
    // recorded.
    if (m_cancelled || m_hWnd == nullptr)
        return !m_cancelled;
    // The position is the number of files done: with 3 files, index 2 shows two thirds, not a full
    // bar.
    SetDlgItemText(FileTextId, PathFileName(from));
    ::SendDlgItemMessage(m_hWnd, BarId, PBM_SETPOS, static_cast<WPARAM>(index), 0);
    ServeMessages();
    return !m_cancelled;
}

void ShellProgressDlg::ServeMessages()
{
    MSG message;
    while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit is posted again for the outer message loop, and the return must follow at once,
        // or this loop would fetch it again without end.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            m_cancelled = TRUE;
            return;
        }
        if (m_hWnd != nullptr && ::IsDialogMessage(m_hWnd, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessage(&message);
    }
}
