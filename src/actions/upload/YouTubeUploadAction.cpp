#include "src/actions/upload/YouTubeUploadAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/upload/YouTubeFileUploadRequest.h"

IMPLEMENT_DYNAMIC(YouTubeUploadAction, UploadAction)

YouTubeUploadAction::YouTubeUploadAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                         const LocalMachine& machine, const CString& userName,
                                         const CString& authToken, const CString& title,
                                         const CString& description, const CString& category,
                                         const std::vector<CString>& tags)
    : UploadAction(ActionState(ActionUploadToYouTube), items, machine), m_userName(userName), m_authToken(authToken),
      m_title(title), m_description(description), m_category(category), m_tags(tags)
{
}

BOOL YouTubeUploadAction::UploadFile(const CString& filePath, const CString& namePath)
{
    YouTubeFileUploadRequest request(m_machine, filePath, namePath, m_userName, m_authToken, m_title, m_description,
                                     m_category, m_tags);
    return request.Perform();
}

BOOL YouTubeUploadAction::Output()
{
    if (IsCancelled())
        return FALSE;
    CString report;
    report.Format(IDS_VIDEO_SITE_UPLOADED, static_cast<long>(GetUploadedCount()),
                  static_cast<long>(GetUploadedCount() + GetFailedCount()));
    AfxMessageBox(report, MB_OK);
    return TRUE;
}
