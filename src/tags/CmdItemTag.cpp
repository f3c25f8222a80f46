#include "src/tags/CmdItemTag.h"

#include "resources/ResourceIds.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumRecordHost.h"
#include "src/tags/TagHints.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(ItemTagAttachHint, ItemTagHint)
IMPLEMENT_DYNAMIC(CmdItemTagPlacement, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemTagAdd, CmdItemTagPlacement)
IMPLEMENT_DYNAMIC(CmdItemTagDelete, CmdItemTagPlacement)
IMPLEMENT_DYNAMIC(CmdItemTagInsert, CmdItemTagPlacement)
IMPLEMENT_DYNAMIC(CmdItemTagAttach, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemTagDetach, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemTagName, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemTagReParent, CmdAlbumDocument)

namespace {

void SendTreeHint(int id, int step, AlbumItemTag* tag)
{
    ItemTagHint hint(id, step, TagHintTreeReceivers, HintModesAny);
    hint.SetTag(tag);
    BroadcastToAlbum(hint);
}

// Sorted by pointer value, duplicates removed.
void SortUnique(CPtrArray& tags)
{
    std::vector<void*> sorted(tags.begin(), tags.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    tags.RemoveAll();
    for (void* tag : sorted)
        tags.Add(tag);
}

// The non-null tags of a list that the item does (carried) or does not (!carried) carry.
void TagsByCarrying(AlbumItem* item, const CPtrArray& list, BOOL carried, CPtrArray& out)
{
    for (void* entry : list) {
        auto* tag = static_cast<AlbumItemTag*>(entry);
        int index = -1;
        if (tag && (item->FindTag(tag, index) ? TRUE : FALSE) == carried)
            out.Add(tag);
    }
}

void WithoutNulls(const CPtrArray& list, CPtrArray& out)
{
    out.RemoveAll();
    for (void* entry : list) {
        if (entry)
            out.Add(entry);
    }
}

// Item i with list i, both without nulls; items past the end of the lists are left out.
template <class Visit>
void ForEachItemAndList(const CPtrArray& items, const TagLists& perItem, Visit visit)
{
    const std::size_t count = std::min(perItem.size(), static_cast<std::size_t>(items.GetSize()));
    for (std::size_t i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[static_cast<INT_PTR>(i)]);
        if (!item)
            continue;
        CPtrArray list;
        WithoutNulls(perItem[i], list);
        visit(item, list);
    }
}

void PlaceTag(AlbumItemTag* tag, AlbumItemTag* parent, int position)
{
    if (parent)
        parent->InsertChild(tag, position);
    else
        TopLevelTags::Insert(tag, position);
}

void TakeOut(AlbumItemTag* tag, AlbumItemTag* parent)
{
    if (parent)
        parent->RemoveChild(tag);
    else
        TopLevelTags::Remove(tag);
}

} // namespace

void ItemTagAttachHint::CopyFrom(const ItemTagAttachHint& other)
{
    if (this == &other)
        return;
    ItemTagHint::CopyFrom(other);
    m_animationTag = other.m_animationTag;
}

namespace TopLevelTags {

BOOL Find(AlbumItemTag* tag, int& index)
{
    index = -1;
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host || !tag)
        return FALSE;
    CPtrArray list;
    host->GetTopLevelTags(list);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] == tag) {
            index = static_cast<int>(i);
            return TRUE;
        }
    }
    return FALSE;
}

void Add(AlbumItemTag* tag)
{
    if (AlbumRecordHost* host = GetAlbumRecordHost(); host && tag)
        host->AddTopLevelTag(tag);
}

void Remove(AlbumItemTag* tag)
{
    if (AlbumRecordHost* host = GetAlbumRecordHost(); host && tag)
        host->RemoveTopLevelTag(tag);
}

void Insert(AlbumItemTag* tag, int index)
{
    AlbumRecordHost* host = GetAlbumRecordHost();
    if (!host || !tag || tag->GetParent())
        return;
    int current = -1;
    if (Find(tag, current))
        return;
    CPtrArray list;
    host->GetTopLevelTags(list);
    index = std::clamp(index, 0, static_cast<int>(list.GetSize()));
    if (g_pAlbumDoc && host == static_cast<AlbumRecordHost*>(g_pAlbumDoc)) {
        g_pAlbumDoc->InsertTopLevelTag(tag, index);
        return;
    }
    // Another host only appends, keeping ordinary tags before the smart ones: the tags from
    // the index on leave the list and come back after the new tag, in their order.
    CountedList<AlbumItemTag> moved;
    for (INT_PTR i = index; i < list.GetSize(); ++i)
        moved.Add(static_cast<AlbumItemTag*>(list[i]));
    for (INT_PTR i = 0; i < moved.GetSize(); ++i)
        host->RemoveTopLevelTag(moved[i]);
    host->AddTopLevelTag(tag);
    for (INT_PTR i = 0; i < moved.GetSize(); ++i)
        host->AddTopLevelTag(moved[i]);
}

} // namespace TopLevelTags

