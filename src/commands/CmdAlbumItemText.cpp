/*
 * Edits the text properties of album items with undo. The constructor of a concrete command hands
 * its values to Init, which stores them next to each item's old value; Do, Undo and Redo then all
 * go through Apply, which picks a value per item, writes it through the virtual SetValue and
 * broadcasts one hint. Single strings travel as one-entry lists, so titles, notes and author lists
 * share the same storage and loop. Old values are read at construction, so a command has to be
 * built while the items still hold what Undo must bring back.
 */
#include "src/commands/CmdAlbumItemText.h"

#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CmdAlbumItemTextProperty, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumItemSingleText, CmdAlbumItemTextProperty)
IMPLEMENT_DYNAMIC(CmdAlbumItemTitle, CmdAlbumItemSingleText)
IMPLEMENT_DYNAMIC(CmdAlbumItemSubject, CmdAlbumItemSingleText)
IMPLEMENT_DYNAMIC(CmdAlbumItemCopyright, CmdAlbumItemSingleText)
IMPLEMENT_DYNAMIC(CmdAlbumItemNotes, CmdAlbumItemSingleText)
IMPLEMENT_DYNAMIC(CmdAlbumItemAuthors, CmdAlbumItemTextProperty)

namespace {

TextValue ToValue(const CStringArray& list)
{
    return TextValue(list.begin(), list.end());
}

CStringArray ToList(const TextValue& value)
{
    CStringArray list;
    for (const CString& entry : value)
        list.Add(entry);
    return list;
}

} // namespace

CmdAlbumItemTextProperty::CmdAlbumItemTextProperty(UINT undoTextId, BOOL modifies, int hintId, BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack), m_hintId(hintId)
{
}

CmdAlbumItemTextProperty::~CmdAlbumItemTextProperty() = default;

// Reads the old values through the virtual GetValue, so it has to be called from the constructor
// body of a class that implements it; from this base's own constructor the call would reach a pure
// virtual. Callers pass either common or perItem and null for the other. Both are copied, so
// pointers to locals are fine.
void CmdAlbumItemTextProperty::Init(const CPtrArray& items, const TextValue* common, const TextValues* perItem)
{
    m_perItem = perItem ? TRUE : FALSE;
    if (common)
        m_newValue = *common;
    INT_PTR count = items.GetSize();
    if (perItem)
        count = std::min<INT_PTR>(count, static_cast<INT_PTR>(perItem->size()));
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item)
            continue;
        m_items.Add(item);
        m_oldValues.push_back(GetValue(item));
        // Pushed only for items that were kept, so the index matches m_items and not the input:
        // items {A, null, B} with values {x, y, z} store {x, z}.
        if (perItem)
            m_perItemValues.push_back((*perItem)[static_cast<std::size_t>(i)]);
    }
}

void CmdAlbumItemTextProperty::Apply(BOOL useOld, int step)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Old values win when undoing; otherwise m_perItem decides between the item's own entry
        // and the common value. A common command has an empty m_perItemValues, which must not be
        // indexed.
        const TextValue& value = useOld ? m_oldValues[index] : m_perItem ? m_perItemValues[index] : m_newValue;
        SetValue(static_cast<AlbumItem*>(m_items[i]), value);
    }
    BroadcastItemsHint(m_hintId, step, ItemPropertyHintReceivers, ItemPropertyHintModes, m_items.Items(), m_writeBack);
}

void CmdAlbumItemTextProperty::Do()
{
    CmdAlbumDocument::Do();
    Apply(FALSE, HintStepDo);
}

void CmdAlbumItemTextProperty::Undo()
{
    Apply(TRUE, HintStepUndo);
}

void CmdAlbumItemTextProperty::Redo()
{
    Apply(FALSE, HintStepRedo);
}

BOOL CmdAlbumItemTextProperty::MergeWith(Cmd* newer)
{
    // The exact runtime class is compared, so a title edit does not merge with a subject edit, and
    // the cast below is valid.
    if (!newer || newer->GetRuntimeClass() != GetRuntimeClass())
        return FALSE;
    auto* other = static_cast<CmdAlbumItemTextProperty*>(newer);
    // The sizes are compared first because std::equal gets no end for the second range. Items are
    // compared as pointers by position, so {A, B} and {B, A} stay two steps.
    if (other->m_items.GetSize() != m_items.GetSize() ||
        !std::equal(m_items.Items().begin(), m_items.Items().end(), other->m_items.Items().begin()))
        return FALSE;
    // The new values and m_perItem are taken over together, as Apply relies on the flag matching
    // the stored lists. m_oldValues is left alone: after title edits from a to b and from b to c,
    // Undo gives a and Redo gives c.
    m_newValue = other->m_newValue;
    m_perItemValues = other->m_perItemValues;
    m_perItem = other->m_perItem;
    m_writeBack = other->m_writeBack;
    return TRUE;
}

