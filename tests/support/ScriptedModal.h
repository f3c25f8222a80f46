#pragma once
// Runs a modal window (a dialog, a property sheet) through a script of steps, one a posted
// message, so that each step sees what the messages of the one before did; the window ends
// itself with -2 when the script runs out. `Self` is the class the steps are given.
#include <functional>
#include <vector>

#include "platform/ui/Wnd.h"

namespace TestSupport {

template <class Base, class Self>
class ScriptedModal : public Base {
public:
    using Base::Base;
    using Step = std::function<void(Self&)>;

    std::vector<Step> steps;

    // The key goes to the window with the focus, as a press on the keyboard would.
    void Key(UINT key) { ::PostMessage(::GetFocus(), WM_KEYDOWN, key, 0); }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = Base::OnInitDialog();
        this->PostMessage(kStepMessage);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kStepMessage)
            return Base::WindowProc(message, wParam, lParam);
        if (m_next < steps.size()) {
            steps[m_next++](static_cast<Self&>(*this));
            this->PostMessage(kStepMessage);
        } else {
            this->EndDialog(-2);
        }
        return 0;
    }

private:
    static constexpr UINT kStepMessage = WM_APP;
    size_t m_next = 0;
};

} // namespace TestSupport
