/*
 * Gives the inherited item picker its Flash slideshow form: a swatch of its own kind, passed to
 * the base class for set-up, and a title and button text from the string resources.
 */
#include "src/slideshow/FlashSlideShowItemsDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/views/swatch/PhotowellSwatch.h"

PhotowellSwatch* FlashSlideShowItemsDlg::CreatePicker(const CRect& rect)
{
    return CreatePickerSwatch(new FlashSlideShowSwatch, rect);
}

void FlashSlideShowItemsDlg::GetTitle(CString& title) { title = LoadResString(IDS_SELECT_FLASH_SLIDESHOW_PHOTOS); }

void FlashSlideShowItemsDlg::GetAddButtonText(CString& text) { text = LoadResString(IDS_FLASH_SLIDESHOW_ADD_PHOTOS); }
