/*
 * Supplies what sets the design picker apart from its base dialog: an XmlDesignAddItemsSwatch for
 * CreatePickerSwatch to set up, and title and button texts loaded from resources.
 */
#include "src/design/wizard/XmlDesignWizardItemsDlg.h"

#include "outside/common/ResString.h"
#include "resources/ResourceIds.h"
#include "src/views/swatch/PhotowellSwatch.h"

PhotowellSwatch* XmlDesignWizardItemsDlg::CreatePicker(const CRect& rect)
{
    return CreatePickerSwatch(new XmlDesignAddItemsSwatch, rect);
}

void XmlDesignWizardItemsDlg::GetTitle(CString& title) { title = LoadResString(IDS_SELECT_DESIGN_PHOTOS); }

void XmlDesignWizardItemsDlg::GetAddButtonText(CString& text) { text = LoadResString(IDS_DESIGN_ADD_PHOTOS); }
