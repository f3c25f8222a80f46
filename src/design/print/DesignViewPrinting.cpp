#include "src/design/print/DesignViewPrinting.h"

#include "resources/ResourceIds.h"
#include "src/design/print/XmlDesignPrintDlg.h"
#include "src/design/print/XmlDesignPrintInfo.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/document/LumivaultDoc.h"
#include "src/output/PrintDlgPages.h"
#include "src/settings/CurrentUser.h"
#include "src/views/LumivaultView.h"

namespace {

DesignViewPrinting::DesignSheetRunner g_designSheetRunner = nullptr;

} // namespace

void DesignViewPrinting::Install()
{
    static DesignViewPrinting printing;
    SetViewPrinting(&printing);
}

void DesignViewPrinting::SetDesignSheetRunner(DesignSheetRunner runner) { g_designSheetRunner = runner; }

void DesignViewPrinting::PrintDesign(LumivaultView& view, int designKind)
{
    // One print operation at a time, and only while a design is open.
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    if (view.GetPrintInfo() != nullptr || wizard == nullptr)
        return;
    Kernel::CPtr<XmlDesignPrintInfo> job(new XmlDesignPrintInfo);
    view.SetPrintInfo(job);
    job->ResetToDefaults();
    {
        PrintDlgGeneral general(job, IDD_PRINT_DESIGN_GENERAL, IDS_GENERAL, FALSE);
        XmlDesignPrintDlg sheet(designKind, job, std::max(0, wizard->GetActivePageIndex()));
        job->SetPrintSheet(&sheet);
        const INT_PTR answer =
            g_designSheetRunner != nullptr ? g_designSheetRunner(sheet, general) : sheet.DoModalWithPages(&general, nullptr, nullptr);
        job->SetPrintSheet(nullptr);
        if (answer == IDOK) {
            job->SetPreviewing(FALSE);
            if (CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr) {
                user->SetRenderedPrintImageDPIX(general.m_resolution);
                user->SetRenderedPrintImageDPIY(general.m_resolution);
            }
            view.OnFilePrint();
        }
    }
    view.SetPrintInfo(nullptr);
}
