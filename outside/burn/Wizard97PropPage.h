#pragma once
// CWizard97PropPage: a wizard page made from a dialog template in the dialog text form.
#include "platform/uihost/dialogs/PropertySheet.h"

class CWizard97PropPage : public CPropertyPage {
public:
    explicit CWizard97PropPage(const char* templateText);
};
