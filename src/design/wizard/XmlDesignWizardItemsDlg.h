#pragma once
// XmlDesignWizardItemsDlg: the item picker of the design wizard's "Add Photos", over a swatch in
// the design picker mode (8192), titled "Select Design Photo(s)". Give it the candidates with
// SetItemLists and run DoModal; after IDOK GetSelectedItems has the chosen photos.
#include "src/views/swatch/SelectItemDlg.h"

class XmlDesignWizardItemsDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect& rect) override;
    void GetTitle(CString& title) override;
    void GetAddButtonText(CString& text) override;
};
