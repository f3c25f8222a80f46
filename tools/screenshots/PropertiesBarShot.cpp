/*
 * Switches the main frame to the timeline view, selects one photo through the active photowell
 * mode and writes one PNG for each of three pages of the information dialog. For each page a
 * command goes to the dialog, messages are pumped until the photo and metadata pages stop
 * composing, the command states are refreshed and the window is captured. A missing frame, photo,
 * bar or dialog ends the work early with one FAILED line and false.
 */
#include "tools/screenshots/PropertiesBarShot.h"

#include <cstdio>
#include <string>

#include "platform/core/Sync.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/dialogs/properties/AlbumItemMetaDataPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPhotoPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/dialogs/properties/AlbumItemPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Passes the outcome through, so a caller can print the line and return or combine the result in
// one expression.
bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// The photo the photowell shows whose file ends so, selected alone.
bool SelectOne(const CString& ending)
{
    // With no active mode the loop never starts and the answer is false, the same as when no file
    // name matches.
    PhotowellMode* mode = GetActivePhotowellMode();
    for (int i = 0; mode != nullptr && i < mode->GetItemCount(); ++i) {
        AlbumItem* item = mode->GetItem(i)->GetAlbumItem();
        const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
        // Compares the tail of the name without regard to case: for ".jpg" the last four
        // characters of "DSCN0614_SMALL.JPG" are ".JPG", a match. Cells without an item or a
        // status are passed over.
        if (status == nullptr || status->GetFileName().Right(ending.GetLength()).CompareNoCase(ending) != 0)
            continue;
        PhotowellModeItemList cells;
        cells.Add(mode->GetItem(i));
        Kernel::CPtr<CmdPhotowellModeSelectionSet> select(new CmdPhotowellModeSelectionSet(mode, 0, cells, FALSE, FALSE));
        select->Do();
        return true;
    }
    return false;
}

} // namespace

bool SavePropertiesBarShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    app.SetViewMode(ViewModeId::Timeline);
    TestSupport::PumpMessages();
    // The fixture photo with both EXIF and IPTC records, else any JPEG.
    if (frame == nullptr || !(SelectOne(u"DSCN0614_small.jpg") || SelectOne(u".jpg")))
        return Report(false, (folder / "properties-general.png").string());
    if (!IsPropertiesBarVisible())
        frame->SendMessage(WM_COMMAND, ID_VIEW_PHOTO_INFORMATION, 0);
    TestSupport::PumpMessages();
    AlbumItemPropertiesBar* bar = GetPropertiesBar();
    AlbumItemPropertiesDlg* dialog = GetPropertiesDialog();
    if (bar == nullptr || dialog == nullptr)
        return Report(false, (folder / "properties-general.png").string());
    bool saved = true;
    const struct {
        UINT command;
        const char* name;
    } pages[] = {{ID_PROPERTIES_GENERAL_PAGE, "properties-general.png"},
                 {ID_PROPERTIES_PHOTO_PAGE, "properties-photo.png"},
                 {ID_PROPERTIES_METADATA_PAGE, "properties-metadata.png"}};
    for (const auto& page : pages) {
        dialog->SendMessage(WM_COMMAND, page.command, 0);
        // The pages' comparisons poll every 100 ms, the histogram every 200 ms, the records every
        // 500 ms: give every one time to come back.
        TestSupport::PumpMessagesUntil(
            [&] {
                auto* photo = dialog->FindPageOf<AlbumItemPhotoPropertiesDlg>();
                auto* metadata = dialog->FindPageOf<AlbumItemMetaDataPropertiesDlg>();
                return (photo == nullptr || !photo->IsComposing()) && (metadata == nullptr || !metadata->IsComposing());
            },
            10);
        // The signed difference keeps the wait right when the tick counter wraps: with until at
        // 200 after the wrap and the counter still at 0xFFFFFFF0, the difference is 216, so
        // pumping goes on.
        const DWORD until = ::GetTickCount() + 700;
        while (static_cast<int>(until - ::GetTickCount()) > 0)
            TestSupport::PumpMessages();
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
        bar->OnUpdateCmdUI(frame, TRUE);
        TestSupport::PumpMessages();
        // Floating, the bar's small frame with its caption; docked, the bar.
        CWnd* top = bar->GetTopLevelParent();
        CWnd* shown = top != nullptr && top != frame ? top : static_cast<CWnd*>(bar);
        const std::string path = (folder / page.name).string();
        // Report stands left of && so that a page is still captured and reported after an earlier
        // one has failed.
        saved = Report(SaveWindowImage(shown->m_hWnd, path.c_str()) != FALSE, path) && saved;
    }
    frame->SendMessage(WM_COMMAND, ID_VIEW_PHOTO_INFORMATION, 0);
    TestSupport::PumpMessages();
    return saved;
}
