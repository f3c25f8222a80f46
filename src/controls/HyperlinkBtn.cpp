/*
 * Routes background erasing past the base class to the default window procedure.
 */
#include "src/controls/HyperlinkBtn.h"

BEGIN_MESSAGE_MAP(HyperlinkBtn, OUIHyperlinkCtrl)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