// ---- add, delete and insert ----

CmdItemTagPlacement::CmdItemTagPlacement(UINT undoTextId, BOOL modifies, AlbumItemTag* tag)
    : CmdAlbumDocument(undoTextId, modifies), m_tag(tag), m_parent(tag ? tag->GetParent() : nullptr)
{
}

CmdItemTagPlacement::CmdItemTagPlacement(UINT undoTextId, BOOL modifies, AlbumItemTag* parent, const CString& name,
                                         Kernel::CPtr<AlbumItemTagIcon> icon)
    : CmdAlbumDocument(undoTextId, modifies)
{
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    if (!tag->Init(parent, name, nullptr))
        return;
    tag->SetIcon(icon);
    m_tag = tag;
    m_parent = parent;
}

CmdItemTagPlacement::~CmdItemTagPlacement() = default;

void CmdItemTagPlacement::Do()
{
    CmdAlbumDocument::Do();
    Apply(HintStepDo);
}

void CmdItemTagPlacement::Redo()
{
    Apply(HintStepRedo);
}

void CmdItemTagPlacement::RunAsUndo()
{
    CmdAlbumDocument::Do();
    Apply(HintStepUndo);
}

void CmdItemTagPlacement::UndoByDelete()
{
    if (!m_tag)
        return;
    Kernel::CPtr<CmdItemTagDelete> remove(new CmdItemTagDelete(IDS_DELETE_ITEM_TAG, GetModifiesDocument(), m_tag));
    remove->RunAsUndo();
}

CmdItemTagAdd::CmdItemTagAdd(UINT undoTextId, BOOL modifies, AlbumItemTag* tag)
    : CmdItemTagPlacement(undoTextId, modifies, tag)
{
}

CmdItemTagAdd::CmdItemTagAdd(UINT undoTextId, BOOL modifies, AlbumItemTag* parent, const CString& name,
                             Kernel::CPtr<AlbumItemTagIcon> icon)
    : CmdItemTagPlacement(undoTextId, modifies, parent, name, icon)
{
}

void CmdItemTagAdd::Apply(int step)
{
    if (!m_tag)
        return;
    if (m_parent)
        m_parent->AddChild(m_tag);
    else
        TopLevelTags::Add(m_tag);
    SendTreeHint(HintTagAdd, step, m_tag);
}

CmdItemTagDelete::CmdItemTagDelete(UINT undoTextId, BOOL modifies, AlbumItemTag* tag)
    : CmdItemTagPlacement(undoTextId, modifies, tag)
{
    if (m_parent)
        m_parent->FindChild(m_tag, m_position);
    else if (m_tag)
        TopLevelTags::Find(m_tag, m_position);
}

void CmdItemTagDelete::Apply(int step)
{
    if (!m_tag)
        return;
    TakeOut(m_tag, m_parent);
    SendTreeHint(HintTagDelete, step, m_tag);
}

void CmdItemTagDelete::Undo()
{
    if (!m_tag)
        return;
    if (m_parent)
        m_tag->SetParent(m_parent);
    Kernel::CPtr<CmdItemTagInsert> insert(
        new CmdItemTagInsert(IDS_ADD_ITEM_TAG, GetModifiesDocument(), m_tag, std::max(m_position, 0)));
    insert->RunAsUndo();
}

CmdItemTagInsert::CmdItemTagInsert(UINT undoTextId, BOOL modifies, AlbumItemTag* tag, int position)
    : CmdItemTagPlacement(undoTextId, modifies, tag), m_position(position)
{
}

CmdItemTagInsert::CmdItemTagInsert(UINT undoTextId, BOOL modifies, AlbumItemTag* parent, const CString& name,
                                   int position)
    : CmdItemTagPlacement(undoTextId, modifies, parent, name, nullptr), m_position(position)
{
}

void CmdItemTagInsert::Apply(int step)
{
    if (!m_tag)
        return;
    PlaceTag(m_tag, m_parent, m_position);
    SendTreeHint(HintTagAdd, step, m_tag);
}

// ---- attach ----

CmdItemTagAttach::CmdItemTagAttach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CPtrArray& tags,
                                   BOOL animate, BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack), m_animate(animate), m_perItem(FALSE)
{
    CPtrArray shared;
    WithoutNulls(tags, shared);
    m_sharedTags.Append(shared);
    for (void* item : items)
        AddRecord(static_cast<AlbumItem*>(item), m_sharedTags.Items());
}

