/*
 * Loads a day's diary entry into an edit control, and ties both the control and its dialog to the
 * app-wide month mode command group. Each joins in its constructor through the main frame's
 * manager and keeps the result, so that its destructor leaves only a group it joined.
 */
#include "src/frame/AlbumItemDiaryDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/CmdAlbumDiaryEntry.h"

IMPLEMENT_DYNAMIC(RichDiaryEditCtrl, RichEditCtrl)
IMPLEMENT_DYNCREATE(RichDiaryEditCtrlDlg, RichEditCtrlDlg)
IMPLEMENT_DYNCREATE(AlbumItemDiaryDlg, RichDiaryEditCtrlDlg)

namespace {

// FALSE when there is no main frame or manager yet; the object then stays outside the group.
BOOL JoinMonthGroup(OUIBroadcast* broadcast)
{
    OUICmdGrpMgr* groups = DiaryCommandGroups();
    return groups != nullptr && groups->AddBroadcast(LoadResString(IDS_APP_WIDE_MONTH_MODE_COMMAND_GROUP), broadcast, 1);
}

void LeaveMonthGroup(OUIBroadcast* broadcast, BOOL registered)
{
    if (OUICmdGrpMgr* groups = DiaryCommandGroups(); groups != nullptr && registered)
        groups->RemoveBroadcast(LoadResString(IDS_APP_WIDE_MONTH_MODE_COMMAND_GROUP), broadcast);
}

} // namespace

OUICmdGrpMgr* DiaryCommandGroups()
{
    MainFrame* frame = MainFrame::GetMainFrame();
    return frame != nullptr ? frame->GetCmdGrpMgr() : nullptr;
}

RichDiaryEditCtrl::RichDiaryEditCtrl() : m_registered(JoinMonthGroup(this)) {}

RichDiaryEditCtrl::~RichDiaryEditCtrl()
{
    LeaveMonthGroup(this, m_registered);
}

BOOL RichDiaryEditCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    // Names CCmdTarget directly, so any handling in the classes between is skipped.
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT RichDiaryEditCtrl::ShowContextMenu(CWnd*, int x, int y)
{
    return TrackNamedMenu(u"RichDiaryEditCtrl", x, y);
}

AlbumItemDiaryDlg::AlbumItemDiaryDlg() : RichDiaryEditCtrlDlg(TemplateId), m_registered(JoinMonthGroup(this)) {}

AlbumItemDiaryDlg::~AlbumItemDiaryDlg()
{
    // The window goes while the object is still an AlbumItemDiaryDlg; in a base destructor, this
    // class's overrides would no longer be called.
    if (m_hWnd != nullptr)
        DestroyWindow();
    LeaveMonthGroup(this, m_registered);
}

void AlbumItemDiaryDlg::ShowEntry(const COleDateTime& date)
{
    // What was typed for the day shown until now is kept for that day first.
    SettlePending();
    SuppressNotifications(TRUE);
    AlbumDiary* diary = GetDocumentDiary();
    AlbumDiaryEntry* entry = diary != nullptr ? diary->FindEntry(date) : nullptr;
    // A day with no entry, or no diary at all, clears the control, so the previous day's text
    // doesn't stay under the new date.
    if (RichEditCtrl* edit = GetEditCtrl(); edit != nullptr && edit->GetSafeHwnd() != nullptr)
        edit->SetText(entry != nullptr ? entry->GetText() : CString());
    SuppressNotifications(FALSE);
}
