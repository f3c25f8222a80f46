#include "src/actions/upload/FlickrLoginDlg.h"

#include "src/actions/ActionState.h"
#include "src/actions/upload/FlickrAuthenticateRequest.h"
#include "src/actions/upload/FlickrFrobRequest.h"
#include "src/actions/upload/FlickrUploadAction.h"
#include "src/settings/LocalMachine.h"

FlickrLoginDlg::FlickrLoginDlg(CurrentUser& user, const LocalMachine& machine,
                               const CTypedPtrArray<CPtrArray, AlbumItem*>& items, BOOL keepOriginal, int size,
                               Cmd* pathChanges, ASyncExecute* queue, CWnd* parent)
    : WebLoginDlg(IDD, user, machine, items, pathChanges, queue, parent), m_keepOriginal(keepOriginal), m_size(size)
{
}

BOOL FlickrLoginDlg::PrepareLoginPage(CString& url)
{
    FlickrFrobRequest request(m_machine);
    if (!request.Perform())
        return FALSE;
    m_frob = request.m_frob;
    CString query;
    CString signature;
    request.BuildSignedQuery(query, request.GetApplicationSecret(),
                             {{m_machine.GetFlickrPerms(), m_machine.GetFlickrWritePerms()},
                              {m_machine.GetFlickrFrob(), m_frob}},
                             signature);
    url = m_machine.GetFlickrLoginUrl() + u"?" + query;
    return TRUE;
}

CString FlickrLoginDlg::GetLoginHostSetting() const
{
    return m_machine.GetFlickrLoginUrl();
}

BOOL FlickrLoginDlg::Login()
{
    FlickrAuthenticateRequest request(m_machine, m_frob);
    if (!request.Perform())
        return FALSE;
    m_authToken = request.m_authToken;
    return TRUE;
}

BOOL FlickrLoginDlg::StartUpload()
{
    return QueueUpload(new FlickrUploadAction(m_items, m_machine, m_authToken, m_keepOriginal, m_size),
                       ActionUploadToFlickr);
}
