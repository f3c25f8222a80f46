#pragma once
// A write-to-disc wizard's write run without its window, as its writing page runs it: onto the
// recorder of disc images (switched on with UseDiscImages), each next disc taken at once.
#include "outside/burn/BuildManagerBase.h"
#include "outside/burn/BurnProject.h"
#include "outside/burn/DiscWriteRun.h"
#include "outside/burn/PropSheetWriteToDisc.h"

namespace TestSupport {

// The manager's recorders found and the recorder of disc images chosen, as a user would choose it.
inline void ChooseImageRecorder(OrvelBurnAS::CBuildManagerBase& manager)
{
    DWORD error = 0;
    manager.GetAndDisplayDevices(0, 0, error);
    for (int i = 0; i < manager.GetDeviceCount(); ++i)
        if (manager.GetDevice(i)->address.Left(6) == u"stdio:")
            manager.SelectDevice(i);
}

// The run's last text goes into `text` when one is given.
inline OrvelBurnAS::WRITE_STATUS WriteWithoutWindow(OrvelBurnAS::CPropSheetWriteToDisc& wizard, CString* text = nullptr)
{
    OrvelBurnAS::CBuildManagerBase* manager = wizard.GetManager();
    if (manager == nullptr || manager->GetWritingDataStore() == nullptr ||
        !manager->Initialise(BurnProject::GetAppName(), CString(), 0))
        return OrvelBurnAS::WriteStatusNotWritten;
    ChooseImageRecorder(*manager);
    OrvelBurnAS::DiscWriteRun run(*manager, wizard, *manager->GetWritingDataStore(), wizard.GetChosenDiscName());
    while (run.Step()) {
    }
    wizard.SetWriteStatus(run.GetStatus());
    if (text != nullptr)
        *text = run.GetText();
    return run.GetStatus();
}

} // namespace TestSupport
