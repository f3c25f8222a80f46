#pragma once
// AlbumItemTagCtrlItem: one row of the tag tree, a tag of the album placed in the tree with its
// child rows, its measured name, how many album items carry the tag, the tag's state in the
// album view's tag search, whether it is expanded and where it lies. A row owns its children.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/gdi/GdiObjects.h"
#include "src/base/ArraySort.h"

class AlbumItemTag;
class AlbumItemTagCtrl;

// The states of a tag in the photowell's tag search, as the rows keep them.
enum TagSearchState { TagSearchIncluded = 0, TagSearchUnused = 1, TagSearchExcluded = 2 };

class AlbumItemTagCtrlItem {
public:
    AlbumItemTagCtrlItem() = default;
    virtual ~AlbumItemTagCtrlItem();
    AlbumItemTagCtrlItem(const AlbumItemTagCtrlItem&) = delete;
    AlbumItemTagCtrlItem& operator=(const AlbumItemTagCtrlItem&) = delete;

    // Binds the row and joins the parent's children, then measures and counts.
    void Init(AlbumItemTagCtrl* owner, AlbumItemTagCtrlItem* parent, AlbumItemTag* tag);
    // Deletes the children, leaves the parent and lets the tag go.
    void Clear();
    void MeasureName();
    void UpdateSearchState();
    void UpdateItemCount();

    int GetChildCount() const { return static_cast<int>(m_children.GetSize()); }
    AlbumItemTagCtrlItem* GetChild(int index) const;
    BOOL FindChild(const AlbumItemTagCtrlItem* row, int& index) const;
    void AddChild(AlbumItemTagCtrlItem* row);
    void InsertChild(AlbumItemTagCtrlItem* row, int index);
    void RemoveChild(AlbumItemTagCtrlItem* row);
    void RemoveAllChildren();
    void SetParent(AlbumItemTagCtrlItem* parent);

    void MarkExpanded() { m_expanded = TRUE; }
    void ClearExpandedFlag() { m_expanded = FALSE; }
    BOOL IsExpanded() const { return m_expanded; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }

    int GetDepth() const;
    // The top-level ancestor; null for a top-level row.
    AlbumItemTagCtrlItem* GetRoot() const;
    int GetSubtreeDepth() const;
    CRect GetVisibleBounds() const;
    BOOL IsShown() const;
    BOOL IsAncestorOf(const AlbumItemTagCtrlItem* row) const;
    void CollectDescendants(CPtrArray& out) const;
    virtual void SortChildren(BOOL ascending, BOOL recursive);

    AlbumItemTagCtrl* GetOwner() const { return m_owner; }
    AlbumItemTagCtrlItem* GetParent() const { return m_parent; }
    AlbumItemTag* GetTag() const { return m_tag; }
    CSize GetNameExtent() const { return m_nameExtent; }
    int GetSearchState() const { return m_searchState; }
    int GetItemCount() const { return m_itemCount; }
    void SetItemCount(int count) { m_itemCount = count; }
    // Neither a smart tag nor the unassigned tag: a tag the user made, renames and moves.
    BOOL IsOrdinary() const;
    const CTypedPtrArray<CPtrArray, AlbumItemTagCtrlItem*>& GetChildren() const { return m_children; }

private:
    AlbumItemTagCtrl* m_owner = nullptr;
    AlbumItemTagCtrlItem* m_parent = nullptr;
    AlbumItemTag* m_tag = nullptr;
    CSize m_nameExtent{0, 0};
    int m_searchState = TagSearchUnused;
    int m_itemCount = 0;
    BOOL m_expanded = FALSE;
    CRect m_rect{0, 0, 0, 0};
    CTypedPtrArray<CPtrArray, AlbumItemTagCtrlItem*> m_children;
};

// Sibling order by tag name: case does not matter, except between names that differ only in it,
// where the code units decide (upper case first). Digits compare one by one ("10" before "9").
class AlbumItemTagCtrlNameSort : public ArraySort<AlbumItemTagCtrlItem*> {
public:
    BOOL IsLess(AlbumItemTagCtrlItem* const* a, AlbumItemTagCtrlItem* const* b) override;
    BOOL IsGreater(AlbumItemTagCtrlItem* const* a, AlbumItemTagCtrlItem* const* b) override;
    static int Compare(const CString& a, const CString& b);
};

// The font of row names: the face at the height (negative: the character height in pixels),
// normal weight, default character set.
BOOL CreateNameFont(const CString& face, int height, CFont& font);

// The text engine's length units per inch (1000 a point).
int GetTextUnitsPerInch();
