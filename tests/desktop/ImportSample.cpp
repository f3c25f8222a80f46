// The Add Photos dialog over the folder named on the command line, for the desktop suite; it
// reports on its standard output:
//   "area <x> <y> <width> <height>"    the room of the dialog's own controls, in its client area
//   "button <x> <y> <width> <height>"  "Get &Photos" in the dialog's client area
//   "result ok|cancel"                 how the dialog ended
//   "chosen <path>"                    each path it chose
//   "album <path>"                     each item of the one add, once it completed
//   "undo <n>"                         the undo steps then
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/document/LumivaultDoc.h"
#include "tests/desktop/SampleReport.h"

namespace {

CString g_folder;

class ReportingDialog : public HDImportDlg {
public:
    using HDImportDlg::HDImportDlg;

protected:
    void OnInitDone() override
    {
        HDImportDlg::OnInitDone();
        CWnd* frame = GetParent();
        Report("area " + ClientRectText(*frame, GetDlgItem(1119)));
        Report("button " + ClientRectText(*frame, GetDlgItem(1078)));
    }
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        ReportingDialog dialog(g_folder, TRUE);
        const INT_PTR result = dialog.DoModal();
        Report(result == IDOK ? "result ok" : "result cancel");
        CStringArray chosen;
        dialog.GetSelectedPaths(chosen);
        for (const CString& path : chosen)
            Report("chosen " + path.ToUtf8());
        FinishAddAndReport(*m_document);
        return FALSE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_folder = CString::FromUtf8(argv[1]);
    SampleApp app;
    return AfxWinMain(argc, argv);
}
