#include "tools/screenshots/PrintDialogShot.h"

#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/AlbumViewPrinting.h"
#include "src/output/PrintDlgPages.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintPropSheet.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "platform/uihost/host/QtHost.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

void Settle() { PumpUntil([] { return false; }, std::chrono::milliseconds(300)); }

// One picture of the sheet as it stands; the sheet stays.
bool SaveSheet(CWnd& sheet, const std::filesystem::path& folder, const char* name)
{
    if (!sheet.IsWindowVisible())
        sheet.ShowWindow(SW_SHOWNOACTIVATE);
    Settle();
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(sheet.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

int SavePrintDialog(const std::filesystem::path& folder)
{
    // The photos belong to an album; one of its own when the program has none open.
    std::unique_ptr<LumivaultDoc> album;
    if (g_pAlbumDoc == nullptr)
        album = std::make_unique<LumivaultDoc>();
    AlbumViewPrinting::Install();
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CPtrArray added;
    std::error_code error;
    for (int round = 0; round < 2; ++round)
        for (const auto& entry : std::filesystem::directory_iterator(FixturePhotoFolder(), error)) {
            if (entry.path().extension() != ".jpg")
                continue;
            auto* item = new AlbumItem;
            AlbumItemStatus* status = item->CreateStatus();
            status->SetPath(CString::FromUtf8(entry.path().string()));
            status->SetKind(AlbumItemKind::Photo);
            items.Add(item);
            added.Add(item);
        }
    g_pAlbumDoc->AppendItems(added);
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    job->ResetToDefaults();
    job->SetItems(items, TRUE);
    PrintPropSheet sheet(nullptr, job, items, items, items);
    PrintDlgGeneral general(job, IDD_PRINT_GENERAL, IDS_GENERAL, TRUE);
    PrintDlgLayout layout(job);
    PrintDlgItems itemsPage(job);
    sheet.AddPage(&general);
    sheet.AddPage(&layout);
    sheet.AddPage(&itemsPage);
    if (!sheet.Create(nullptr))
        return 5;
    Settle();
    int failures = SaveSheet(sheet, folder, "print-general.png") ? 0 : 1;
    struct Kind {
        int radio;
        const char* name;
    };
    const Kind kinds[] = {{IDC_PRINT_STYLE_FIXED, "print-layout-fixed.png"},
                          {IDC_PRINT_STYLE_TEMPLATE, "print-layout-template.png"},
                          {IDC_PRINT_STYLE_CONTACT, "print-layout-contact.png"}};
    sheet.SetActivePage(1);
    for (const Kind& kind : kinds) {
        layout.CheckRadioButton(IDC_PRINT_STYLE_FIXED, IDC_PRINT_STYLE_TEMPLATE, kind.radio);
        layout.SendMessage(WM_COMMAND, MAKEWPARAM(kind.radio, BN_CLICKED), 0);
        Settle();
        failures += SaveSheet(sheet, folder, kind.name) ? 0 : 1;
    }
    sheet.SetActivePage(2);
    Settle();
    // The last shot ends the sheet.
    failures += SaveDialogShot(sheet, folder, "print-items.png") ? 0 : 1;
    return failures;
}
