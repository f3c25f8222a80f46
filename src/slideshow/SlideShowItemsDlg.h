#pragma once
// SlideShowItemsDlg: the item picker of the slideshow wizard's Add Photos, over a swatch in the
// slideshow picker mode.
#include "src/views/swatch/SelectItemDlg.h"

class SlideShowItemsDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect& rect) override;
    void GetTitle(CString& title) override;
    void GetAddButtonText(CString& text) override;
};
