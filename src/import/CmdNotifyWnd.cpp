/*
 * Passes the key of each timer tick to the command.
 */
#include "src/import/CmdNotifyWnd.h"

#include "src/document/Cmd.h"

void CmdNotifyWnd::OnNotify(UINT key)
{
    if (m_command)
        m_command->OnTimer(key);
}
