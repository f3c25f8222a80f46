// The photowell's commands that change the chosen items themselves: their star ratings and one
// kind of their dates, each change one undo step; and Fix Links, which looks for their files.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/base/AppHelpers.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdItemDateTime.h"
#include "src/dialogs/RepairDlg.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellMode.h"

namespace {

// The date kind the dialog starts on: the one the mode sorts by, the photo's date otherwise.
int DateKindOfSortKey(int sortKey)
{
    return sortKey >= 1 && sortKey <= 3 ? sortKey : 0;
}

// The time command (replaceDate FALSE) or the date command (TRUE) of a date kind, with one
// value for every item or one an item. The file kinds take per-item values as the stored UTC.
template <class Value>
Cmd* MakeDateCommand(int kind, BOOL replaceDate, const CPtrArray& items, const Value& value, BOOL perItem)
{
    switch (kind) {
    case 1:
        if (replaceDate)
            return new CmdItemCreationDate(IDS_ITEM_CREATION_DATE, TRUE, items, value);
        return new CmdItemCreationTime(IDS_CREATION_TIME, TRUE, items, value);
    case 2:
        if (replaceDate)
            return new CmdItemFileCreationDate(IDS_FILE_CREATION_DATE, TRUE, items, value, perItem);
        return new CmdItemFileCreationTime(IDS_FILE_CREATION_TIME, TRUE, items, value, perItem);
    case 3:
        if (replaceDate)
            return new CmdItemFileModifiedDate(IDS_FILE_MODIFIED_DATE, TRUE, items, value, perItem);
        return new CmdItemFileModifiedTime(IDS_FILE_MODIFIED_TIME, TRUE, items, value, perItem);
    default:
        if (replaceDate)
            return new CmdItemExifDate(IDS_FILE_EXIF_DATE, TRUE, items, value);
        return new CmdItemExifTime(IDS_SET_EXIF_TIME, TRUE, items, value);
    }
}

// The time command, then the date command, each done at once and kept by the session only to be
// undone and redone together.
template <class Value>
void AddDoneDateCommands(CmdSession& session, int kind, const CPtrArray& items, const Value& value, BOOL perItem)
{
    for (BOOL replaceDate : {FALSE, TRUE}) {
        Cmd* command = MakeDateCommand(kind, replaceDate, items, value, perItem);
        command->Do();
        session.Add(command, FALSE);
    }
}

} // namespace

void AlbumPhotowellModeCT::OnRating(UINT nID)
{
    SetRating(nID >= ID_RATING_1 && nID <= ID_RATING_5 ? static_cast<int>(nID - ID_RATING_1) + 1 : 0);
}

void AlbumPhotowellModeCT::SetRating(int rating)
{
    CPtrArray items;
    if (!GatherItems(ActionSetRatings, AskWholeAlbum, items))
        return;
    Kernel::CPtr<Cmd> command = rating >= 1 && rating <= 5
                                    ? new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, items, rating, TRUE)
                                    : new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, items, TRUE);
    ExecuteUndoable(command.GetPtr());
}

void AlbumPhotowellModeCT::OnFixLinks()
{
    RunRepairDialog();
}

void AlbumPhotowellModeCT::RunRepairDialog()
{
    RepairDlg dialog;
    dialog.DoModal();
}

void AlbumPhotowellModeCT::OnTimeZone()
{
    ChangeTimeZone();
}

void AlbumPhotowellModeCT::ChangeTimeZone()
{
    CPtrArray items;
    if (!GatherItems(ActionTimeZone, AskNothing, items))
        return;
    TimeZoneChoice choice;
    choice.dateKind = DateKindOfSortKey(m_photowellMode->GetSortKey());
    if (!RunTimeZoneDialog(choice.dateKind, choice))
        return;
    const int kind = choice.dateKind >= 0 && choice.dateKind <= 3 ? choice.dateKind : 0;
    CPoint position;
    PhotowellModeItem* anchor = GetAnchor(position);
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SET_TIME_ZONE);
    if (choice.absolute) {
        COleDateTime date = choice.date;
        ClampDate(date);
        AddDoneDateCommands(*session, kind, items, date, FALSE);
    } else {
        const COleDateTimeSpan span(choice.days, choice.hours, choice.minutes, 0);
        DateTimeList dates;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            const AlbumItemStatus* status = static_cast<const AlbumItem*>(items[i])->GetStatus();
            COleDateTime date = status != nullptr ? status->GetDate(kind) : COleDateTime();
            date = choice.add ? date + span : date - span;
            ClampDate(date);
            dates.Add(date);
        }
        AddDoneDateCommands(*session, kind, items, dates, TRUE);
    }
    ExecuteUndoable(session.GetPtr());
    KeepAnchor(anchor, position);
}
