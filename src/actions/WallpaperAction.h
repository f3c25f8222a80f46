#pragma once
// WallpaperAction: makes the chosen photo the desktop's background. For "Stretch proportional"
// the picture is drawn, fitted without distortion, into a black picture of the primary
// monitor's size; the prepared file then goes to the desktop's wallpaper from the worker thread.
#include "src/actions/Action.h"

class WallpaperAction : public PlainAction {
public:
    // The primary monitor and the user's data folder are read now, on the UI thread.
    WallpaperAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, int layout);
    // The same for a monitor rectangle and data folder of the caller's.
    WallpaperAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, int layout, const CRect& monitor,
                    const CString& dataFolder);

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    void OnBeforeTransform(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform,
                           BOOL& ok) override;
    void OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    BOOL Output() override { return TRUE; }

    // The picture of the monitor's size holding the bitmap through the transform, fitted and
    // centred on opaque black; null when it cannot be made.
    static LtUserMemBitmapPtr RenderFitted(LtUserMemBitmap* source, const O2DLtGeneral& transform,
                                           const CRect& monitor);

    BOOL IsFitted() const { return m_fitted; }
    int GetLayout() const { return m_layout; }

private:
    BOOL m_fitted = FALSE;
    int m_layout = 0;
    CRect m_monitor;
    CString m_dataFolder;
};
