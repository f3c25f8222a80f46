#include "src/actions/upload/FlickrUploadAction.h"

#include "src/actions/upload/FlickrFileUploadRequest.h"
#include "src/settings/LocalMachine.h"

IMPLEMENT_DYNAMIC(FlickrUploadAction, UploadAction)

FlickrUploadAction::FlickrUploadAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                       const LocalMachine& machine, const CString& authToken, BOOL keepOriginal,
                                       int size)
    : UploadAction(ActionState(ActionUploadToFlickr), items, machine), m_limit(size), m_keepOriginal(keepOriginal),
      m_authToken(authToken)
{
}

BOOL FlickrUploadAction::GetSizeLimit(int* limit)
{
    *limit = m_limit;
    return m_keepOriginal ? FALSE : TRUE;
}

BOOL FlickrUploadAction::UploadFile(const CString& filePath, const CString& namePath)
{
    FlickrFileUploadRequest request(m_machine, filePath, namePath, m_authToken);
    if (!request.Perform())
        return FALSE;
    if (m_launchUrl.IsEmpty())
        m_launchUrl = m_machine.GetFlickrLaunchUrl() + u"?" + m_machine.GetFlickrLaunchUrlIds() + u"=" + request.m_photoId;
    else
        m_launchUrl += u"," + request.m_photoId;
    return TRUE;
}

BOOL FlickrUploadAction::Output()
{
    return OpenServicePage(m_launchUrl, m_machine.GetFlickrLaunchUrl());
}