CmdItemTagAttach::CmdItemTagAttach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const TagLists& perItem,
                                   BOOL animate, BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack), m_animate(animate), m_perItem(TRUE)
{
    ForEachItemAndList(items, perItem, [this](AlbumItem* item, const CPtrArray& list) {
        m_perItemTags.push_back(list);
        AddRecord(item, list);
    });
}

CmdItemTagAttach::~CmdItemTagAttach() = default;

void CmdItemTagAttach::AddRecord(AlbumItem* item, const CPtrArray& tags)
{
    if (!item)
        return;
    ItemTagRecord& record = m_records.emplace_back();
    record.item = item;
    CPtrArray missing;
    TagsByCarrying(item, tags, FALSE, missing);
    record.tags.Append(missing);
}

void CmdItemTagAttach::SetAnimationTag(AlbumItemTag* tag)
{
    m_animationTag = tag;
}

BOOL CmdItemTagAttach::HasNothingToAttach() const
{
    if (m_records.empty())
        return TRUE;
    if (!m_perItem)
        return m_sharedTags.IsEmpty();
    return std::all_of(m_perItemTags.begin(), m_perItemTags.end(), [](const CPtrArray& list) { return list.IsEmpty(); });
}

void CmdItemTagAttach::HintTags(CPtrArray& out) const
{
    out.RemoveAll();
    for (std::size_t i = 0; i < m_records.size(); ++i)
        out.Append(m_perItem ? m_perItemTags[i] : m_sharedTags.Items());
    SortUnique(out);
}

void CmdItemTagAttach::Attach(int step, BOOL animate, AlbumItemTag* animationTag)
{
    if (HasNothingToAttach())
        return;
    CPtrArray items;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        items.Add(m_records[i].item);
        m_records[i].item->AttachTags(m_perItem ? m_perItemTags[i] : m_sharedTags.Items());
    }
    CPtrArray tags;
    HintTags(tags);
    ItemTagAttachHint hint(HintTagAttach, step, TagHintReceivers, HintModesPhotowellNoTimeline);
    hint.SetTags(tags);
    hint.SetItems(items);
    hint.SetAnimate(animate);
    hint.SetWriteBack(m_writeBack);
    hint.SetAnimationTag(animationTag);
    BroadcastToAlbum(hint);
}

void CmdItemTagAttach::Do()
{
    CmdAlbumDocument::Do();
    Attach(HintStepDo, m_animate, m_animationTag);
}

void CmdItemTagAttach::Undo()
{
    CPtrArray items;
    for (ItemTagRecord& record : m_records) {
        items.Add(record.item);
        record.item->DetachTags(record.tags.Items());
    }
    CPtrArray tags;
    HintTags(tags);
    ItemTagAttachHint hint(HintTagAttach, HintStepUndo, TagHintReceivers, HintModesPhotowellNoTimeline);
    hint.SetTags(tags);
    hint.SetItems(items);
    hint.SetWriteBack(m_writeBack);
    BroadcastToAlbum(hint);
}

void CmdItemTagAttach::Redo()
{
    Attach(HintStepRedo, FALSE, nullptr);
}

// ---- detach ----

CmdItemTagDetach::CmdItemTagDetach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CPtrArray& tags,
                                   BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack)
{
    Build(items, TagLists(static_cast<std::size_t>(items.GetSize()), tags));
}

CmdItemTagDetach::CmdItemTagDetach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const TagLists& perItem,
                                   BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack)
{
    Build(items, perItem);
}

void CmdItemTagDetach::Build(const CPtrArray& items, const TagLists& perItem)
{
    ForEachItemAndList(items, perItem, [this](AlbumItem* item, const CPtrArray& list) {
        m_allTags.Append(list);
        m_perItemTags.emplace_back().Append(list);
        ItemTagRecord& record = m_records.emplace_back();
        record.item = item;
        CPtrArray carried;
        TagsByCarrying(item, list, TRUE, carried);
        record.tags.Append(carried);
    });
    SortUnique(m_allTags);
}

CmdItemTagDetach::~CmdItemTagDetach() = default;

void CmdItemTagDetach::Detach(int step)
{
    if (m_records.empty())
        return;
    CPtrArray items;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        items.Add(m_records[i].item);
        m_records[i].item->DetachTags(m_perItemTags[i].Items());
    }
    ItemTagHint hint(HintTagDetach, step, TagHintReceivers, HintModesPhotowellNoTimeline);
    hint.SetTags(m_allTags);
    hint.SetItems(items);
    hint.SetWriteBack(m_writeBack);
    BroadcastToAlbum(hint);
}

