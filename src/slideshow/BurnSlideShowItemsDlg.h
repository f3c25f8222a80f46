#pragma once
// BurnSlideShowItemsDlg: the picker behind "Slideshow VCD"'s Add Slideshows, the slideshows of
// the album in a slideshow swatch.
#include "src/views/swatch/SelectItemDlg.h"

class BurnSlideShowItemsDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect& rect) override;
    void GetTitle(CString& title) override;
    void GetAddButtonText(CString& text) override;
};
