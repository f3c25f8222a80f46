#pragma once
// CPropPageWriteSettings: the wizard's first page: the recorder (each entry beginning with its
// device path), what medium it holds, the disc's name and the writing speed.
#include "outside/burn/PropPageWriteDiscBase.h"
#include "platform/uihost/controls/ListBox.h"

namespace OrvelBurnAS {

class CPropPageWriteSettings : public CPropPageWriteDiscBase {
public:
    enum { IDC_BURN_DEVICES = 3001, IDC_BURN_DISC_NAME = 3002, IDC_BURN_SPEEDS = 3003, IDC_BURN_MEDIA = 3004,
           IDC_BURN_REFRESH = 3005 };

    CPropPageWriteSettings();

    void SetDiscName(const CString& name) { m_discName = name; }
    const CString& GetDiscName() const { return m_discName; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The chosen recorder becomes the manager's, with its speeds and its medium shown.
    virtual void OnCbnSelchangeComboDevices();
    void OnRefresh();
    LRESULT OnMediaChanged(WPARAM, LPARAM);
    void ShowMedia();
    CComboBox& Devices() { return m_devices; }
    DECLARE_MESSAGE_MAP()

private:
    void FillDevices();

    CComboBox m_devices;
    CComboBox m_speeds;
    CString m_discName;
};

} // namespace OrvelBurnAS
