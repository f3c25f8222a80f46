// The Add Photos dialog over the folder named on the command line, for the desktop suite; it
// reports on its standard output:
//   "area <x> <y> <width> <height>"    the room of the dialog's own controls, in its client area
//   "button <x> <y> <width> <height>"  "Get &Photos" in the dialog's client area
//   "result ok|cancel"                 how the dialog ended
//   "chosen <path>"                    each path it chose
//   "album <path>"                     each item of the one add, once it completed
//   "undo <n>"                         the undo steps then
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Threads.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/dialogs/HDImportDlg.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/CmdItemAddLoader.h"
#include "src/items/AlbumItem.h"

namespace {

CString g_folder;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Rect(CWnd& frame, CWnd* control)
{
    CRect rect;
    control->GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.Width()) + " " +
           std::to_string(rect.Height());
}

class ReportingDialog : public HDImportDlg {
public:
    using HDImportDlg::HDImportDlg;

protected:
    void OnInitDone() override
    {
        HDImportDlg::OnInitDone();
        CWnd* frame = GetParent();
        Report("area " + Rect(*frame, GetDlgItem(1119)));
        Report("button " + Rect(*frame, GetDlgItem(1078)));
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
        CmdStack* undo = m_document->GetUndoStack(FALSE);
        if (auto* add = undo->GetCount() > 0 ? dynamic_cast<CmdItemAdd*>(undo->Top()) : nullptr) {
            if (CmdItemAddLoader* loader = add->GetLoader(); loader != nullptr && loader->m_hThread != nullptr)
                WaitForSingleObject(loader->m_hThread, INFINITE);
            add->OnTimer(ItemAddTimerKey);
        }
        for (int i = 0; i < m_document->GetItemCount(); ++i)
            Report("album " + m_document->GetItemAt(i)->GetStatus()->GetFileName(FALSE).ToUtf8());
        Report("undo " + std::to_string(undo->GetCount()));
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
