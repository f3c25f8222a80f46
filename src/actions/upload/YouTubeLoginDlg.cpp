#include "src/actions/upload/YouTubeLoginDlg.h"

#include "src/actions/ActionState.h"
#include "src/actions/upload/YouTubeUploadAction.h"

YouTubeLoginDlg::YouTubeLoginDlg(CurrentUser& user, const LocalMachine& machine,
                                 const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const CString& title,
                                 const CString& category, const CString& description,
                                 const std::vector<CString>& tags, Cmd* pathChanges, ASyncExecute* queue,
                                 CWnd* parent)
    : YouTubeBaseLoginDlg(user, machine, items, pathChanges, queue, parent), m_title(title), m_category(category),
      m_description(description), m_tags(tags)
{
}

BOOL YouTubeLoginDlg::StartUpload()
{
    return QueueUpload(new YouTubeUploadAction(m_items, m_machine, m_userName, m_authToken, m_title, m_description,
                                               m_category, m_tags),
                       ActionUploadToYouTube);
}
