/*
 * Replaces the date part or the time part of one date on a set of items, and puts the old values
 * back on undo. The constructors gather the unlocked items and their old values through TakeItems;
 * Do, Undo and Redo all run through Store. Store holds a write lock while it sets each status and
 * calls the virtual WriteFileTime, which the file kinds override to touch the file as well. The
 * item list, the old values and, when given per item, the new values share one index and must stay
 * the same length.
 */
#include "src/commands/CmdItemDateTime.h"

#include "platform/core/Exceptions.h"
#include "src/base/AppHelpers.h"
#include "src/document/CmdItemLock.h"
#include "src/base/FileHelpers.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"

// The second name must be the direct base class, because runtime type checks follow this chain;
// the four file kinds therefore hang below CmdItemFileDateTime.
IMPLEMENT_DYNAMIC(CmdItemDateTime, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemFileDateTime, CmdItemDateTime)
IMPLEMENT_DYNAMIC(CmdItemExifDate, CmdItemDateTime)
IMPLEMENT_DYNAMIC(CmdItemExifTime, CmdItemDateTime)
IMPLEMENT_DYNAMIC(CmdItemCreationDate, CmdItemDateTime)
IMPLEMENT_DYNAMIC(CmdItemCreationTime, CmdItemDateTime)
IMPLEMENT_DYNAMIC(CmdItemFileCreationDate, CmdItemFileDateTime)
IMPLEMENT_DYNAMIC(CmdItemFileCreationTime, CmdItemFileDateTime)
IMPLEMENT_DYNAMIC(CmdItemFileModifiedDate, CmdItemFileDateTime)
IMPLEMENT_DYNAMIC(CmdItemFileModifiedTime, CmdItemFileDateTime)

namespace {

bool IsFileDateType(int dateType)
{
    return dateType == AlbumItemDateFileCreated || dateType == AlbumItemDateFileModified;
}

COleDateTime InvalidDate()
{
    COleDateTime invalid;
    // A default COleDateTime counts as a valid date, so the status has to be set to invalid
    // explicitly.
    invalid.SetStatus(COleDateTime::invalid);
    return invalid;
}

} // namespace

CmdItemDateTime::CmdItemDateTime(UINT undoTextId, BOOL modifiesDocument, int dateType, BOOL replaceDate,
                                 const CPtrArray& items, const COleDateTime& newValue, BOOL isUtc)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_dateType(dateType), m_replaceDate(replaceDate)
{
    // The null list leaves m_newValues empty, which Store takes as the sign to use the single
    // m_newValue for every item.
    TakeItems(items, nullptr, isUtc);
    m_newValue = ToStored(newValue, isUtc);
}

CmdItemDateTime::CmdItemDateTime(UINT undoTextId, BOOL modifiesDocument, int dateType, BOOL replaceDate,
                                 const CPtrArray& items, const DateTimeList& newValues, BOOL isUtc)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_dateType(dateType), m_replaceDate(replaceDate)
{
    TakeItems(items, &newValues, isUtc);
}

COleDateTime CmdItemDateTime::ToStored(const COleDateTime& value, BOOL isUtc) const
{
    // The whole value is converted before Combine picks a part of it. In a zone two hours behind
    // UTC, 10 May 23:30 local is kept as 11 May 01:30, so the date part used is the 11th.
    return IsFileDateType(m_dateType) && !isUtc ? LocalToUtc(value) : value;
}

void CmdItemDateTime::TakeItems(const CPtrArray& items, const DateTimeList* newValues, BOOL isUtc)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || item->GetLockFlags() != 0)
            continue;
        if (newValues) {
            // The index runs over the items passed in, not those taken. With A, B, C and values
            // v0, v1, v2, a locked B gives the new values v0, v2. A short list throws only when an
            // item that is actually taken has no entry.
            if (i >= newValues->GetSize())
                AfxThrowInvalidArgException();
            m_newValues.Add(ToStored(newValues->GetAt(i), isUtc));
        }
        const AlbumItemStatus* status = item->GetStatus();
        // An item without a status still gets an entry, an invalid date, so that the lists keep
        // their common index.
        m_oldValues.Add(status ? status->GetDate(m_dateType) : InvalidDate());
        m_items.Add(item);
    }
}

COleDateTime CmdItemDateTime::Combine(const COleDateTime& newValue, const COleDateTime& oldValue, BOOL replaceDate)
{
    // With new 5 March 2024 10:00:00 and old 2 January 2020 08:30:15, replaceDate TRUE gives 5
    // March 2024 08:30:15, and FALSE gives 2 January 2020 10:00:00.
    const COleDateTime& datePart = replaceDate ? newValue : oldValue;
    const COleDateTime& timePart = replaceDate ? oldValue : newValue;
    const int parts[6] = {datePart.GetYear(), datePart.GetMonth(),  datePart.GetDay(),
                          timePart.GetHour(), timePart.GetMinute(), timePart.GetSecond()};
    // The getters return a negative number for an invalid date, so one unreadable part makes the
    // whole result invalid.
    for (int part : parts)
        if (part < 0)
            return InvalidDate();
    return COleDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

void CmdItemDateTime::Store(bool previous, int step)
{
    CmdItemLock* lock = LockItemsForWrite(m_items.Items());
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items.GetAt(i);
        // Going forward combines with the value saved at construction, not with the item's present
        // one, so each redo gives the same result as the first Do. Undo uses the saved value
        // whole.
        const COleDateTime value =
            previous ? m_oldValues[i]
                     : Combine(m_newValues.IsEmpty() ? m_newValue : m_newValues[i], m_oldValues[i], m_replaceDate);
        if (AlbumItemStatus* status = item->GetStatus())
            status->SetDate(m_dateType, value);
        WriteFileTime(item, value);
    }
    if (lock) {
        // The lock is given back before the broadcast, so receivers do not meet the items under
        // this command's lock.
        lock->Undo();
        lock->Release();
    }
    BroadcastItemsHint(HintItemDates, step, HintReceiverAll, 0, m_items.Items());
}

void CmdItemDateTime::Do()
{
    CmdAlbumDocument::Do();
    Store(false, HintStepDo);
}

void CmdItemDateTime::Undo()
{
    CmdAlbumDocument::Undo();
    Store(true, HintStepUndo);
}

void CmdItemDateTime::Redo()
{
    CmdAlbumDocument::Redo();
    Store(false, HintStepRedo);
}

void CmdItemFileDateTime::WriteFileTime(AlbumItem* item, const COleDateTime& value)
{
    AlbumItemStatus* status = item->GetStatus();
    // Store calls this for items without a status too; they have no path to write to.
    if (!status)
        return;
    const CString path = status->GetFileName(FALSE);
    BOOL written;
    if (GetDateType() == AlbumItemDateFileCreated) {
        // No creation time can be set here: the value goes onto the modification time, and the
        // creation time takes the failure path (the album keeps the value all the same).
        written = SetFileTimes(path, value, value, 1 | 2);
    } else {
        // The creation date held in the status is passed along with the new modification time.
        written = SetFileTimes(path, status->GetDate(AlbumItemDateFileCreated), value, 2);
    }
    // Store has already put this value into the status, so a failed write leaves the album's value
    // in place and only the file differs.
    if (written)
        status->SetDate(GetDateType(), value);
}
