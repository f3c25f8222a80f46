// A frame over the album view with a mode of its own, for the desktop suite. Its tool reports on
// the standard output what reached it:
//   "view <x> <y> <width> <height>"   the view's place on the screen, once it is up
//   "press"                            a left press, reported at once (the press does not wait)
//   "classified up=<0|1> double=<0|1> track=<0|1>"  once the press's double-click time is over
//   "wheel <delta>"                    a wheel message the router delivered to the view
// The mode's tool-tip covers the whole view with the text "Sample tip".
#include <cstdio>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/tools/AlbumModeTool.h"

namespace {

constexpr UINT WmReportView = WM_APP;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class SampleTool : public AlbumModeTool {
public:
    using AlbumModeTool::AlbumModeTool;

    void OnButtonDown(UINT flags, const CPoint& point) override
    {
        AlbumModeTool::OnButtonDown(flags, point);
        m_pending = TRUE;
        Report("press");
        UpdateCursor();
    }
    void UpdateCursor() override
    {
        if (!m_pending || IsWaitingForDoubleClick())
            return;
        m_pending = FALSE;
        Report("classified up=" + std::to_string(SawUp()) + " double=" + std::to_string(SawDoubleClick()) +
               " track=" + std::to_string(IsTracking()));
    }
    BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point) override
    {
        Report("wheel " + std::to_string(delta));
        return AlbumModeTool::OnMouseWheel(flags, delta, point);
    }
    BOOL GetToolTipRect(int* toolTipId, CRect* rect) override
    {
        *toolTipId = 1;
        GetView()->GetClientRect(rect);
        return TRUE;
    }
    BOOL GetToolTipText(NMTTDISPINFO* info) override { return SetToolTipText(info, u"Sample tip"); }

private:
    BOOL m_pending = FALSE;
};

class SampleMode : public AlbumViewMode {
public:
    SampleMode() { m_modeId = ViewModeId::Photowell; }
    int Attach(CWnd* view) override
    {
        const int result = AlbumViewMode::Attach(view);
        SetActiveTool(new SampleTool(view, this));
        return result;
    }
};

AlbumViewMode* MakeSampleMode()
{
    return new SampleMode;
}

class SampleFrame : public CWnd {
public:
    LumivaultView* view = nullptr;

protected:
    void OnSize(UINT, int cx, int cy)
    {
        if (view != nullptr && view->GetSafeHwnd() != nullptr)
            view->MoveWindow(0, 0, cx, cy);
    }
    LRESULT OnReportView(WPARAM, LPARAM)
    {
        CRect rect;
        view->GetWindowRect(&rect);
        Report("view " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
               std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CWnd)
ON_WM_SIZE()
ON_MESSAGE(WmReportView, OnReportView)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        SetModeConstructor(ViewModeId::Photowell, &MakeSampleMode);
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"View Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 420, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        CRect client;
        frame->GetClientRect(&client);
        frame->view = new LumivaultView;
        if (!frame->view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, 0xE900))
            return FALSE;
        frame->view->SetMode(ViewModeId::Photowell);
        frame->PostMessage(WmReportView);
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
