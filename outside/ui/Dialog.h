#pragma once
// OUIDialog: the UI library's dialog base, a dialog from a template of the program's resources.
#include "platform/uihost/dialogs/Dialog.h"

class OUIDialog : public CDialog {
public:
    using CDialog::CDialog;
};