void CmdAlbumItemSingleText::InitText(const CPtrArray& items, const CString& text)
{
    const TextValue value{text};
    Init(items, &value, nullptr);
}

void CmdAlbumItemSingleText::InitTexts(const CPtrArray& items, const CStringArray& texts)
{
    TextValues values;
    for (const CString& text : texts)
        values.push_back(TextValue{text});
    Init(items, nullptr, &values);
}

TextValue CmdAlbumItemSingleText::GetValue(AlbumItem* item)
{
    return TextValue{GetText(item)};
}

void CmdAlbumItemSingleText::SetValue(AlbumItem* item, const TextValue& value)
{
    // An empty list becomes an empty string, as front() on an empty vector is undefined.
    SetText(item, value.empty() ? CString() : value.front());
}

// Writes the bodies for a property that the item itself gets and sets as a string. The notes
// command is spelled out below instead, since its text sits in a separate record that may be null.
#define LUMIVAULT_ITEM_TEXT_COMMAND_BODY(class_name, hint_id, getter, setter)                                \
    class_name::class_name(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CString& text,      \
                           BOOL writeBack)                                                                   \
        : CmdAlbumItemSingleText(undoTextId, modifies, hint_id, writeBack)                                   \
    {                                                                                                        \
        InitText(items, text);                                                                               \
    }                                                                                                        \
    class_name::class_name(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CStringArray& texts, \
                           BOOL writeBack)                                                                   \
        : CmdAlbumItemSingleText(undoTextId, modifies, hint_id, writeBack)                                   \
    {                                                                                                        \
        InitTexts(items, texts);                                                                             \
    }                                                                                                        \
    CString class_name::GetText(AlbumItem* item) { return item->getter(); }                                 \
    void class_name::SetText(AlbumItem* item, const CString& text) { item->setter(text); }

LUMIVAULT_ITEM_TEXT_COMMAND_BODY(CmdAlbumItemTitle, HintItemTitle, GetTitle, SetTitle)
LUMIVAULT_ITEM_TEXT_COMMAND_BODY(CmdAlbumItemSubject, HintItemSubject, GetSubject, SetSubject)
LUMIVAULT_ITEM_TEXT_COMMAND_BODY(CmdAlbumItemCopyright, HintItemCopyright, GetCopyright, SetCopyright)

CmdAlbumItemNotes::CmdAlbumItemNotes(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CString& text,
                                     BOOL writeBack)
    : CmdAlbumItemSingleText(undoTextId, modifies, HintItemNotes, writeBack)
{
    InitText(items, text);
}

CmdAlbumItemNotes::CmdAlbumItemNotes(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                     const CStringArray& texts, BOOL writeBack)
    : CmdAlbumItemSingleText(undoTextId, modifies, HintItemNotes, writeBack)
{
    InitTexts(items, texts);
}

CString CmdAlbumItemNotes::GetText(AlbumItem* item)
{
    AlbumItemNotes* notes = item->GetNotes();
    return notes ? notes->GetText() : CString();
}

void CmdAlbumItemNotes::SetText(AlbumItem* item, const CString& text)
{
    if (AlbumItemNotes* notes = item->GetNotes())
        notes->SetText(text);
}

CmdAlbumItemAuthors::CmdAlbumItemAuthors(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                         const CStringArray& authors, BOOL writeBack)
    : CmdAlbumItemTextProperty(undoTextId, modifies, HintItemAuthors, writeBack)
{
    const TextValue value = ToValue(authors);
    Init(items, &value, nullptr);
}

CmdAlbumItemAuthors::CmdAlbumItemAuthors(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                         const std::vector<CStringArray>& perItem, BOOL writeBack)
    : CmdAlbumItemTextProperty(undoTextId, modifies, HintItemAuthors, writeBack)
{
    TextValues values;
    for (const CStringArray& list : perItem)
        values.push_back(ToValue(list));
    Init(items, nullptr, &values);
}

TextValue CmdAlbumItemAuthors::GetValue(AlbumItem* item)
{
    AlbumItemAuthors* authors = item->GetAuthors();
    // An item without an authors record saves an empty list, and Undo hands that empty list to
    // SetAuthors.
    return authors ? ToValue(authors->GetList()) : TextValue();
}

void CmdAlbumItemAuthors::SetValue(AlbumItem* item, const TextValue& value)
{
    item->SetAuthors(ToList(value));
}
