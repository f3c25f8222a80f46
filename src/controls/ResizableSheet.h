#pragma once
// What a property sheet the user can resize needs beside its own layout: the styles that give it
// a sizing frame before its window exists, its placement kept in the user's settings under a
// name, and the size grip drawn in its bottom-right corner.
#include "platform/core/CString.h"
#include "platform/uihost/dialogs/PropertySheet.h"

// The sheet's header asks for the callback that adds the sizing styles.
void MakeSheetResizable(CPropertySheet& sheet);
// The placement stored under name when it is a whole one; otherwise the sheet at its smallest
// size, centred on the screen.
void RestoreSheetPlacement(CWnd& sheet, const CString& name, CSize smallest);
// The sheet's placement stored under name; a minimised sheet comes back maximised.
void StoreSheetPlacement(CWnd& sheet, const CString& name);
// Draws the grip in the client's bottom-right corner and gives its rectangle.
CRect PaintSizeGrip(CWnd& sheet);
