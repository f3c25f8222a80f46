// A frame holding the status navigator over a row of five photos, for the desktop suite; a
// command target stands in for the photowell's and answers as it does. It reports on its
// standard output:
//   "control <id> <x> <y> <width> <height>"  each button's picture and the slider, in the frame's
//                                             client area, once up
//   "command <id>"                            a button's command reached the photowell group
//   "slider <code> at <position>"             the slider told the group of a move
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtn.h"
#include "src/frame/StatusNavigator.h"
#include "tests/support/PhotowellStandIn.h"

namespace {

constexpr UINT WmReportControls = WM_APP;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class SampleFrame : public CFrameWnd {
public:
    OUICmdGrpMgr groups;
    PhotowellStandIn target;
    std::unique_ptr<StatusNavigator> navigator;

    void OpenNavigator()
    {
        target.record = [](const std::string& line) {
            Report(line.rfind("603 ", 0) == 0 ? "slider" + line.substr(line.find(" code") + 5) : "command " + line);
        };
        groups.RegisterObserver(u"AppWide Photowell Mode Command Group", &target, 1);
        navigator = std::make_unique<StatusNavigator>(&groups);
        navigator->Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{20, 20, 290, 45}, this, 238);
        target.navigator = navigator.get();
        navigator->GetSlider()->SetPos(50);
        target.Answer();
        PostMessage(WmReportControls);
    }

protected:
    LRESULT OnReportControls(WPARAM, LPARAM)
    {
        for (UINT id : {StatusNavigator::ZoomOutId, StatusNavigator::ZoomInId, StatusNavigator::SelectionHomeId,
                        StatusNavigator::SelectionPreviousId, StatusNavigator::SelectionNextId,
                        StatusNavigator::SelectionEndId, StatusNavigator::FullScreenViewId}) {
            ThemeBtn* button = navigator->GetButton(id);
            CWnd* bar = button->GetBar() == navigator->GetLeftBar() ? static_cast<CWnd*>(navigator->GetLeftBar())
                                                                    : navigator->GetRightBar();
            CRect rect = button->GetRect(ThemeBtn::PartImage);
            bar->ClientToScreen(&rect);
            ScreenToClient(&rect);
            ReportRect(id, rect);
        }
        CRect slider;
        navigator->GetSlider()->GetWindowRect(&slider);
        ScreenToClient(&slider);
        ReportRect(StatusNavigator::SliderId, slider);
        return 0;
    }
    static void ReportRect(UINT id, const CRect& rect)
    {
        Report("control " + std::to_string(id) + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
               std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CFrameWnd)
ON_MESSAGE(WmReportControls, OnReportControls)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Navigator Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 360, 120, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        frame->OpenNavigator();
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
