#pragma once
// The export progress dialogs: CExportProgressDlg over an export file being run (never owned),
// CSimpleExportProgressDlg, which starts the file, shows its time done and its length, reports
// to the calling action's progress thread and can cancel, and SlideShowExportProgressDlg, the
// slideshow movie's ("Exporting...").
#include "outside/av/ExportFile.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class ProgressThread;

class CExportProgressDlg : public OUIDialog {
public:
    CExportProgressDlg(UINT templateId, OrvelAV::UI::CExportFile* file, CWnd* parent);
    OrvelAV::UI::CExportFile* GetExportFile() const { return m_file; }
    void SetCloseText(const CString& text) { m_closeText = text; }

protected:
    OrvelAV::UI::CExportFile* m_file;
    CString m_closeText;
};

class CSimpleExportProgressDlg : public CExportProgressDlg {
    DECLARE_MESSAGE_MAP()

public:
    enum State { StateCreated = 0, StateRunning = 1, StateCancelling = 2, StateComplete = 3, StateFailed = 4 };
    static constexpr UINT_PTR kTimerId = 1001;
    static constexpr UINT kTimerMilliseconds = 200;

    CSimpleExportProgressDlg(UINT templateId, ProgressThread* owner, OrvelAV::UI::CExportFile* file, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int GetState() const { return m_state; }
    int GetPass() const { return m_pass; }

    // What the timer does while the export runs.
    void OnTimer(UINT_PTR id);
    LRESULT OnExportNotify(WPARAM notification, LPARAM value);

protected:
    void OnClose();
    void OnCancelButton();
    void OnOpen();
    void OnOpenFolder();

private:
    void ShowElapsed(LONGLONG milliseconds);
    void ShowPercent(int percent);
    void Finish();
    void End(int result);

    ProgressThread* m_owner;
    int m_state = StateCreated;
    int m_pass = 1;
    int m_range = 100;
};

class SlideShowExportProgressDlg : public CSimpleExportProgressDlg {
public:
    enum { IDD = IDD_EXPORT_PROGRESS };
    SlideShowExportProgressDlg(ProgressThread* owner, OrvelAV::UI::CExportFile* file, CWnd* parent);
};
