#pragma once
// OCBaseDialog: the common library's dialog base. It paints the dialog's background and gives its
// controls their colours, so that a dialog which paints some of them itself can hand every other
// case back here.
#include <span>

#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/uihost/dialogs/Dialog.h"

class OCBaseDialog : public CDialog {
public:
    using CDialog::CDialog;

protected:
    // Fills what the context may paint (its clip region, so rectangles a subclass excluded keep
    // their pixels) with the dialog face colour; TRUE.
    BOOL OnEraseBkgnd(CDC* dc);
    // The brush a control of that kind (CTLCOLOR_...) is painted with: the window colour for edit
    // fields and list boxes, the dialog face for the rest. The context gets the window text colour
    // and the brush's colour as its background.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    // Leaves the children with these ids out of what the context may paint, for an erase that
    // would otherwise flicker controls that paint their own background; missing ones are skipped.
    void ExcludeChildren(CDC* dc, std::span<const UINT> childIds) const;

    DECLARE_MESSAGE_MAP()
};
