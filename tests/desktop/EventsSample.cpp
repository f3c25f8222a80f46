// The Events pane's dialog in a window of its own over an album of two events, for the desktop
// suite. A stand-in for the calendars' target answers New Event with the event dialog and adds
// what it gives back. It reports on its standard output:
//   "button <x> <y> <width> <height>"       New Event, in the window's client area
//   "field <name> <x> <y> <width> <height>" a control of the event dialog, in its client area
//   "result ok|cancel"                      how the event dialog ended
//   "event <name> <repeat> <count>"         the values it gave back
//   "line <text>"                           each line of the list afterwards
#include <cstdio>
#include <memory>
#include <string>

#include "outside/kernel/RefCount.h"
#include "outside/ui/CmdGrpMgr.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/events/AlbumItemEventsDlg.h"
#include "src/frame/events/EventDlg.h"
#include "src/tags/AlbumEvent.h"
#include "src/tags/CmdAlbumEvent.h"

namespace {

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Rect(const CRect& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.Width()) + " " +
           std::to_string(rect.Height());
}

COleDateTime Day(int day) { return COleDateTime(2009, 2, day, 0, 0, 0); }

// Tells where its controls are once it is up.
class ReportingEventDlg : public EventDlg {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = EventDlg::OnInitDialog();
        for (const auto& [name, id] : {std::pair<const char*, int>{"description", IDC_EVENT_DESCRIPTION},
                                       {"repeat", IDC_EVENT_REPEAT}, {"ok", IDOK}}) {
            CRect rect;
            GetDlgItem(id)->GetWindowRect(&rect);
            ScreenToClient(&rect);
            Report(std::string("field ") + name + " " + Rect(rect));
        }
        return result;
    }
};

class NewEventTarget : public OUICmdTarget {
public:
    AlbumItemEventsDlg* pane = nullptr;
    CWnd* frame = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID != ID_EVENTS_NEW || nCode != CN_COMMAND || pHandlerInfo != nullptr)
            return FALSE;
        ReportingEventDlg dialog;
        AlbumEventValues values;
        values.name = u"Event Name";
        values.date = Day(12);
        values.literal = TRUE;
        dialog.SetValues(values);
        const INT_PTR result = dialog.DoModal();
        Report(result == IDOK ? "result ok" : "result cancel");
        const AlbumEventValues chosen = dialog.GetValues();
        Report("event " + chosen.name.ToUtf8() + " " + std::to_string(chosen.repeat) + " " +
               std::to_string(chosen.duration));
        if (result == IDOK) {
            Kernel::CPtr<CmdAlbumEventAdd> add(new CmdAlbumEventAdd(IDS_ADD_ALBUM_EVENT, TRUE, chosen.name, chosen.date,
                                                                   chosen.frequency, chosen.repeat, chosen.literal,
                                                                   chosen.duration, chosen.forever));
            add->Do();
        }
        pane->SetDateRange(Day(1), Day(28));
        for (int i = 0; i < pane->GetList().GetCount(); ++i) {
            CString text;
            pane->GetList().GetText(i, text);
            Report("line " + text.ToUtf8());
        }
        frame->PostMessage(WM_CLOSE);
        return TRUE;
    }
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        SetDocumentEvents(&m_events);
        for (const auto& [name, day] : {std::pair<const char16_t*, int>{u"Dentist", 3}, {u"Birthday", 17}}) {
            Kernel::CPtr<AlbumEvent> event(new AlbumEvent);
            event->Init(&m_events, name, Day(day), 0, FALSE, TRUE, 1, FALSE, 1);
            CPtrArray one;
            one.Add(event.GetPtr());
            m_events.AddEvents(one);
        }
        m_frame.CreateEx(0, AfxRegisterWndClass(0), u"Events", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 260, 240,
                         nullptr, nullptr);
        m_groups.RegisterObserver(u"AppWide Month Mode Command Group", &m_target, 1);
        m_pane = std::make_unique<AlbumItemEventsDlg>(&m_groups);
        m_pane->Create(AlbumItemEventsDlg::IDD, &m_frame);
        CRect client;
        m_frame.GetClientRect(&client);
        m_pane->MoveWindow(&client);
        m_pane->ShowWindow(SW_SHOW);
        m_pane->SetDateRange(Day(1), Day(28));
        m_target.pane = m_pane.get();
        m_target.frame = &m_frame;
        m_pMainWnd = &m_frame;

        ThemeBtnBarWnd* bar = m_pane->GetButtonBar();
        ThemeBtn* button = bar->ThemeBtnBar::GetButton(ID_EVENTS_NEW);
        CRect rect(button->GetCentre() - CSize(8, 8), CSize(16, 16));
        bar->ClientToScreen(&rect);
        m_frame.ScreenToClient(&rect);
        Report("button " + Rect(rect));
        return TRUE;
    }
    int ExitInstance() override
    {
        m_pane.reset();
        m_events.Clear();
        SetDocumentEvents(nullptr);
        return CWinApp::ExitInstance();
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
    AlbumEvents m_events;
    OUICmdGrpMgr m_groups;
    NewEventTarget m_target;
    CWnd m_frame;
    std::unique_ptr<AlbumItemEventsDlg> m_pane;
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
