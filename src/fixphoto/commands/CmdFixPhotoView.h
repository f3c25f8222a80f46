#pragma once
// The studio's view commands: scrolling, zooming, fitting and laying out the before/after
// views. They are run once and released, never stacked, so they never enable Undo.
#include "src/fixphoto/commands/CmdFixPhoto.h"

class BitmapWnd;

class CmdFixPhotoBitmapWndScrollPos : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoBitmapWndScrollPos)

public:
    CmdFixPhotoBitmapWndScrollPos(FixPhotoDlg* dlg, BitmapWnd* view, BOOL updateNow, UINT textId, BOOL modifies,
                                  int hPos, int vPos);
    // Every view of the studio moves to the same positions.
    void Do() override;

private:
    int m_hPos;
    int m_vPos;
    BitmapWnd* m_view;
    BOOL m_updateNow;
};

class CmdFixPhotoBitmapWndZoom : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoBitmapWndZoom)

public:
    CmdFixPhotoBitmapWndZoom(FixPhotoDlg* dlg, UINT textId, BOOL modifies, float zoom, BOOL keepCentre);
    // Both views zoom about the centre of the after view's visible part.
    void Do() override;

private:
    float m_zoom;
    BOOL m_keepCentre;
};

class CmdFixPhotoBitmapWndZoomToFit : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoBitmapWndZoomToFit)

public:
    using CmdFixPhoto::CmdFixPhoto;
    void Do() override;
};

class CmdFixPhotoMainBitmapWndRefreshLayout : public CmdFixPhoto {
    DECLARE_DYNAMIC(CmdFixPhotoMainBitmapWndRefreshLayout)

public:
    using CmdFixPhoto::CmdFixPhoto;
    void Do() override;
};
