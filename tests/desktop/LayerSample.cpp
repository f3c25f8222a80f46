// A frame that shows one of the layer's owned windows for the desktop suite and reports on its
// standard output what the user did with it:
//   desktop_layer_sample sheet | wizard   a property sheet (or wizard) the frame owns, shown modal;
//                                         "page <title>" as each page becomes active, "button <name>
//                                         <x> <y> <width> <height>" for the sheet's buttons in its
//                                         client area, "closed <result>" when it ends
//   desktop_layer_sample popup            a right click on the frame opens a pop-up menu
//   desktop_layer_sample dialog-popup     the same over a modal dialog the frame owns
//                                         both report "command <id>" (0: none chosen)
//   desktop_layer_sample colours          "shadow <red> <green> <blue>", the system's button
//                                         shadow, and ends
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/DialogText.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/menus/Menu.h"

namespace {

enum : UINT { IdGrid = 102, IdDetails = 103, IdSlideShow = 104 };
constexpr UINT WmOpenSample = WM_APP;
constexpr UINT WmReportButtons = WM_APP + 1;

std::string g_mode;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A right click anywhere on the window opens the menu there and reports the choice.
void ShowMenu(CWnd* owner, CPoint point)
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, IdGrid, u"&Grid");
    AppendMenu(menu, MF_STRING, IdDetails, u"&Details");
    AppendMenu(menu, MF_STRING, IdSlideShow, u"&Slide Show");
    const BOOL chosen =
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, point.x, point.y, 0, owner->m_hWnd, nullptr);
    DestroyMenu(menu);
    Report("command " + std::to_string(chosen));
}

class MenuDialog : public CDialog {
protected:
    void OnContextMenu(CWnd*, CPoint point) { ShowMenu(this, point); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuDialog, CDialog)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

class ReportingPage : public CPropertyPage {
public:
    explicit ReportingPage(const char* pageTemplate) { SetTemplate(DialogText::Parse(pageTemplate)); }

protected:
    BOOL OnSetActive() override
    {
        CString title;
        GetWindowText(title);
        Report("page " + title.ToUtf8());
        return CPropertyPage::OnSetActive();
    }
};

class ReportingSheet : public CPropertySheet {
public:
    explicit ReportingSheet(CWnd* owner) : CPropertySheet(u"Sample Sheet", owner) {}

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CPropertySheet::OnInitDialog();
        PostMessage(WmReportButtons);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WmReportButtons)
            return CPropertySheet::WindowProc(message, wParam, lParam);
        const std::pair<int, const char*> buttons[] = {{IDOK, "ok"},           {IDCANCEL, "cancel"},
                                                       {ID_APPLY_NOW, "apply"}, {ID_WIZBACK, "back"},
                                                       {ID_WIZNEXT, "next"},    {ID_WIZFINISH, "finish"}};
        for (const auto& [id, name] : buttons) {
            CWnd* button = GetDlgItem(id);
            if (button == nullptr || !button->IsWindowVisible())
                continue;
            RECT rect;
            button->GetWindowRect(&rect);
            ScreenToClient(&rect);
            Report(std::string("button ") + name + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) +
                   " " + std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top));
        }
        Report("buttons reported");
        return 0;
    }
};

const char kGeneralPage[] = "DIALOG 0 0 212 100 \"General\"\nSTYLE WS_CHILD\n"
                            "CONTROL -1 Static \"&Number of copies:\" 14 22 70 8\n"
                            "CONTROL 1000 Edit \"1\" 90 20 30 14 WS_BORDER WS_TABSTOP\n"
                            "END\n";
const char kLayoutPage[] = "DIALOG 0 0 212 100 \"Layout\"\nSTYLE WS_CHILD\n"
                           "CONTROL 1003 Button \"C&aptions\" 7 7 80 10 BS_AUTOCHECKBOX WS_TABSTOP\nEND\n";
const char kMenuDialog[] = "DIALOG 0 0 200 120 \"Sample Dialog\"\n"
                           "STYLE DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU\n"
                           "CONTROL 2 Button \"Cancel\" 143 99 50 14 WS_TABSTOP\nEND\n";

// The menu's commands have handlers here, or the frame would grey them out as it updates the menu.
class SampleFrame : public CFrameWnd {
protected:
    void OnMenuCommand() {}
    void OnContextMenu(CWnd*, CPoint point)
    {
        if (g_mode == "popup")
            ShowMenu(this, point);
    }
    LRESULT OnOpenSample(WPARAM, LPARAM)
    {
        if (g_mode == "sheet" || g_mode == "wizard") {
            ReportingPage general(kGeneralPage);
            ReportingPage layout(kLayoutPage);
            ReportingSheet sheet(this);
            sheet.AddPage(&general);
            sheet.AddPage(&layout);
            if (g_mode == "wizard")
                sheet.SetWizardMode();
            Report("closed " + std::to_string(sheet.DoModal()));
        } else if (g_mode == "dialog-popup") {
            MenuDialog dialog;
            dialog.InitModalIndirect(DialogText::Parse(kMenuDialog), this);
            Report("closed " + std::to_string(dialog.DoModal()));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CFrameWnd)
ON_WM_CONTEXTMENU()
ON_MESSAGE(WmOpenSample, OnOpenSample)
ON_COMMAND(IdGrid, OnMenuCommand)
ON_COMMAND(IdDetails, OnMenuCommand)
ON_COMMAND(IdSlideShow, OnMenuCommand)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        if (g_mode == "colours") {
            const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
            Report("shadow " + std::to_string(GetRValue(shadow)) + " " + std::to_string(GetGValue(shadow)) + " " +
                   std::to_string(GetBValue(shadow)));
            return FALSE;
        }
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Layer Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 420, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        frame->PostMessage(WmOpenSample);
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s sheet|wizard|popup|dialog-popup|colours\n", argv[0]);
        return 2;
    }
    g_mode = argv[1];
    SampleApp app;
    return AfxWinMain(argc, argv);
}
