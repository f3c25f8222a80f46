#pragma once
// CmdNotifyWnd: the hidden window whose timer ticks drive a running command's completion on the
// UI thread.
#include "src/base/NotifyWnd.h"

class Cmd;

class CmdNotifyWnd : public NotifyWnd {
public:
    // The command is not counted: it owns this window and deletes it before it goes.
    explicit CmdNotifyWnd(Cmd* command) : m_command(command) {}
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    Cmd* m_command;
};
