#pragma once
// The undoable changes of the tag forest and of the tags items carry: add, delete, insert,
// attach, detach, rename and re-parent, each broadcasting its tag hint.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"
#include "src/document/Hint.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagHierarchy.h"
#include "src/tags/TagHints.h"

#include <vector>

class AlbumItem;

// Undo texts of the tag commands.

// Receivers and modes of the tag hints.
inline constexpr int TagHintTreeReceivers = HintReceiverTags;
inline constexpr int TagHintReceivers = HintReceiverTags | HintReceiverAlbumView;

// The attach hint, which also names the tag the attach animation shows (null: all its tags).
// The animate flag travels as the ItemTagHint option.
class ItemTagAttachHint : public ItemTagHint {
    DECLARE_DYNCREATE(ItemTagAttachHint)

public:
    using ItemTagHint::ItemTagHint;
    using ItemTagHint::CopyFrom;
    virtual void CopyFrom(const ItemTagAttachHint& other);

    void SetAnimate(BOOL animate) { SetOption(animate ? 1 : 0); }
    BOOL GetAnimate() const { return GetOption() != 0; }
    void SetAnimationTag(AlbumItemTag* tag) { m_animationTag = tag; }
    AlbumItemTag* GetAnimationTag() const { return m_animationTag; }

private:
    AlbumItemTag* m_animationTag = nullptr;
};

// The document's top-level tag list as the commands use it; every call goes to the album's
// record host and does nothing without one.
namespace TopLevelTags {
BOOL Find(AlbumItemTag* tag, int& index);
void Add(AlbumItemTag* tag);
void Remove(AlbumItemTag* tag);
// The index is clamped to the list, so a stray position never leaves the tag out of the forest.
void Insert(AlbumItemTag* tag, int index);
} // namespace TopLevelTags

using TagLists = std::vector<CPtrArray>;

// The tag that a tree command places or takes out, and the parent it belongs under (null:
// top level), one reference each.
class CmdItemTagPlacement : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagPlacement)

public:
    ~CmdItemTagPlacement() override;

    void Do() override;
    void Redo() override;

    AlbumItemTag* GetTag() const { return m_tag; }
    AlbumItemTag* GetParent() const { return m_parent; }
    // Runs as the inverse of an undone placement: the tree's hint names the undo step, so the
    // receivers put the tag back (or take it out) quietly.
    void RunAsUndo();

protected:
    // Keeps the tag and its current parent.
    CmdItemTagPlacement(UINT undoTextId, BOOL modifies, AlbumItemTag* tag);
    // A new tag under parent (null: top level); an empty name makes no tag.
    CmdItemTagPlacement(UINT undoTextId, BOOL modifies, AlbumItemTag* parent, const CString& name,
                        Kernel::CPtr<AlbumItemTagIcon> icon);
    // Does nothing without a tag.
    virtual void Apply(int step) = 0;
    // The undo of an add or an insert: a delete of the tag, run at once.
    void UndoByDelete();

    Kernel::CPtr<AlbumItemTag> m_tag;
    Kernel::CPtr<AlbumItemTag> m_parent;
};

class CmdItemTagAdd : public CmdItemTagPlacement {
    DECLARE_DYNAMIC(CmdItemTagAdd)

public:
    CmdItemTagAdd(UINT undoTextId, BOOL modifies, AlbumItemTag* tag);
    CmdItemTagAdd(UINT undoTextId, BOOL modifies, AlbumItemTag* parent, const CString& name,
                  Kernel::CPtr<AlbumItemTagIcon> icon);

    void Undo() override { UndoByDelete(); }

protected:
    void Apply(int step) override;
};

class CmdItemTagDelete : public CmdItemTagPlacement {
    DECLARE_DYNAMIC(CmdItemTagDelete)

public:
    CmdItemTagDelete(UINT undoTextId, BOOL modifies, AlbumItemTag* tag);

    void Undo() override;

