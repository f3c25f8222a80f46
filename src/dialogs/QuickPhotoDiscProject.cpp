/*
 * Lays the items' files out in a data store and runs a wizard over it. Write joins the steps:
 * Layout has to fill the store before the wizard opens. The wizard's status after RunWizard
 * decides the answer.
 */
#include "src/dialogs/QuickPhotoDiscProject.h"

#include "outside/burn/BuildManager.h"
#include "outside/burn/LibburnBurningEngine.h"
#include "outside/burn/PropSheetWriteToDisc.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/ExtMap.h"

#include <utility>
#include <vector>

CString QuickPhotoDiscProject::FolderName()
{
    return ArchiveDlg::GetDatedFolderName() + u"/";
}

void QuickPhotoDiscProject::Layout(const CPtrArray& items, const CString& folder, OrvelBurnAS::CDataStore& store)
{
    // Two passes: whether the disc is flat is known only once every name has been added, so the
    // mappings wait until then.
    ExtMap names;
    std::vector<std::pair<CString, std::pair<int, CString>>> files;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(items[i]);
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        const CString path = item->GetStatus()->GetFileName(TRUE);
        if (path.IsEmpty())
            continue;
        int occurrence = 0;
        CString name;
        names.Add(path, occurrence, name);
        files.push_back({path, {occurrence, name}});
    }
    const bool flat = names.GetGroupCount() <= 1;
    // With folder "D/" and name a.jpg, the flat path is D/a.jpg; otherwise occurrence 2 gives
    // D/2/a.jpg.
    for (const auto& [path, place] : files) {
        CString discPath;
        if (flat)
            discPath = folder + place.second;
        else
            discPath.Format(u"%s%li/%s", static_cast<LPCTSTR>(folder), static_cast<long>(place.first),
                            static_cast<LPCTSTR>(place.second));
        store.AddMapping(path, discPath);
    }
}

void QuickPhotoDiscProject::RunWizard(OrvelBurnAS::CPropSheetWriteToDisc& wizard)
{
    wizard.DoModal();
}

BOOL QuickPhotoDiscProject::Write(CWnd*, const CPtrArray& items)
{
    OrvelBurnAS::CBuildManager<OrvelBurnAS::CLibburnBurningEngine> manager(nullptr);
    OrvelBurnAS::CDataStore store;
    Layout(items, FolderName(), store);
    manager.SetWritingDataStore(&store);
    OrvelBurnAS::CPropSheetWriteToDisc wizard(&manager, 1, nullptr, 0, nullptr);
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    const CString logPath = user != nullptr ? user->GetQuickDiscLogPath() : CString();
    // No user or an empty path gives a null log folder; logPath stays alive while the wizard runs.
    wizard.SetLogFolder(logPath.IsEmpty() ? nullptr : static_cast<LPCTSTR>(logPath));
    RunWizard(wizard);
    return wizard.GetWriteStatus() == OrvelBurnAS::WriteStatusSucceeded ? TRUE : FALSE;
}
