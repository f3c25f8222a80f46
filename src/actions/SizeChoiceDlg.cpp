/*
 * Runs a size dialog whose template, control ids and sizes come from the derived class.
 * DoDataExchange moves m_sizeChoice and m_size between members and controls, ApplyControlStates
 * enables the number field to match, and GetChosenSize turns both into one length.
 */
#include "src/actions/SizeChoiceDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ProgramIcon.h"
#include "src/settings/LocalMachine.h"

SizeChoiceDlg::SizeChoiceDlg(UINT templateId, const Controls& controls, const LocalMachine& machine, int sizeChoice,
                             int size, CWnd* parent)
    : OUIDialog(templateId, parent), m_controls(controls), m_machine(machine), m_sizeChoice(sizeChoice), m_size(size)
{
}

BOOL SizeChoiceDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(m_controls.sizeSpin)))
        spin->SetRange32(1, MaxSize);
    UpdateData(FALSE);
    ApplyControlStates();
    return TRUE;
}

void SizeChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    // The value is the button's zero-based place in its group, so the template's order must match
    // SizeType: the second button gives 1, Small.
    DDX_Radio(pDX, m_controls.firstRadio, m_sizeChoice);
    DDX_Text(pDX, m_controls.size, m_size);
}

void SizeChoiceDlg::ApplyControlStates()
{
    const BOOL limit = m_sizeChoice == Limit ? TRUE : FALSE;
    for (UINT id : {m_controls.size, m_controls.sizeSpin})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(limit);
}

void SizeChoiceDlg::OnSizeChoiceClicked()
{
    // Read first, because ApplyControlStates goes by m_sizeChoice.
    UpdateData(TRUE);
    ApplyControlStates();
}

void SizeChoiceDlg::OnHelpTopic()
{
    ShowHelpTopicText(m_machine.GetHelpFile() + m_controls.helpTopic);
}

int SizeChoiceDlg::GetChosenSize() const
{
    switch (m_sizeChoice) {
    case Small:
        return m_controls.smallSize;
    case Large:
        return m_controls.largeSize;
    // KeepOriginal lands here too and gives the typed number, so callers should ask
    // KeepsOriginalDimensions first.
    default:
        return m_size;
    }
}