    int GetPosition() const { return m_position; }

protected:
    void Apply(int step) override;

private:
    int m_position = -1;
};

class CmdItemTagInsert : public CmdItemTagPlacement {
    DECLARE_DYNAMIC(CmdItemTagInsert)

public:
    CmdItemTagInsert(UINT undoTextId, BOOL modifies, AlbumItemTag* tag, int position);
    CmdItemTagInsert(UINT undoTextId, BOOL modifies, AlbumItemTag* parent, const CString& name, int position);

    void Undo() override { UndoByDelete(); }

protected:
    void Apply(int step) override;

private:
    int m_position;
};

// What one item gained (attach) or lost (detach): the item and those tags, one reference each.
struct ItemTagRecord {
    Kernel::CPtr<AlbumItem> item;
    CountedList<AlbumItemTag> tags;
};

class CmdItemTagAttach : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagAttach)

public:
    CmdItemTagAttach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CPtrArray& tags, BOOL animate,
                     BOOL writeBack);
    // List i for item i; items without a list are left out.
    CmdItemTagAttach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const TagLists& perItem, BOOL animate,
                     BOOL writeBack);
    ~CmdItemTagAttach() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

    void SetAnimationTag(AlbumItemTag* tag);
    AlbumItemTag* GetAnimationTag() const { return m_animationTag; }
    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    const ItemTagRecord& GetRecord(int index) const { return m_records[static_cast<std::size_t>(index)]; }

private:
    void AddRecord(AlbumItem* item, const CPtrArray& tags);
    BOOL HasNothingToAttach() const;
    void HintTags(CPtrArray& out) const;
    void Attach(int step, BOOL animate, AlbumItemTag* animationTag);

    BOOL m_writeBack;
    BOOL m_animate;
    BOOL m_perItem;
    Kernel::CPtr<AlbumItemTag> m_animationTag;
    TagLists m_perItemTags;
    std::vector<ItemTagRecord> m_records;
    CountedList<AlbumItemTag> m_sharedTags;
};

class CmdItemTagDetach : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagDetach)

public:
    CmdItemTagDetach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CPtrArray& tags, BOOL writeBack);
    CmdItemTagDetach(UINT undoTextId, BOOL modifies, const CPtrArray& items, const TagLists& perItem,
                     BOOL writeBack);
    ~CmdItemTagDetach() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    const ItemTagRecord& GetRecord(int index) const { return m_records[static_cast<std::size_t>(index)]; }

private:
    void Build(const CPtrArray& items, const TagLists& perItem);
    void Detach(int step);

    BOOL m_writeBack;
    std::vector<ItemTagRecord> m_records;
    std::vector<CountedList<AlbumItemTag>> m_perItemTags;
    CPtrArray m_allTags;
};

class CmdItemTagName : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagName)

public:
    // A null tag makes a command that changes nothing.
    CmdItemTagName(UINT undoTextId, BOOL modifies, AlbumItemTag* tag, const CString& name, BOOL writeBack);
    ~CmdItemTagName() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    BOOL MergeWith(Cmd* newer) override;

    const CString& GetNewName() const { return m_newName; }
    const CString& GetOldName() const { return m_oldName; }

private:
    void Apply(const CString& name, int step);

    Kernel::CPtr<AlbumItemTag> m_tag;
    CString m_newName;
    CString m_oldName;
    BOOL m_writeBack;
};

class CmdItemTagReParent : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagReParent)

public:
    CmdItemTagReParent(UINT undoTextId, BOOL modifies, AlbumItemTag* tag, AlbumItemTag* newParent, int position);
    ~CmdItemTagReParent() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply();
    void Send(int step, AlbumItemTag* previousParent);

    AlbumItemTagHierarchy m_snapshot;
    Kernel::CPtr<AlbumItemTag> m_tag;
    Kernel::CPtr<AlbumItemTag> m_newParent;
    Kernel::CPtr<AlbumItemTag> m_oldParent;
    int m_newPosition;
    int m_oldPosition = -1;
};
