/*
 * Gives the general item picker its slideshow form by supplying the swatch, the title and the add
 * button's text through overrides of SelectItemDlg.
 */
#include "src/slideshow/SlideShowItemsDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/views/swatch/PhotowellSwatch.h"

PhotowellSwatch* SlideShowItemsDlg::CreatePicker(const CRect& rect) { return CreatePickerSwatch(new SlideShowSwatch, rect); }

void SlideShowItemsDlg::GetTitle(CString& title) { title = LoadResString(IDS_SELECT_SLIDESHOW_PHOTOS); }

void SlideShowItemsDlg::GetAddButtonText(CString& text) { text = LoadResString(IDS_SLIDESHOW_ADD_PHOTOS); }
