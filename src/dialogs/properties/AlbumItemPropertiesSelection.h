#pragma once
// What the item properties describe: the selection of the active photowell mode, in the order
// the mode shows its items, and the properties bar as the main frame holds it.
#include "platform/core/Collections.h"

class AlbumItem;
class AlbumItemPropertiesBar;
class AlbumItemPropertiesDlg;
class PhotowellModeItem;

// The selected PhotowellModeItem pointers of the active photowell mode in its display order;
// empty without such a mode.
void GetPropertiesSelection(CPtrArray& modeItems);
// The same selection as AlbumItem pointers.
void GetPropertiesAlbumItems(CPtrArray& albumItems);
// The first of the sorted selection, or null.
PhotowellModeItem* GetPropertiesFocusItem();

// The main frame's bar and its dialog; null while either does not exist.
AlbumItemPropertiesBar* GetPropertiesBar();
AlbumItemPropertiesDlg* GetPropertiesDialog();
BOOL IsPropertiesBarVisible();

// Whether the bar, when visible, shows any of the items: anySelected set asks whether one of
// them is selected, clear whether the focus item is one of them.
BOOL PropertiesConcernsSelection(const CPtrArray& albumItems, BOOL anySelected);
