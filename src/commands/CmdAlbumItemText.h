#pragma once
// The undoable text properties of items: title, subject, copyright, notes and authors, each
// one command class, with consecutive edits of the same items merged into one undo step.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

#include <vector>

class AlbumItem;

// Undo texts the callers give these commands.
inline constexpr UINT IDS_SET_ITEM_TITLE = 897;
inline constexpr UINT IDS_SET_ITEM_SUBJECT = 898;
inline constexpr UINT IDS_SET_ITEM_COPYRIGHT = 899;
inline constexpr UINT IDS_ALBUM_ITEM_COMMENT = 323;
inline constexpr UINT IDS_SET_ITEM_AUTHORS = 925;
inline constexpr UINT IDS_IMPORT_METADATA = 922;

// Item properties hints go to the album views in every photowell mode.
inline constexpr int ItemPropertyHintReceivers = 16;
inline constexpr int ItemPropertyHintModes = 0xFFB2;

// One value per item, a list of strings: a text property is a list of one string.
using TextValue = std::vector<CString>;
using TextValues = std::vector<TextValue>;

// The common design of the five: items with one reference each, their old values, and the
// new value (common) or one new value per item.
class CmdAlbumItemTextProperty : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumItemTextProperty)

public:
    ~CmdAlbumItemTextProperty() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    // Takes over the newer command's values when it is of the same class over the same items
    // in the same order; the old values stay this command's.
    BOOL MergeWith(Cmd* newer) override;

    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    BOOL IsPerItem() const { return m_perItem; }
    BOOL GetWriteBack() const { return m_writeBack; }

protected:
    CmdAlbumItemTextProperty(UINT undoTextId, BOOL modifies, int hintId, BOOL writeBack);
    // Items past the end of a per-item list are left out: the command never reads past it.
    void Init(const CPtrArray& items, const TextValue* common, const TextValues* perItem);

    virtual TextValue GetValue(AlbumItem* item) = 0;
    virtual void SetValue(AlbumItem* item, const TextValue& value) = 0;

private:
    void Apply(BOOL useOld, int step);

    CountedList<AlbumItem> m_items;
    TextValue m_newValue;
    TextValues m_oldValues;
    TextValues m_perItemValues;
    BOOL m_perItem = FALSE;
    BOOL m_writeBack;
    int m_hintId;
};

// A text property of plain strings, common and per-item forms.
class CmdAlbumItemSingleText : public CmdAlbumItemTextProperty {
    DECLARE_DYNAMIC(CmdAlbumItemSingleText)

protected:
    using CmdAlbumItemTextProperty::CmdAlbumItemTextProperty;
    // Called by the final class's constructor, once GetText can be reached.
    void InitText(const CPtrArray& items, const CString& text);
    void InitTexts(const CPtrArray& items, const CStringArray& texts);

    TextValue GetValue(AlbumItem* item) override;
    void SetValue(AlbumItem* item, const TextValue& value) override;
    virtual CString GetText(AlbumItem* item) = 0;
    virtual void SetText(AlbumItem* item, const CString& text) = 0;
};

#define LUMIVAULT_ITEM_TEXT_COMMAND(class_name)                                                              \
    class class_name : public CmdAlbumItemSingleText {                                                       \
        DECLARE_DYNAMIC(class_name)                                                                          \
                                                                                                             \
    public:                                                                                                  \
        class_name(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CString& text, BOOL writeBack); \
        class_name(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CStringArray& texts,         \
                   BOOL writeBack);                                                                          \
                                                                                                             \
    protected:                                                                                               \
        CString GetText(AlbumItem* item) override;                                                           \
        void SetText(AlbumItem* item, const CString& text) override;                                         \
    }

LUMIVAULT_ITEM_TEXT_COMMAND(CmdAlbumItemTitle);
LUMIVAULT_ITEM_TEXT_COMMAND(CmdAlbumItemSubject);
LUMIVAULT_ITEM_TEXT_COMMAND(CmdAlbumItemCopyright);
// An item without a notes record is named in the hint but left alone.
LUMIVAULT_ITEM_TEXT_COMMAND(CmdAlbumItemNotes);

// The authors, a list of names per item; setting a list gives the item an authors record.
class CmdAlbumItemAuthors : public CmdAlbumItemTextProperty {
    DECLARE_DYNAMIC(CmdAlbumItemAuthors)

public:
    CmdAlbumItemAuthors(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CStringArray& authors,
                        BOOL writeBack);
    CmdAlbumItemAuthors(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                        const std::vector<CStringArray>& perItem, BOOL writeBack);

protected:
    TextValue GetValue(AlbumItem* item) override;
    void SetValue(AlbumItem* item, const TextValue& value) override;
};
