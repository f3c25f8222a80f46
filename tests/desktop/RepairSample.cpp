// Fix Links over an album whose three photos were once in "/gone/Holiday", for the desktop
// suite; "Find All..." searches the folder named on the command line. It reports:
//   "button <id> <x> <y> <width> <height>"  Find All (1078) and OK (1), in the dialog's client area
//   "row <n> <x> <y> <width> <height>"      each row of the list, in the dialog's client area
//   "result ok|cancel"                      how the dialog ended
//   "item <path>"                           each item of the album then
//   "undo <n>"                              the undo steps then
#include <cstdio>
#include <memory>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "src/dialogs/RepairDlg.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "tests/desktop/SampleReport.h"

namespace {

CString g_folder;

std::string Fields(const CRect& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.Width()) + " " +
           std::to_string(rect.Height());
}

class ReportingRepairDlg : public RepairDlg {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = RepairDlg::OnInitDialog();
        for (int id : {static_cast<int>(IDC_REPAIR_FIND_ALL), static_cast<int>(IDOK)}) {
            CRect rect;
            GetDlgItem(id)->GetWindowRect(&rect);
            ScreenToClient(&rect);
            Report("button " + std::to_string(id) + " " + Fields(rect));
        }
        for (int row = 0; row < GetList().GetItemCount(); ++row) {
            CRect rect;
            GetList().GetItemRect(row, &rect, LVIR_BOUNDS);
            GetList().ClientToScreen(&rect);
            ScreenToClient(&rect);
            Report("row " + std::to_string(row) + " " + Fields(rect));
        }
        return result;
    }

protected:
    BOOL ChooseSearchFolder(const CString&, CString& folder) override
    {
        folder = g_folder;
        return TRUE;
    }
    // The test's folder may lie on a memory file system.
    BOOL IsSearchableFolder(const CString&) const override { return TRUE; }
};

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        CPtrArray items;
        for (const char16_t* name : {u"a.jpg", u"b.jpg", u"c.jpg"}) {
            auto* item = new AlbumItem;
            item->CreateStatus()->SetPath(CString(u"/gone/Holiday/") + name);
            items.Add(item);
        }
        m_document->AppendItems(items);
        ReportingRepairDlg dialog;
        Report(dialog.DoModal() == IDOK ? "result ok" : "result cancel");
        for (int i = 0; i < m_document->GetItemCount(); ++i)
            Report("item " + m_document->GetItemAt(i)->GetStatus()->GetFileName(FALSE).ToUtf8());
        Report("undo " + std::to_string(m_document->GetUndoStack(FALSE)->GetCount()));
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
