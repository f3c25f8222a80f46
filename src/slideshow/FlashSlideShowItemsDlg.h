#pragma once
// FlashSlideShowItemsDlg: the item picker of the Flash slideshow wizard's Add Photos, over a
// swatch in the Flash slideshow picker mode.
#include "src/views/swatch/SelectItemDlg.h"

class FlashSlideShowItemsDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect& rect) override;
    void GetTitle(CString& title) override;
    void GetAddButtonText(CString& text) override;
};
