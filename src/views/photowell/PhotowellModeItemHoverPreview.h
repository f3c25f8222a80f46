#pragma once
// PhotowellModeItemHoverPreview: the enlarged preview that opens over a cell's picture while the
// pointer rests on it. Until the preview window exists it shows nothing.
class CWnd;
class PhotowellModeItem;

class PhotowellModeItemHoverPreview {
public:
    PhotowellModeItemHoverPreview() = default;
    virtual ~PhotowellModeItemHoverPreview() = default;
    PhotowellModeItemHoverPreview(const PhotowellModeItemHoverPreview&) = delete;
    PhotowellModeItemHoverPreview& operator=(const PhotowellModeItemHoverPreview&) = delete;

    // A null item hides the preview.
    virtual void ShowForItem(CWnd* view, PhotowellModeItem* item)
    {
        (void)view;
        (void)item;
    }
    void Hide() { ShowForItem(nullptr, nullptr); }
};
