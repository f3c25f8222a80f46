#include "tools/screenshots/PrintDialogShot.h"

#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/base/NewGuid.h"
#include "src/output/AlbumViewPrinting.h"
#include "src/output/PrintDlgPages.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintPropSheet.h"
#include "tools/screenshots/AlbumViewShot.h"
#include "platform/uihost/host/QtHost.h"
#include "tests/support/ScriptedModal.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

void Settle() { PumpUntil([] { return false; }, std::chrono::milliseconds(300)); }

// The sheet opened modally, as printing opens it: only a modal sheet has its button row.
class ShotPrintSheet : public TestSupport::ScriptedModal<PrintPropSheet, ShotPrintSheet> {
public:
    using ScriptedModal::ScriptedModal;
};

// One picture of the sheet as it stands; the sheet stays.
bool SaveSheet(CWnd& sheet, const std::filesystem::path& folder, const char* name)
{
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
            // Taken as adding a photo takes it, with its size, dates and kind, so that the Items
            // page draws the photo and not a broken file.
            auto* item = new AlbumItem;
            if (item->SetFile(CString::FromUtf8(entry.path().string())) != AlbumItem::SetFileDone) {
                item->AddRef();
                item->Release();
                continue;
            }
            item->SetID(NewGuid());
            item->SetAlbumPosition(static_cast<int>(added.GetSize()));
            items.Add(item);
            added.Add(item);
        }
    g_pAlbumDoc->AppendItems(added);
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    job->ResetToDefaults();
    job->SetItems(items, TRUE);
    ShotPrintSheet sheet(nullptr, job, items, items, items);
    PrintDlgGeneral general(job, IDD_PRINT_GENERAL, IDS_GENERAL, TRUE);
    PrintDlgLayout layout(job);
    PrintDlgItems itemsPage(job);
    int taken = 0, failures = 0;
    auto save = [&](const char* name) {
        return [&taken, &failures, &folder, name](ShotPrintSheet& shown) {
            ++taken;
            failures += SaveSheet(shown, folder, name) ? 0 : 1;
        };
    };
    struct Kind {
        int radio;
        const char* name;
    };
    const Kind kinds[] = {{IDC_PRINT_STYLE_FIXED, "print-layout-fixed.png"},
                          {IDC_PRINT_STYLE_TEMPLATE, "print-layout-template.png"},
                          {IDC_PRINT_STYLE_CONTACT, "print-layout-contact.png"}};
    sheet.steps = {save("print-general.png"), [](ShotPrintSheet& shown) { shown.SetActivePage(1); }};
    for (const Kind& kind : kinds) {
        sheet.steps.push_back([&layout, kind](ShotPrintSheet&) {
            layout.CheckRadioButton(IDC_PRINT_STYLE_FIXED, IDC_PRINT_STYLE_TEMPLATE, kind.radio);
            layout.SendMessage(WM_COMMAND, MAKEWPARAM(kind.radio, BN_CLICKED), 0);
        });
        sheet.steps.push_back(save(kind.name));
    }
    sheet.steps.push_back([](ShotPrintSheet& shown) { shown.SetActivePage(2); });
    sheet.steps.push_back(save("print-items.png"));
    // The script ends the sheet after its last picture; a sheet that never opened took none.
    sheet.DoModalWithPages(&general, &layout, &itemsPage);
    return failures + (1 + static_cast<int>(std::size(kinds)) + 1 - taken);
}
