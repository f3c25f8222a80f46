/*
 * Makes diary edits undoable by swapping whole entries. Each command keeps counted references to
 * the entries it needs, taken when it is built, and Do, Undo and Redo put one of them, or nothing,
 * in the day's place and then broadcast a hint. A command therefore has to be built while the
 * diary still shows the state its undo should restore.
 */
#include "src/tags/CmdAlbumDiaryEntry.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/TagHints.h"

IMPLEMENT_DYNAMIC(CmdAlbumDiaryEntry, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumDiaryEntryDelete, CmdAlbumDocument)

namespace {

// The month and year views (receivers 16) redraw in the Year and Month modes.
constexpr int DiaryHintReceivers = 16;
constexpr int DiaryHintModes = 12;

void Hold(AlbumDiaryEntry*& slot, AlbumDiaryEntry* entry)
{
    // The new reference is taken before the old one is released. If both are the same entry with a
    // count of 1, it goes to 2 and back to 1 instead of touching zero.
    if (entry != nullptr)
        entry->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = entry;
}

// The day's entry now leaves the diary, and the given one (when any) takes its place.
void Replace(const COleDateTime& date, AlbumDiaryEntry* entry)
{
    AlbumDiary* diary = GetDocumentDiary();
    if (diary == nullptr)
        return;
    // The entry is looked up afresh, so whatever holds the day now is removed, even if it is not
    // the one the command recorded.
    if (AlbumDiaryEntry* current = diary->FindEntry(date))
        diary->RemoveEntry(current);
    if (entry != nullptr) {
        CPtrArray one;
        one.Add(entry);
        diary->AddEntries(one);
    }
}

void SendDiaryHint(int id, int step, AlbumDiaryEntry* entry, const COleDateTime& date)
{
    AlbumDiaryEntryHint hint(id, step, DiaryHintReceivers, DiaryHintModes);
    hint.SetEntry(entry);
    // The date is sent separately because the entry is null when the day has been cleared.
    hint.SetDate(date);
    BroadcastToAlbum(hint);
}

AlbumDiaryEntry* CurrentEntry(const COleDateTime& date)
{
    AlbumDiary* diary = GetDocumentDiary();
    return diary != nullptr ? diary->FindEntry(date) : nullptr;
}

} // namespace

AlbumDiary* GetDocumentDiary()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetDiary() : nullptr;
}

CmdAlbumDiaryEntry::CmdAlbumDiaryEntry(UINT undoTextId, BOOL modifiesDocument, const COleDateTime& date,
                                       const CString& text)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_date(date), m_text(text)
{
    Hold(m_oldEntry, CurrentEntry(date));
    // An empty text leaves m_newEntry null, so Do removes the day's entry and adds none.
    if (!text.IsEmpty()) {
        auto* entry = new AlbumDiaryEntry;
        entry->Set(GetDocumentDiary(), date, text);
        Hold(m_newEntry, entry);
    }
}

CmdAlbumDiaryEntry::~CmdAlbumDiaryEntry()
{
    Hold(m_newEntry, nullptr);
    Hold(m_oldEntry, nullptr);
}

void CmdAlbumDiaryEntry::Put(AlbumDiaryEntry* entry, int step)
{
    Replace(m_date, entry);
    SendDiaryHint(HintAlbumDiaryEntry, step, entry, m_date);
}

void CmdAlbumDiaryEntry::Do()
{
    CmdAlbumDocument::Do();
    Put(m_newEntry, HintStepDo);
}

void CmdAlbumDiaryEntry::Undo()
{
    CmdAlbumDocument::Undo();
    Put(m_oldEntry, HintStepUndo);
}

void CmdAlbumDiaryEntry::Redo()
{
    CmdAlbumDocument::Redo();
    Put(m_newEntry, HintStepRedo);
}

BOOL CmdAlbumDiaryEntry::MergeWith(Cmd* newer)
{
    auto* later = dynamic_cast<CmdAlbumDiaryEntry*>(newer);
    if (later == nullptr || later->m_date != m_date)
        return FALSE;
    // Only the new side is taken over; m_oldEntry stays. If an empty day is set to "a" and then to
    // "ab", the merged command holds null and "ab", so one undo empties the day. The diary itself
    // is not touched here.
    Hold(m_newEntry, later->m_newEntry);
    m_text = later->m_text;
    return TRUE;
}

CmdAlbumDiaryEntryDelete::CmdAlbumDiaryEntryDelete(UINT undoTextId, BOOL modifiesDocument, const COleDateTime& date)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_date(date)
{
    // Null when the day has no entry; Undo then adds nothing.
    Hold(m_oldEntry, CurrentEntry(date));
}

CmdAlbumDiaryEntryDelete::~CmdAlbumDiaryEntryDelete()
{
    Hold(m_oldEntry, nullptr);
}

void CmdAlbumDiaryEntryDelete::Put(AlbumDiaryEntry* entry, int step)
{
    Replace(m_date, entry);
    SendDiaryHint(HintAlbumDiaryEntryDelete, step, entry, m_date);
}

void CmdAlbumDiaryEntryDelete::Do()
{
    CmdAlbumDocument::Do();
    Put(nullptr, HintStepDo);
}

void CmdAlbumDiaryEntryDelete::Undo()
{
    CmdAlbumDocument::Undo();
    Put(m_oldEntry, HintStepUndo);
}

void CmdAlbumDiaryEntryDelete::Redo()
{
    CmdAlbumDocument::Redo();
    Put(nullptr, HintStepRedo);
}
