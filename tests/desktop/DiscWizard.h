#pragma once
// The write-to-disc wizard's writing page seen to its end: Enter (Finish, its default button,
// once the write has ended) until the wizard has closed, with a picture of the page as it writes.
#include <chrono>
#include <string>
#include <thread>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {

// True once the wizard has closed within a minute.
inline bool FinishDiscWizard(const WindowInfo& wizard, const std::string& shot)
{
    for (int attempt = 0; attempt < 60 && ReadWindow(wizard.id); ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (attempt == 0)
            SaveShot(shot, wizard.Frame());
        Activate(wizard);
        PressKeys({"Return"});
    }
    return !ReadWindow(wizard.id);
}

} // namespace Desktop
