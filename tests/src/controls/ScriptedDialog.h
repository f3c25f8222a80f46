#pragma once
// Runs a dialog modally with a step of the test after its initialisation, then presses a button.
#include <functional>

#include "platform/uihost/dialogs/Dialog.h"

template <class Dialog>
class ScriptedDialog : public Dialog {
public:
    using Dialog::Dialog;

    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        ++openings;
        if (step)
            step(*this);
        this->PostMessage(WM_COMMAND, MAKEWPARAM(press, BN_CLICKED), 0);
        return result;
    }

    // The control's rectangle in the dialog's client coordinates.
    RECT ControlRect(int id) const
    {
        RECT rect{};
        if (CWnd* control = this->GetDlgItem(id)) {
            control->GetWindowRect(&rect);
            this->ScreenToClient(&rect);
        }
        return rect;
    }
    CString ControlText(int id) const
    {
        CString text;
        if (CWnd* control = this->GetDlgItem(id))
            control->GetWindowText(text);
        return text;
    }
    bool ControlShown(int id) const
    {
        CWnd* control = this->GetDlgItem(id);
        return control != nullptr && (control->GetStyle() & WS_VISIBLE) != 0;
    }

    std::function<void(ScriptedDialog&)> step;
    UINT press = IDOK;
    int openings = 0;
};
