#include "src/actions/upload/FlickrSizeDlg.h"

#include "src/settings/CurrentUser.h"

BEGIN_MESSAGE_MAP(FlickrSizeDlg, OUIDialog)
ON_BN_CLICKED(IDC_FLICKR_KEEP_ORIGINAL, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_SMALL, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_LARGE, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_LIMIT, OnSizeTypeClicked)
ON_BN_CLICKED(IDC_FLICKR_HELP, OnHelpTopic)
END_MESSAGE_MAP()

FlickrSizeDlg::FlickrSizeDlg(CurrentUser& user, const LocalMachine& machine, CWnd* parent)
    : SizeChoiceDlg(IDD, {IDC_FLICKR_KEEP_ORIGINAL, IDC_FLICKR_SIZE, IDC_FLICKR_SIZE_SPIN, SmallSize, LargeSize, HelpTopic}, machine,
                    user.GetFlickrSizeType(), user.GetFlickrSize(), parent),
      m_user(user)
{
}

INT_PTR FlickrSizeDlg::DoModal()
{
    const INT_PTR result = OUIDialog::DoModal();
    if (result != IDOK)
        return result;
    m_user.SetFlickrSizeType(GetSizeChoice());
    m_user.SetFlickrSize(GetTypedSize());
    return result;
}
