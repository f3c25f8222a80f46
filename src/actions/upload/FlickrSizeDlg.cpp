#include "src/actions/upload/FlickrSizeDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ProgramIcon.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(FlickrSizeDlg, OUIDialog)
ON_BN_CLICKED(IDC_FLICKR_KEEP_ORIGINAL, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_SMALL, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_LARGE, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_LIMIT, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_HELP, OnHelpTopic)
END_MESSAGE_MAP()

FlickrSizeDlg::FlickrSizeDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent)
    : OUIDialog(IDD, parent), m_user(user), m_machine(machine), m_sizeType(user.GetFlickrSizeType()),
      m_size(user.GetFlickrSize())
{
}

BOOL FlickrSizeDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FLICKR_SIZE_SPIN)))
        spin->SetRange32(1, MaxSize);
    UpdateData(FALSE);
    ApplyControlStates();
    return TRUE;
}

void FlickrSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    OUIDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FLICKR_KEEP_ORIGINAL, m_sizeType);
    DDX_Text(pDX, IDC_FLICKR_SIZE, m_size);
}

void FlickrSizeDlg::ApplyControlStates()
{
    const BOOL limit = m_sizeType == Limit ? TRUE : FALSE;
    for (int id : {IDC_FLICKR_SIZE, IDC_FLICKR_SIZE_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(limit);
}

void FlickrSizeDlg::OnSizeTypeClicked()
{
    UpdateData(TRUE);
    ApplyControlStates();
}

void FlickrSizeDlg::OnHelpTopic()
{
    ShowHelpTopicText(m_machine.GetHelpFile() + HelpTopic);
}

int FlickrSizeDlg::GetUploadSize() const
{
    switch (m_sizeType) {
    case Small:
        return SmallSize;
    case Large:
        return LargeSize;
    default:
        return m_size;
    }
}

INT_PTR FlickrSizeDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    m_user.SetFlickrSizeType(m_sizeType);
    m_user.SetFlickrSize(m_size);
    return result;
}
