#pragma once
// The undoable edits of the album's diary: setting a day's text (an empty text clears the day),
// and deleting a day's entry. A run of settings of one day merges into one undo step.
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "src/document/Cmd.h"

class AlbumDiary;
class AlbumDiaryEntry;

class CmdAlbumDiaryEntry : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumDiaryEntry)

public:
    // Keeps the day's entry as it is now, for the undo.
    CmdAlbumDiaryEntry(UINT undoTextId, BOOL modifiesDocument, const COleDateTime& date, const CString& text);
    ~CmdAlbumDiaryEntry() override;
    CmdAlbumDiaryEntry(const CmdAlbumDiaryEntry&) = delete;
    CmdAlbumDiaryEntry& operator=(const CmdAlbumDiaryEntry&) = delete;

    void Do() override;
    void Undo() override;
    void Redo() override;
    // Takes a newer setting of the same date; its undo still gives back the day before the first.
    BOOL MergeWith(Cmd* newer) override;

    const COleDateTime& GetDate() const { return m_date; }
    const CString& GetText() const { return m_text; }

private:
    void Put(AlbumDiaryEntry* entry, int step);

    COleDateTime m_date;
    CString m_text;
    AlbumDiaryEntry* m_newEntry = nullptr;
    AlbumDiaryEntry* m_oldEntry = nullptr;
};

class CmdAlbumDiaryEntryDelete : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumDiaryEntryDelete)

public:
    CmdAlbumDiaryEntryDelete(UINT undoTextId, BOOL modifiesDocument, const COleDateTime& date);
    ~CmdAlbumDiaryEntryDelete() override;
    CmdAlbumDiaryEntryDelete(const CmdAlbumDiaryEntryDelete&) = delete;
    CmdAlbumDiaryEntryDelete& operator=(const CmdAlbumDiaryEntryDelete&) = delete;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Put(AlbumDiaryEntry* entry, int step);

    COleDateTime m_date;
    AlbumDiaryEntry* m_oldEntry = nullptr;
};

// The open album's diary, or null.
AlbumDiary* GetDocumentDiary();
