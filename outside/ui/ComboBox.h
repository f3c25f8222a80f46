#pragma once
// OUIComboBox: a combo box that also gives the text of its selected entry in one call.
#include "platform/core/CString.h"
#include "platform/uihost/controls/ListBox.h"

class OUIComboBox : public CComboBox {
public:
    // The selected entry's text; empty when nothing is selected.
    CString GetTheText() const;
};
