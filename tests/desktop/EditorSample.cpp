// A frame with the in-place editors open over a page, for the desktop suite; it reports on its
// standard output what happens to them:
//   desktop_editor_sample     a text editor (focused) and a date editor, both live
//   "editor text|date <x> <y> <width> <height>"  each editor in the frame's client area, once up
//   "press page <n>"          the page received its n-th mouse press
//   "calendar open"           the date editor's month calendar dropped down
//   "changed <yyyy-mm-dd>"    a day was picked
//   "end text|date after <n>" an editor ended once the page had received n presses
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/AutoDeleteDateTimeCtrl.h"
#include "src/controls/AutoDeleteEditCtrl.h"

namespace {

constexpr UINT WmReportEditors = WM_APP;
constexpr UINT WmReportCalendar = WM_APP + 1;
constexpr UINT kDateId = 2;

int g_pagePresses = 0;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class SampleFrame;

class TextEditor : public AutoDeleteEditCtrl {
public:
    std::unique_ptr<TextEditor>* owner = nullptr;

    void OnEndEdit() override
    {
        AutoDeleteEditCtrl::OnEndEdit();
        Report("end text after " + std::to_string(g_pagePresses));
        std::unique_ptr<TextEditor> self = std::move(*owner); // the owner deletes the editor
        if (self->GetSafeHwnd() != nullptr) {
            self->SetEndPending(FALSE);
            self->DestroyWindow();
        }
    }
};

class DateEditor : public AutoDeleteDateTimeCtrl {
public:
    std::unique_ptr<DateEditor>* owner = nullptr;

    void OnEndEdit() override
    {
        AutoDeleteDateTimeCtrl::OnEndEdit();
        if (owner == nullptr || *owner == nullptr)
            return; // a focus loss while the owner destroys it
        Report("end date after " + std::to_string(g_pagePresses));
        std::unique_ptr<DateEditor> self = std::move(*owner);
        if (self->GetSafeHwnd() != nullptr)
            self->DestroyWindow();
    }
};

class SampleFrame : public CFrameWnd {
public:
    std::unique_ptr<TextEditor> text;
    std::unique_ptr<DateEditor> date;

    void OpenEditors()
    {
        text = std::make_unique<TextEditor>();
        text->owner = &text;
        text->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 200, 42), this, 1);
        text->SetWindowText(u"Harbour at dusk");
        date = std::make_unique<DateEditor>();
        date->owner = &date;
        date->Create(WS_CHILD | WS_VISIBLE, CRect(20, 60, 200, 84), this, kDateId);
        date->SetFormat(u"yyyy'-'MM'-'dd");
        date->SetTime(COleDateTime(2009, 5, 12, 10, 30, 0));
        text->SetFocus();
        PostMessage(WmReportEditors);
    }

protected:
    void OnLButtonDown(UINT, CPoint) { Report("press page " + std::to_string(++g_pagePresses)); }
    void OnRButtonDown(UINT, CPoint) { Report("press page " + std::to_string(++g_pagePresses)); }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kDateId && header->code == DTN_DROPDOWN)
            PostMessage(WmReportCalendar);
        if (header->idFrom == kDateId && header->code == DTN_DATETIMECHANGE) {
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
            char day[32];
            std::snprintf(day, sizeof day, "%04d-%02d-%02d", change->st.wYear, change->st.wMonth, change->st.wDay);
            Report(std::string("changed ") + day);
        }
        return CFrameWnd::OnNotify(wParam, lParam, pResult);
    }
    LRESULT OnReportEditors(WPARAM, LPARAM)
    {
        for (const auto& [name, editor] : {std::pair<const char*, CWnd*>{"text", text.get()}, {"date", date.get()}}) {
            CRect rect;
            editor->GetWindowRect(&rect);
            ScreenToClient(&rect);
            Report(std::string("editor ") + name + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                   std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
        }
        return 0;
    }
    LRESULT OnReportCalendar(WPARAM, LPARAM)
    {
        if (date != nullptr && date->GetMonthCalCtrl() != nullptr)
            Report("calendar open");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CFrameWnd)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WmReportEditors, OnReportEditors)
ON_MESSAGE(WmReportCalendar, OnReportCalendar)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Editor Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 480, 360, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        frame->OpenEditors();
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
