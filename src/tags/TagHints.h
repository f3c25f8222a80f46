/*
 * These classes carry the details of a change from the code that makes it to the views that react.
 * A sender constructs a hint, fills it through the setters and broadcasts it; a receiver reads it
 * back through the getters. Tags, items and diary entries travel as plain pointers that the hint
 * does not own, so they have to outlive its use.
 */
#pragma once
// The hints of the tag forest, the tags items carry, the events and the diary.
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "src/document/Hint.h"

class AlbumDiaryEntry;
class AlbumEvent;
class AlbumItemTag;

class ItemTagHint : public Hint {
    DECLARE_DYNCREATE(ItemTagHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    // Declaring this overload would hide the base class's CopyFrom; the using line above keeps
    // both callable.
    virtual void CopyFrom(const ItemTagHint& other);

    void SetTags(const CPtrArray& tags) { m_tags.Copy(tags); }
    void SetTag(AlbumItemTag* tag);
    // Fills the caller's own array, so changing that array does not alter the hint.
    void GetTags(CPtrArray& tags) const { tags.Copy(m_tags); }
    void SetItems(const CPtrArray& items) { m_items.Copy(items); }
    void GetItems(CPtrArray& items) const { items.Copy(m_items); }
    void SetWriteBack(BOOL writeBack) { m_writeBack = writeBack; }
    BOOL GetWriteBack() const { return m_writeBack; }
    void SetOption(DWORD option) { m_option = option; }
    DWORD GetOption() const { return m_option; }
    void SetSecondOption(DWORD option) { m_secondOption = option; }
    DWORD GetSecondOption() const { return m_secondOption; }

private:
    BOOL m_writeBack = FALSE;
    DWORD m_option = 0;
    CPtrArray m_tags;
    CPtrArray m_items;
    DWORD m_secondOption = 0;
};

class ItemTagReParentHint : public Hint {
    DECLARE_DYNCREATE(ItemTagReParentHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const ItemTagReParentHint& other);

    // Takes both pointers together, since the tag alone no longer tells where it was before the
    // move.
    void SetTags(AlbumItemTag* tag, AlbumItemTag* previousParent)
    {
        m_tag = tag;
        m_previousParent = previousParent;
    }
    AlbumItemTag* GetTag() const { return m_tag; }
    AlbumItemTag* GetPreviousParent() const { return m_previousParent; }

private:
    AlbumItemTag* m_tag = nullptr;
    AlbumItemTag* m_previousParent = nullptr;
};

LUMIVAULT_PAYLOAD_HINT(AlbumEventHint, PointerPayload<AlbumEvent>);

class AlbumDiaryEntryHint : public Hint {
    DECLARE_DYNCREATE(AlbumDiaryEntryHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const AlbumDiaryEntryHint& other);

    void SetEntry(AlbumDiaryEntry* entry) { m_entry = entry; }
    AlbumDiaryEntry* GetEntry() const { return m_entry; }
    void SetDate(const COleDateTime& date) { m_date = date; }
    const COleDateTime& GetDate() const { return m_date; }

private:
    // Null until SetEntry is called; the date is set separately and is not taken from the entry.
    AlbumDiaryEntry* m_entry = nullptr;
    COleDateTime m_date;
};
