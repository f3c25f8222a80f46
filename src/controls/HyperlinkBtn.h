#pragma once
// HyperlinkBtn: the link button of the upload login dialogs. The system erases its background,
// so it shows on whatever the dialog paints behind it.
#include "outside/ui/HyperlinkCtrl.h"

class HyperlinkBtn : public OUIHyperlinkCtrl {
protected:
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    DECLARE_MESSAGE_MAP()
};
