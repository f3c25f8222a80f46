// A new calendar's preparation for the desktop suite, as the design wizard runs it before its
// window shows: Calendar Properties asks for the months, then the shipped library is read. It
// runs twice, as two calendars made one after the other, and reports on its standard output:
//   "opened <start month> <start year> <end month> <end year>"   what Calendar Properties shows
//   "prepared <1|0> <directory that failed or ->"                how the preparation ended
//   "months <start yyyy-mm> <end yyyy-mm> <count>"               the calendar's months
//   "calendardate <yyyy-mm>"                                     the user setting afterwards
#include <cstdio>
#include <string>

#include "outside/common/AppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/design/wizard/CalendarStartDateDlg.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumEvent.h"

namespace {

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string MonthText(const COleDateTime& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", date.GetYear(), date.GetMonth());
    return text;
}

class ReportingCalendarDlg : public CalendarStartDateDlg {
public:
    using CalendarStartDateDlg::CalendarStartDateDlg;

    BOOL OnInitDialog() override
    {
        const BOOL result = CalendarStartDateDlg::OnInitDialog();
        CString texts[4];
        const int ids[4] = {IDC_START_MONTH, IDC_START_YEAR, IDC_END_MONTH, IDC_END_YEAR};
        std::string line = "opened";
        for (int i = 0; i < 4; ++i) {
            GetDlgItem(ids[i])->GetWindowText(texts[i]);
            line += " " + texts[i].ToUtf8();
        }
        Report(line);
        return result;
    }
};

// The wizard of a new calendar, whose Calendar Properties reports what it shows.
class SampleWizard : public XmlDesignWizard {
public:
    SampleWizard(CurrentUser& user) : XmlDesignWizard(u"Calendar", DesignKindCalendar, CPtrArray(), CPtrArray(), CPtrArray()), m_user(user)
    {
        SetUser(&user);
    }

protected:
    INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end) override
    {
        ReportingCalendarDlg dialog(m_user, COleDateTime::GetCurrentTime().GetYear());
        const INT_PTR result = dialog.DoModal();
        if (result == IDOK) {
            start = dialog.GetStartDate();
            end = dialog.GetEndDate();
        }
        return result;
    }

private:
    CurrentUser& m_user;
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                                u"Misc");
        CurrentUser user;
        user.SetCalendarDate(COleDateTime(2009, 6, 1, 0, 0, 0));
        AlbumEvents events;
        for (int round = 0; round < 2; ++round) {
            SampleWizard wizard(user);
            wizard.SetAlbumEvents(&events);
            const BOOL prepared = wizard.Prepare();
            const CString failed = wizard.GetFailedDirectory();
            Report(std::string("prepared ") + (prepared ? "1 " : "0 ") + (failed.IsEmpty() ? "-" : failed.ToUtf8()));
            if (prepared)
                Report("months " + MonthText(wizard.GetStartMonth()) + " " + MonthText(wizard.GetEndMonth()) + " " +
                       std::to_string(wizard.CountCalendarMonths()));
            Report("calendardate " + MonthText(user.GetCalendarDate()));
        }
        return FALSE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
