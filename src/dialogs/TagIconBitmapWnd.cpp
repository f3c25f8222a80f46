/*
 * Gives the editor window its runtime class and an empty message map.
 */
#include "src/dialogs/TagIconBitmapWnd.h"

IMPLEMENT_DYNAMIC(TagIconBitmapWnd, BitmapWnd)

BEGIN_MESSAGE_MAP(TagIconBitmapWnd, BitmapWnd)
END_MESSAGE_MAP()
