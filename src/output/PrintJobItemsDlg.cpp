/*
 * Supplies what the item picker needs for print jobs: a swatch created in the given rectangle, the
 * dialog's title and the add button's text.
 */
#include "src/output/PrintJobItemsDlg.h"

#include "outside/common/ResString.h"
#include "resources/ResourceIds.h"
#include "src/views/swatch/PhotowellSwatch.h"

PhotowellSwatch* PrintJobItemsDlg::CreatePicker(const CRect& rect) { return CreatePickerSwatch(new PrintJobAddItemsSwatch, rect); }

void PrintJobItemsDlg::GetTitle(CString& title) { title = LoadResString(IDS_SELECT_PRINT_PROJECT_PHOTOS); }

void PrintJobItemsDlg::GetAddButtonText(CString& text) { text = LoadResString(IDS_PRINT_JOB_ADD_PHOTOS); }
