#pragma once
// PrintJobItemsDlg: the item picker of the print dialog's Add Photos, over a swatch in the
// print-job picker mode.
#include "src/views/swatch/SelectItemDlg.h"

class PrintJobItemsDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect& rect) override;
    void GetTitle(CString& title) override;
    void GetAddButtonText(CString& text) override;
};
