// A frame holding the context bar's edit pages, for the desktop suite; the frame takes the pages'
// commands as the main frame's command routing would. The revert button is disabled. It reports
// on its standard output:
//   "button <id> <x> <y> <width> <height>"  each button's picture, in the frame's client area, once up
//   "command <id>"                           a button's command reached the frame
//   "hot <id>" / "cool <id>"                 a button lit up under the pointer, or went back
//   "tip <text>"                             the tooltip of the page under the pointer changed
#include <cstdio>
#include <map>
#include <string>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/frame/ContextBar.h"
#include "src/frame/ContextPages.h"
#include "src/frame/EditContextDlgs.h"

namespace {

constexpr UINT WmReportButtons = WM_APP;
constexpr UINT_PTR WatchTimer = 1;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Narrow(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
    return out;
}

class SampleFrame;

// The strip of pages over the frame's client area.
class SampleBar : public ContextBar {
public:
    explicit SampleBar(CWnd& window) : ContextBar(95), m_window(window) {}
    void GetBarRect(CRect& rect) override { m_window.GetClientRect(&rect); }

private:
    CWnd& m_window;
};

class SampleFrame : public CFrameWnd {
public:
    SampleBar bar{*this};

    void OpenPages()
    {
        std::vector<ContextDlg*> pages = MakeContextPages(&bar, ContextBar::FixPages);
        for (ContextDlg* page : pages)
            page->Create(page->GetTemplateId(), this);
        bar.SetPages(ContextBar::FixPages, pages);
        bar.SetContext(ContextBar::FixPages);
        ThemeBtn* revert = pages.back()->GetButton(ID_PHOTO_REVERT_MANAGER);
        revert->SetState(revert->GetState() | ThemeBtn::StateDisabled);
        SetTimer(WatchTimer, 20, nullptr);
        PostMessage(WmReportButtons);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        Report("command " + std::to_string(LOWORD(wParam)));
        return TRUE;
    }
    LRESULT OnReportButtons(WPARAM, LPARAM)
    {
        ForEachButton([this](ContextDlg* page, ThemeBtn* button) {
            CRect rect = button->GetRect(ThemeBtn::PartImage);
            page->ClientToScreen(&rect);
            ScreenToClient(&rect);
            Report("button " + std::to_string(button->GetCommandId()) + " " + std::to_string(rect.left) + " " +
                   std::to_string(rect.top) + " " + std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
        });
        return 0;
    }
    void OnTimer(UINT_PTR)
    {
        ForEachButton([this](ContextDlg* page, ThemeBtn* button) {
            const bool hot = (button->GetState() & ThemeBtn::StateHot) != 0;
            bool& known = m_hot[button];
            if (hot != known)
                Report((hot ? "hot " : "cool ") + std::to_string(button->GetCommandId()));
            known = hot;
            if (page->GetToolTipText() != m_tips[page]) {
                m_tips[page] = page->GetToolTipText();
                Report("tip " + Narrow(m_tips[page]));
            }
        });
    }
    template <class F>
    void ForEachButton(F each)
    {
        std::vector<ContextDlg*> pages;
        bar.GetPages(ContextBar::FixPages, pages);
        for (ContextDlg* page : pages)
            for (int i = 0; i < page->GetButtonCount(); ++i)
                each(page, page->GetButtonAt(i));
    }
    DECLARE_MESSAGE_MAP()

private:
    std::map<ThemeBtn*, bool> m_hot;
    std::map<ContextDlg*, CString> m_tips;
};

BEGIN_MESSAGE_MAP(SampleFrame, CFrameWnd)
ON_MESSAGE(WmReportButtons, OnReportButtons)
ON_WM_TIMER()
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Context Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 900, 140, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        frame->OpenPages();
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
