// "More Search Options" over the smart date and file tags of an album held in memory, for the desktop suite. When the sheet
// closes it reports on the standard output:
//   "result <code> taken <enabled> <count> date-in-use <flag> file-in-use <flag>"
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/dialogs/SmartOtherTagDlg.h"
#include "src/document/Cmd.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartTagCommands.h"
#include "tests/src/tags/TestRecordHost.h"

namespace {

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_album = std::make_unique<TestRecordHost>();
        m_album->AddTopLevelTag(new SmartFileTag);
        m_album->AddTopLevelTag(new SmartDateTag);
        SmartOtherTagDlg sheet;
        const INT_PTR result = sheet.DoModal();
        int enabled = -1, count = -1;
        if (result == IDOK && sheet.GetDatePage()->GetCommand() != nullptr) {
            sheet.GetDatePage()->GetCommand()->Do();
            SmartDateTag* date = FindSmartDateTag();
            int unit = 0;
            date->GetPeriod(Taken, unit, count);
            enabled = date->IsEnabled(Taken) ? 1 : 0;
        }
        std::printf("result %d taken %d %d date-in-use %d file-in-use %d\n", static_cast<int>(result), enabled, count,
                    sheet.GetDatePage()->IsInUse() ? 1 : 0, sheet.GetFilePage()->IsInUse() ? 1 : 0);
        std::fflush(stdout);
        return FALSE;
    }

private:
    std::unique_ptr<TestRecordHost> m_album;
};

} // namespace

int main(int argc, char** argv)
{
    SampleApp app;
    return AfxWinMain(argc, argv);
}
