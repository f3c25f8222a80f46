#pragma once
// OUINotifyParent: a control tells its parent something happened, as WM_NOTIFY with the code
// and the control's id; nothing while the control or its parent has no window.
#include "platform/ui/Wnd.h"

void OUINotifyParent(CWnd* control, UINT code);