void CmdItemTagDetach::Do()
{
    CmdAlbumDocument::Do();
    Detach(HintStepDo);
}

void CmdItemTagDetach::Undo()
{
    CPtrArray items;
    for (ItemTagRecord& record : m_records) {
        items.Add(record.item);
        record.item->AttachTags(record.tags.Items());
    }
    ItemTagHint hint(HintTagDetach, HintStepUndo, TagHintReceivers, HintModesPhotowellNoTimeline);
    hint.SetTags(m_allTags);
    hint.SetItems(items);
    hint.SetWriteBack(m_writeBack);
    BroadcastToAlbum(hint);
}

void CmdItemTagDetach::Redo()
{
    Detach(HintStepRedo);
}

// ---- rename ----

CmdItemTagName::CmdItemTagName(UINT undoTextId, BOOL modifies, AlbumItemTag* tag, const CString& name,
                               BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_tag(tag), m_newName(name), m_writeBack(writeBack)
{
    if (m_tag)
        m_oldName = m_tag->GetName();
}

CmdItemTagName::~CmdItemTagName() = default;

void CmdItemTagName::Apply(const CString& name, int step)
{
    if (!m_tag)
        return;
    m_tag->SetName(name);
    ItemTagHint hint(HintTagName, step, TagHintReceivers, HintModesAny);
    hint.SetTag(m_tag);
    hint.SetWriteBack(m_writeBack);
    BroadcastToAlbum(hint);
}

void CmdItemTagName::Do()
{
    CmdAlbumDocument::Do();
    Apply(m_newName, HintStepDo);
}

void CmdItemTagName::Undo()
{
    Apply(m_oldName, HintStepUndo);
}

void CmdItemTagName::Redo()
{
    Apply(m_newName, HintStepRedo);
}

BOOL CmdItemTagName::MergeWith(Cmd* newer)
{
    auto* other = newer && newer->IsKindOf(RUNTIME_CLASS(CmdItemTagName)) ? static_cast<CmdItemTagName*>(newer) : nullptr;
    if (!other || !m_tag || other->m_tag != m_tag)
        return FALSE;
    m_newName = other->m_newName;
    return TRUE;
}

// ---- re-parent ----

CmdItemTagReParent::CmdItemTagReParent(UINT undoTextId, BOOL modifies, AlbumItemTag* tag, AlbumItemTag* newParent,
                                       int position)
    : CmdAlbumDocument(undoTextId, modifies), m_newPosition(position)
{
    m_snapshot.Snapshot();
    if (!tag)
        return;
    m_tag = tag;
    m_newParent = newParent;
    m_oldParent = tag->GetParent();
    if (m_oldParent)
        m_oldParent->FindChild(tag, m_oldPosition);
    else
        TopLevelTags::Find(tag, m_oldPosition);
}

CmdItemTagReParent::~CmdItemTagReParent() = default;

void CmdItemTagReParent::Apply()
{
    TakeOut(m_tag, m_oldParent);
    const int oldPosition = std::max(m_oldPosition, 0);
    if (m_newParent == m_tag || (m_newParent && m_newParent->IsDescendantOf(m_tag))) {
        // The tag cannot go below itself: its children first move up to its old place.
        int next = oldPosition;
        while (AlbumItemTag* child = m_tag->GetChild(0)) {
            if (m_oldParent) {
                child->SetParent(m_oldParent);
            } else {
                // Held here while it has no parent and no place in the list.
                Kernel::CPtr<AlbumItemTag> held(child);
                m_tag->RemoveChild(child);
                TopLevelTags::Insert(child, next++);
            }
        }
    }
    if (m_newParent == m_tag)
        PlaceTag(m_tag, m_oldParent, oldPosition + m_newPosition);
    else
        PlaceTag(m_tag, m_newParent, m_newPosition);
}

void CmdItemTagReParent::Send(int step, AlbumItemTag* previousParent)
{
    ItemTagReParentHint hint(HintTagReParent, step, TagHintReceivers, HintModesPhotowellNoTimeline);
    hint.SetTags(m_tag, previousParent);
    BroadcastToAlbum(hint);
}

void CmdItemTagReParent::Do()
{
    CmdAlbumDocument::Do();
    if (!m_tag)
        return;
    Apply();
    Send(HintStepDo, m_oldParent);
}

void CmdItemTagReParent::Undo()
{
    if (!m_tag)
        return;
    m_snapshot.Restore();
    Send(HintStepUndo, m_newParent);
}

void CmdItemTagReParent::Redo()
{
    if (!m_tag)
        return;
    Apply();
    Send(HintStepRedo, m_oldParent);
}
