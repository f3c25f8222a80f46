/*
 * Borrows the first cell of the running Album view, lets its item stand for a freshly written
 * clip, and captures the view while the hover preview plays. The mode, the select tool and the
 * cell come from the live program, so the item's status is copied first and put back at the end.
 * Once the clip is in place every path runs through the same cleanup.
 */
#include "tools/screenshots/HoverPreviewShot.h"

#include <QCursor>

#include <cstdio>
#include <string>

#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeItemHoverPreview.h"
#include "src/views/tools/PhotowellModeSelectTool.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestClips.h"

bool SaveHoverPreviewShot(const std::filesystem::path& folder)
{
    const std::string path = (folder / "hover-preview.png").string();
    const std::string clipPath = (folder / "hover-clip.mkv").string();
    PhotowellMode* mode = GetActivePhotowellMode();
    CWnd* view = mode != nullptr ? mode->GetView() : nullptr;
    // Each lookup yields null when the one before it did, so the single test below covers them
    // all.
    auto* tool = mode != nullptr ? dynamic_cast<PhotowellModeSelectTool*>(mode->GetActiveTool()) : nullptr;
    PhotowellModeItem* cell = mode != nullptr && mode->GetItemCount() > 0 ? mode->GetItem(0) : nullptr;
    AlbumItem* item = cell != nullptr ? cell->GetAlbumItem() : nullptr;
    const TestClipShape shape{.width = 160, .height = 120, .framesPerSecond = 25, .frames = 50};
    if (view == nullptr || tool == nullptr || item == nullptr || item->GetStatus() == nullptr ||
        !WriteTestClip(clipPath, shape)) {
        std::printf("FAILED %s\n", path.c_str());
        return false;
    }
    // The first cell stands for the clip while the shot is taken.
    AlbumItemStatus kept;
    kept.CopyFrom(*item->GetStatus());
    item->GetStatus()->SetFile(item, FileSystem::FromNative(clipPath), nullptr, TRUE, TRUE,
                               AlbumItemStatus::SetFileHeader | AlbumItemStatus::SetFileClassify);
    item->GetStatus()->SetKind(AlbumItemKind::Video);
    // An imported clip keeps its video's size; the header reader knows no clips.
    item->GetStatus()->SetPixelSize(CSize(shape.width, shape.height));
    PhotowellModeItemHoverPreview* preview = tool->GetHoverPreview();
    bool saved = false;
    // The preview is first told that there is no cell, then given the clip's cell. Only a result
    // of 1 leads to a capture; otherwise the shot is reported as failed.
    preview->ShowForItem(view, nullptr);
    const int armed = preview->ShowForItem(view, cell);
    if (armed == 1) {
        const CPoint centre = preview->GetRect().CenterPoint();
        QCursor::setPos(centre.x, centre.y);
        TestSupport::PumpMessages();
        // The delay is the user's; the shot does not wait for it.
        preview->SendMessage(WM_TIMER, ItemHoverPreview::ShowTimer, 0);
        // Twelve frames at 25 per second are about half a second into the clip's two seconds, so
        // the picture shows it under way.
        TestSupport::PumpMessagesUntil([&] { return preview->GetFrameCounter() >= 12; }, 10);
        // Pausing keeps the frame still while the view is captured.
        preview->Pause();
        TestSupport::PumpMessages();
        saved = preview->IsWindowVisible() && SaveWindowImage(view->GetSafeHwnd(), path.c_str()) != FALSE;
    }
    // The preview lets go of the cell before the status is restored and the clip's file is
    // deleted.
    preview->ShowForItem(view, nullptr);
    item->GetStatus()->CopyFrom(kept);
    std::filesystem::remove(clipPath);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}
