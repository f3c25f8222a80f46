#pragma once
// ShellProgressDlg: the window a shell file operation without FOF_SILENT shows over its owner
// while it runs: the file in hand, a bar of the files done, and Cancel, which ends the operation
// after the file in hand. Messages are served between files, so the window paints and answers.
#include "platform/core/ShellFileOperation.h"
#include "platform/uihost/dialogs/Dialog.h"

class ShellProgressDlg : public CDialog, public ShellFileProgress {
public:
    static constexpr int FileTextId = 1001;
    static constexpr int BarId = 1002;

    ShellProgressDlg(HWND owner, UINT operation, size_t count);
    ~ShellProgressDlg() override;
    ShellProgressDlg(const ShellProgressDlg&) = delete;
    ShellProgressDlg& operator=(const ShellProgressDlg&) = delete;

    BOOL Step(size_t index, size_t count, LPCTSTR from) override;
    BOOL IsCancelled() const { return m_cancelled; }

    // The maker the window layer installs.
    static ShellFileProgress* Make(HWND owner, UINT operation, size_t count);

protected:
    void OnOK() override {}
    void OnCancel() override { m_cancelled = TRUE; }

private:
    void ServeMessages();

    BOOL m_cancelled = FALSE;
};
