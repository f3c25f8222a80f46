#include "src/slideshow/PlayerFrameRun.h"

#include "platform/ui/Activation.h"
#include "src/frame/MainFrame.h"

void RunPlayerFrame(CFrameWnd& frame, const CString& title)
{
    MainFrame* main = MainFrame::GetMainFrame();
    frame.SetWindowText(title);
    // A preview of a dialog that keeps the main frame disabled leaves it so.
    const BOOL wasEnabled = main != nullptr && main->IsWindowEnabled();
    if (wasEnabled)
        main->EnableWindow(FALSE);
    frame.RunModalLoop(0);
    frame.DestroyWindow();
    if (wasEnabled)
        main->EnableWindow(TRUE);
    if (main != nullptr)
        ::SetActiveWindow(main->m_hWnd);
}
