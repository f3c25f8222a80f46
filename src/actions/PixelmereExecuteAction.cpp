#include "src/actions/PixelmereExecuteAction.h"

#include "platform/core/DesktopLaunch.h"
#include "src/settings/LocalMachine.h"

IMPLEMENT_DYNAMIC(PixelmereExecuteAction, ShellExecuteAction)

PixelmereExecuteAction::PixelmereExecuteAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                               const LocalMachine& machine, std::unique_ptr<PixelmereServer> link)
    : ShellExecuteAction(ActionState(ActionEditInOutsideEditor), items), m_machine(machine),
      m_link(link ? std::move(link) : std::make_unique<PixelmereServer>())
{
}

PixelmereExecuteAction::~PixelmereExecuteAction() = default;

void PixelmereExecuteAction::OpenFiles(const CStringArray& paths)
{
    if (paths.IsEmpty())
        return;
    if (m_link && m_link->Connect()) {
        m_link->Show();
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
            m_link->OpenDocument(paths[i]);
        return;
    }
    // The program and the file go as two arguments as they are: no quote or blank in either has
    // a meaning. A failure to start is not reported.
    LaunchProgram(m_machine.GetEditorCommand(), {paths[0]});
}
