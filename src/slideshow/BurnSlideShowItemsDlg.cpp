/*
 * Fits the shared picker dialog to slideshows through a slideshow swatch, a title and an
 * add-button label; the selection logic stays in the base class.
 */
#include "src/slideshow/BurnSlideShowItemsDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/views/swatch/PhotowellSwatch.h"

PhotowellSwatch* BurnSlideShowItemsDlg::CreatePicker(const CRect& rect)
{
    return CreatePickerSwatch(new SlideShowSwatch, rect);
}

void BurnSlideShowItemsDlg::GetTitle(CString& title) { title = LoadResString(IDS_SELECT_SLIDESHOWS); }

void BurnSlideShowItemsDlg::GetAddButtonText(CString& text) { text = LoadResString(IDS_ADD_SLIDESHOWS); }
