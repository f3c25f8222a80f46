#include "src/actions/WallpaperAction.h"

#include "outside/ui/Monitors.h"
#include "resources/ResourceIds.h"
#include "src/actions/DesktopWallpaper.h"
#include "src/actions/PrepareFlags.h"
#include "src/actions/ShrinkToFit.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"

namespace {

CString UserDataFolder()
{
    const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    return user ? user->GetAppDataFolder() : CString();
}

CRect PrimaryMonitor()
{
    return CRect(OUIGetMonitorRect(OUIGetPrimaryMonitor(), FALSE));
}

} // namespace

WallpaperAction::WallpaperAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, int layout)
    : WallpaperAction(items, layout, PrimaryMonitor(), UserDataFolder())
{
}

WallpaperAction::WallpaperAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, int layout,
                                 const CRect& monitor, const CString& dataFolder)
    : PlainAction(IDS_PREPARE_PHOTOS, TRUE, ActionState(ActionWallpaper), items), m_layout(layout), m_monitor(monitor),
      m_dataFolder(dataFolder)
{
}

DWORD WallpaperAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    DWORD committable = 0;
    if (!StartConvertingFlags(tempItem, flags, asCommitted, needed, committable))
        return 0;
    const AlbumItem* item = tempItem->GetItem();
    const BOOL processable = IsItemPictureFile(item);
    DWORD result = processable ? needed : committable;
    if (!IsItemJpeg(item) && !(committable & (PrepareRawToJpeg | PrepareToJpeg)) && processable)
        result |= PrepareToJpeg;
    const BOOL reencoded = (result & (PrepareRawToJpeg | PrepareToJpeg)) != 0;
    if (m_layout == DesktopWallpaper::StretchProportional && processable
        && (reencoded || CanRewriteInOwnFormat(item))) {
        m_fitted = TRUE;
        result |= PrepareReencode;
    }
    asCommitted = result == committable ? TRUE : FALSE;
    flags = result;
    return result;
}

LtUserMemBitmapPtr WallpaperAction::RenderFitted(LtUserMemBitmap* source, const O2DLtGeneral& transform,
                                                const CRect& monitor)
{
    const int depth = source ? source->GetBitsPerPixel() : 0;
    if ((depth != 24 && depth != 32) || monitor.IsRectEmpty())
        return nullptr;
    const CRect sourceRect(0, 0, source->GetWidth(), source->GetHeight());
    CRect mapped = transform.ApplyTo(sourceRect);
    mapped.NormalizeRect();
    const CRect screen(0, 0, monitor.Width(), monitor.Height());
    const CRect target = FitRectInRect(mapped, screen, TRUE);
    if (mapped.IsRectEmpty() || target.IsRectEmpty())
        return nullptr;
    LtUserMemBitmapPtr picture(new LtUserMemBitmap);
    if (!picture->Create(screen.Size(), depth, source->GetColourOrder(), source->GetViewPerspective()))
        return nullptr;
    // The transform's own offset is left out: the turned picture's centre goes to the target's.
    const O2DLtGeneral drawing = transform
        + O2DLtTranslate(-(mapped.left + mapped.right) / 2.0, -(mapped.top + mapped.bottom) / 2.0) + O2DLtScale(double(target.Width()) / mapped.Width(), double(target.Height()) / mapped.Height())
        + O2DLtTranslate(target.left + target.Width() / 2.0, target.top + target.Height() / 2.0);
    const O2DLtGeneral toSource = drawing.GetInverse();
    const ShrinkFilterOptions filter(mapped, target);
    if (depth == 32) {
        FillRect32(picture, nullptr, 0xFF000000u);
        TransformBlend32(picture, target, source, toSource, filter);
    } else {
        // A picture without alpha covers its rectangle.
        FillRect24(picture, nullptr, RGB(0, 0, 0));
        TransformCopy24(picture, target, source, toSource, filter);
    }
    return picture;
}

void WallpaperAction::OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform,
                                        BOOL& ok)
{
    ok = TRUE;
    if (m_layout != DesktopWallpaper::StretchProportional || bitmaps.IsEmpty())
        return;
    LtUserMemBitmapPtr picture = RenderFitted(bitmaps[0], transform, m_monitor);
    if (!picture)
        return;
    bitmaps.RemoveAll();
    bitmaps.Add(picture);
    // The base applies no second transform.
    transform = O2DLtGeneral();
}

void WallpaperAction::OnItemsPrepared(DWORD, DWORD)
{
    CmdAlbumItemCreateTempItemThread* worker = GetWorker();
    if (!worker)
        return;
    // The command takes the worker's items only once it has ended: they are read from the worker.
    CreatedTempItemMap tempItems;
    worker->CopyTempItemsTo(tempItems);
    DesktopWallpaper wallpaper(m_dataFolder);
    for (INT_PTR i = 0; i < m_items.GetSize() && !IsCancelled(); ++i) {
        CreatedTempItem* found = nullptr;
        auto* tempItem = tempItems.Lookup(m_items[i], found) ? dynamic_cast<PreparedTempItem*>(found) : nullptr;
        if (!tempItem || !tempItem->IsPrepared())
            continue;
        const CString path =
            tempItem->GetPreparedPath().IsEmpty() ? m_items[i]->GetStatus()->GetFileName(TRUE) : tempItem->GetPreparedPath();
        if (wallpaper.Apply(path, TRUE, m_layout))
            return;
    }
}
