/*
 * Hosts the events dialog as a child that fills the pane and forwards the MonthEventsPane calls to
 * it. OnInitDialog creates the child, and LoadPaneContents then fills it from the current user's
 * month range and date.
 */
#include "src/frame/dock/LVDockEventsDlg.h"

#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

LVDockEventsDlg::LVDockEventsDlg() : LVDockDialogBase(TemplateId) {}

LVDockEventsDlg::~LVDockEventsDlg()
{
    // The child's window is destroyed here, while the member object still exists.
    if (m_events.GetSafeHwnd() != nullptr)
        m_events.DestroyWindow();
}

BOOL LVDockEventsDlg::OnInitDialog()
{
    LVDockDialogBase::OnInitDialog();
    SetProgramIcon();
    m_events.Create(AlbumItemEventsDlg::IDD, this);
    FillClient(this, &m_events);
    return TRUE;
}

BOOL LVDockEventsDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

void LVDockEventsDlg::LoadPaneContents(int)
{
    const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
    if (user == nullptr || m_events.GetSafeHwnd() == nullptr)
        return;
    // The range is set first, so that the date is selected within the new range.
    m_events.SetDateRange(user->GetMonthModeDateRangeFrom(), user->GetMonthModeDateRangeTo());
    m_events.SelectDate(user->GetMonthModeDate());
}

void LVDockEventsDlg::SetDateRange(const COleDateTime& first, const COleDateTime& last)
{
    m_events.SetDateRange(first, last);
}

void LVDockEventsDlg::SelectDate(const COleDateTime& date)
{
    m_events.SelectDate(date);
}

void LVDockEventsDlg::UpdateButtons()
{
    m_events.UpdateButtons();
}

BOOL LVDockEventsDlg::GetSelectedEntry(MonthEventsEntry& entry)
{
    // With nothing selected the answer is FALSE and the caller's entry is left untouched.
    AlbumItemEventsListCtrlItem* item = m_events.GetSelectedItem();
    if (item == nullptr)
        return FALSE;
    entry.event = item->GetEvent();
    entry.date = item->GetDate();
    return TRUE;
}

void LVDockEventsDlg::FocusList()
{
    // SetFocus needs a window, and the list has none before its dialog is created.
    if (m_events.GetList().GetSafeHwnd() != nullptr)
        m_events.GetList().SetFocus();
}

void LVDockEventsDlg::SetHold(BOOL hold)
{
    if (hold)
        m_events.GetList().SetHold();
    else
        m_events.GetList().ClearHold();
}
