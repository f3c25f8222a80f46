/*
 * Keeps the recorder list, the speed list and the medium line in step with the burn manager's
 * selection. Filling the recorder list ends by calling the selection handler, so opening the page,
 * Refresh and a user's choice all take the same path. While the page is active its window is the
 * manager's notify window, and WM_BURN_MEDIA_CHANGED updates the medium line. Leaving the page
 * passes the speed to the manager and the disc name to the sheet, where the writing page reads it.
 */
#include "outside/burn/PropPageWriteSettings.h"

#include "outside/burn/BuildManagerBase.h"
#include "outside/burn/PropSheetWriteToDisc.h"
#include "outside/burn/ThreadMediaChangeWatcher.h"
#include "platform/uihost/dialogs/Dialog.h"

namespace OrvelBurnAS {

namespace {

const char SettingsTemplate[] =
    "DIALOG 0 0 260 120 \"Write Settings\"\n"
    "STYLE WS_CHILD\n"
    "CONTROL -1 Static \"Choose the recorder, a name for the disc and the speed to write at.\" 7 7 246 10\n"
    "CONTROL -1 Static \"&Recorder:\" 7 26 50 8\n"
    "CONTROL 3001 ComboBox \"\" 60 24 193 14 CBS_DROPDOWNLIST WS_VSCROLL WS_TABSTOP WS_GROUP\n"
    "CONTROL 3004 Static \"\" 60 41 193 8\n"
    "CONTROL -1 Static \"Disc &name:\" 7 58 50 8\n"
    "CONTROL 3002 Edit \"\" 60 56 193 12 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP WS_GROUP\n"
    "CONTROL -1 Static \"&Speed:\" 7 78 50 8\n"
    "CONTROL 3003 ComboBox \"\" 60 76 100 14 CBS_DROPDOWNLIST WS_VSCROLL WS_TABSTOP WS_GROUP\n"
    "CONTROL 3005 Button \"R&efresh\" 203 76 50 14 WS_TABSTOP WS_GROUP\n"
    "END\n";

CString MediaText(const CMediaInfo& media)
{
    CString text;
    // Small media (and the test's images) in kilobytes, discs in megabytes.
    CString room;
    // Both divisions round down: 10,485,759 free bytes show as 10239 KB, and one byte more shows
    // as 10 MB.
    if (media.freeBytes < 10ull * 1024 * 1024)
        room.Format(u"%llu KB", static_cast<unsigned long long>(media.freeBytes / 1024));
    else
        room.Format(u"%llu MB", static_cast<unsigned long long>(media.freeBytes / (1024 * 1024)));
    switch (media.status) {
    case MediaBlank: text.Format(u"A blank disc, %s free", static_cast<LPCTSTR>(room)); break;
    case MediaAppendable: text.Format(u"A disc with room for more, %s free", static_cast<LPCTSTR>(room)); break;
    case MediaFull: text = u"The disc is full: insert a blank disc"; break;
    case MediaNone: text = u"No disc: insert a blank disc"; break;
    default: text = u"The disc cannot be written"; break;
    }
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropPageWriteSettings, CPropPageWriteDiscBase)
ON_CBN_SELCHANGE(CPropPageWriteSettings::IDC_BURN_DEVICES, OnCbnSelchangeComboDevices)
ON_BN_CLICKED(CPropPageWriteSettings::IDC_BURN_REFRESH, OnRefresh)
ON_MESSAGE(WM_BURN_MEDIA_CHANGED, OnMediaChanged)
END_MESSAGE_MAP()

CPropPageWriteSettings::CPropPageWriteSettings() : CPropPageWriteDiscBase(SettingsTemplate) {}

BOOL CPropPageWriteSettings::OnInitDialog()
{
    CPropPageWriteDiscBase::OnInitDialog();
    // Both combo boxes must be attached to their controls before FillDevices, which fills them
    // through these members.
    m_devices.SubclassDlgItem(IDC_BURN_DEVICES, this);
    m_speeds.SubclassDlgItem(IDC_BURN_SPEEDS, this);
    FillDevices();
    return TRUE;
}

void CPropPageWriteSettings::DoDataExchange(CDataExchange* pDX)
{
    CPropPageWriteDiscBase::DoDataExchange(pDX);
    // The exchange runs both ways, so a name given to SetDiscName before the page exists appears
    // in the edit box, and the typed name comes back into the same member.
    DDX_Text(pDX, IDC_BURN_DISC_NAME, m_discName);
}

void CPropPageWriteSettings::FillDevices()
{
    CBuildManagerBase* manager = GetManager();
    m_devices.ResetContent();
    if (manager == nullptr)
        return;
    DWORD error = 0;
    manager->GetAndDisplayDevices(0, 0, error);
    // Entries go in by device index into a list without a sort style, so a position in the combo
    // box can later be given to SelectDevice as the device's index.
    for (int i = 0; i < manager->GetDeviceCount(); ++i)
        m_devices.AddString(manager->GetDevice(i)->GetDisplayText());
    m_devices.SetCurSel(manager->GetSelectedDeviceIndex());
    // Setting the selection from code sends no CBN_SELCHANGE, so the handler is called directly;
    // without it the speeds and the medium line would stay as they were.
    OnCbnSelchangeComboDevices();
}

BOOL CPropPageWriteSettings::OnSetActive()
{
    const BOOL active = CPropPageWriteDiscBase::OnSetActive();
    if (CPropertySheet* sheet = GetParentSheet())
        sheet->SetWizardButtons(PSWIZB_NEXT);
    if (CBuildManagerBase* manager = GetManager())
        manager->SetNotifyWindow(m_hWnd);
    return active;
}

BOOL CPropPageWriteSettings::OnKillActive()
{
    // When the base refuses to leave the page, nothing is passed on and the page keeps receiving
    // media messages.
    if (!CPropPageWriteDiscBase::OnKillActive())
        return FALSE;
    if (CBuildManagerBase* manager = GetManager()) {
        manager->SetNotifyWindow(nullptr);
        const int speed = m_speeds.GetCurSel();
        // The speed is read from the item's data, not from its text. Having no selection gives 0,
        // the same value the "Fastest" entry carries.
        manager->SelectSpeed(speed >= 0 ? static_cast<int>(m_speeds.GetItemData(speed)) : 0);
    }
    if (CPropSheetWriteToDisc* sheet = GetWriteSheet())
        sheet->SetChosenDiscName(m_discName);
    return TRUE;
}

LRESULT CPropPageWriteSettings::OnWizardNext()
{
    CBuildManagerBase* manager = GetManager();
    if (manager == nullptr || manager->GetSelectedDevice() == nullptr) {
        ::MessageBox(nullptr, u"No recorder was found.", GetWriteCaption(), MB_OK | MB_ICONEXCLAMATION);
        // Returning -1 keeps the wizard on this page, so the writing page is not reached without a
        // selected recorder.
        return -1;
    }
    return 0;
}

void CPropPageWriteSettings::OnCbnSelchangeComboDevices()
{
    CBuildManagerBase* manager = GetManager();
    if (manager == nullptr)
        return;
    manager->SelectDevice(m_devices.GetCurSel());
    m_speeds.ResetContent();
    m_speeds.SetItemData(m_speeds.AddString(u"Fastest"), 0);
    if (const CBurnDevice* device = manager->GetSelectedDevice())
        for (int speed : device->speeds) {
            CString text;
            text.Format(u"%d kB/s", speed);
            m_speeds.SetItemData(m_speeds.AddString(text), static_cast<DWORD_PTR>(speed));
        }
    m_speeds.SetCurSel(0);
    // This handler also runs from OnInitDialog, so the window is registered here only if the page
    // is the active one; otherwise OnSetActive does it.
    if (m_hWnd != nullptr && GetParentSheet() != nullptr && GetParentSheet()->GetActivePage() == this)
        manager->SetNotifyWindow(m_hWnd);
    ShowMedia();
}

void CPropPageWriteSettings::ShowMedia()
{
    CBuildManagerBase* manager = GetManager();
    CMediaInfo media;
    // The medium is filled in and shown only when the manager reports success. On failure an empty
    // device list is told apart from a recorder that gave no answer.
    const bool known = manager != nullptr && manager->GetMediaInfo(media, nullptr, 0) == CBuildManagerBase::BuildManagerDone;
    SetDlgItemText(IDC_BURN_MEDIA, known ? MediaText(media) : CString(manager != nullptr && manager->GetDeviceCount() == 0
                                                                          ? u"No recorder was found"
                                                                          : u"The recorder does not answer"));
}

void CPropPageWriteSettings::OnRefresh()
{
    FillDevices();
}

LRESULT CPropPageWriteSettings::OnMediaChanged(WPARAM, LPARAM)
{
    ShowMedia();
    return 0;
}

} // namespace OrvelBurnAS
