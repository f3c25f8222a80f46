/*
 * Wires the phone dialog's buttons to the shared size dialog and saves the choice after OK.
 */
#include "src/actions/SendToMobileDlg.h"

#include "src/settings/CurrentUser.h"

BEGIN_MESSAGE_MAP(SendToMobileDlg, OUIDialog)
ON_BN_CLICKED(IDC_MOBILE_KEEP_SIZE, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_MOBILE_SMALL, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_MOBILE_LARGE, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_MOBILE_LIMIT, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_MOBILE_HELP, OnHelpTopic)
END_MESSAGE_MAP()

SendToMobileDlg::SendToMobileDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent)
    : SizeChoiceDlg(IDD, {IDC_MOBILE_KEEP_SIZE, IDC_MOBILE_SIZE, IDC_MOBILE_SIZE_SPIN, SmallSize, LargeSize, HelpTopic}, machine,
                    user.GetSendToMobileSizeType(), user.GetSendToMobileSize(), parent),
      m_user(user)
{
}

// Any result but OK leaves the settings untouched. The two getters return members filled by
// DoDataExchange, not control contents, so they can still be read once the window is gone.
INT_PTR SendToMobileDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    m_user.SetSendToMobileSizeType(GetSizeChoice());
    m_user.SetSendToMobileSize(GetTypedSize());
    return result;
}
