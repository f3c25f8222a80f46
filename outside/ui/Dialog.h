#pragma once
// OUIDialog: the UI library's dialog base, a dialog from a template of the program's resources,
// over the common library's OCBaseDialog.
#include "outside/common/BaseDialog.h"

class OUIDialog : public OCBaseDialog {
public:
    using OCBaseDialog::OCBaseDialog;
};
