/*
 * Links the rows of the tag tree into parent and child lists and works out what a row shows: the
 * size of its name, its tag's search state and its item count. A link is held at both ends, and
 * AddChild, RemoveChild and SetParent call one another until both ends agree. Init takes a
 * reference to the tag and Clear gives it back; the destructor runs Clear, so deleting a row takes
 * its whole subtree along. Depth and visibility are not stored but read from the links at each
 * call. Siblings are sorted in place by a name comparer.
 */
#include "src/frame/trees/AlbumItemTagCtrlItem.h"

#include <cwchar>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"

AlbumItemTagCtrlItem::~AlbumItemTagCtrlItem()
{
    Clear();
}

void AlbumItemTagCtrlItem::Init(AlbumItemTagCtrl* owner, AlbumItemTagCtrlItem* parent, AlbumItemTag* tag)
{
    m_owner = owner;
    m_tag = tag;
    if (m_tag != nullptr)
        m_tag->AddRef();
    if (parent != nullptr)
        parent->AddChild(this);
    // MeasureName and UpdateItemCount need both owner and tag, so they run after the assignments.
    // A null parent leaves the row top-level.
    MeasureName();
    UpdateSearchState();
    UpdateItemCount();
}

void AlbumItemTagCtrlItem::Clear()
{
    // Each delete runs the child's own Clear, which takes it out of m_children through
    // RemoveChild; that shrinks the array and ends the loop.
    while (m_children.GetSize() > 0)
        delete m_children[0];
    m_children.RemoveAll();
    if (m_parent != nullptr)
        m_parent->RemoveChild(this);
    if (m_tag != nullptr)
        m_tag->Release();
    m_tag = nullptr;
    m_owner = nullptr;
}

void AlbumItemTagCtrlItem::MeasureName()
{
    if (m_tag == nullptr || m_owner == nullptr)
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CFont font;
    CreateNameFont(m_owner->GetFontFace(), -m_owner->GetFontHeight(), font);
    // Without a usable font the name is measured in the DC's default one.
    CFont* previous = font.GetSafeHandle() != nullptr ? dc.SelectObject(&font) : nullptr;
    CRect area(0, 0, 0, 0);
    dc.DrawText(m_tag->GetName(), &area, DT_CALCRECT | DT_SINGLELINE);
    // The font is declared after the DC and so destroyed before it; it must be selected out first.
    if (previous != nullptr)
        dc.SelectObject(previous);
    m_nameExtent = CSize(area.Width(), area.Height());
}

void AlbumItemTagCtrlItem::UpdateSearchState()
{
    m_searchState = TagSearchUnused;
    PhotowellMode* mode = GetActivePhotowellMode();
    if (mode == nullptr || m_tag == nullptr)
        return;
    BOOL excluded = FALSE;
    if (mode->FindSearchTag(m_tag, excluded))
        m_searchState = excluded ? TagSearchExcluded : TagSearchIncluded;
}

void AlbumItemTagCtrlItem::UpdateItemCount()
{
    m_itemCount = m_tag != nullptr && m_owner != nullptr ? m_owner->CountItemsWithTag(m_tag) : 0;
}

AlbumItemTagCtrlItem* AlbumItemTagCtrlItem::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[index] : nullptr;
}

BOOL AlbumItemTagCtrlItem::FindChild(const AlbumItemTagCtrlItem* row, int& index) const
{
    for (int i = 0; i < GetChildCount(); ++i)
        if (m_children[i] == row) {
            index = i;
            return TRUE;
        }
    index = -1;
    return FALSE;
}

void AlbumItemTagCtrlItem::AddChild(AlbumItemTagCtrlItem* row)
{
    int index = -1;
    if (row == nullptr || FindChild(row, index))
        return;
    // SetParent detaches the row from a former parent and calls AddChild again, which stops at the
    // duplicate check because the row is already listed.
    m_children.Add(row);
    row->SetParent(this);
}

void AlbumItemTagCtrlItem::InsertChild(AlbumItemTagCtrlItem* row, int index)
{
    if (row == nullptr || index < 0)
        return;
    int current = -1;
    if (FindChild(row, current)) {
        // For a row already here, index is its place after the move: with A, B, C, moving A to 2
        // leaves B, C and then gives B, C, A. Index 3 is refused.
        if (index == current || index >= GetChildCount())
            return;
        m_children.RemoveAt(current);
    }
    m_children.InsertAt(index, row);
    row->SetParent(this);
}

void AlbumItemTagCtrlItem::RemoveChild(AlbumItemTagCtrlItem* row)
{
    int index = -1;
    if (!FindChild(row, index))
        return;
    // The entry goes first, so the RemoveChild that SetParent calls back finds nothing and
    // returns.
    m_children.RemoveAt(index);
    row->SetParent(nullptr);
    if (m_children.GetSize() == 0)
        m_expanded = FALSE;
}

void AlbumItemTagCtrlItem::RemoveAllChildren()
{
    while (GetChildCount() > 0)
        RemoveChild(m_children[0]);
}

void AlbumItemTagCtrlItem::SetParent(AlbumItemTagCtrlItem* parent)
{
    if (parent == m_parent)
        return;
    AlbumItemTagCtrlItem* old = m_parent;
    // Cleared before the old parent is told, so that the SetParent(nullptr) inside its RemoveChild
    // returns at once.
    m_parent = nullptr;
    if (old != nullptr)
        old->RemoveChild(this);
    m_parent = parent;
    if (parent != nullptr)
        parent->AddChild(this);
}

int AlbumItemTagCtrlItem::GetDepth() const
{
    int depth = 0;
    for (const AlbumItemTagCtrlItem* row = m_parent; row != nullptr; row = row->m_parent)
        ++depth;
    return depth;
}

AlbumItemTagCtrlItem* AlbumItemTagCtrlItem::GetRoot() const
{
    if (m_parent == nullptr)
        return nullptr;
    AlbumItemTagCtrlItem* row = m_parent;
    while (row->m_parent != nullptr)
        row = row->m_parent;
    return row;
}

int AlbumItemTagCtrlItem::GetSubtreeDepth() const
{
    // The result is a level counted from the top of the tree, not from this row: a childless row
    // at depth 2 gives 2.
    int deepest = GetDepth();
    for (int i = 0; i < GetChildCount(); ++i)
        deepest = std::max(deepest, m_children[i]->GetSubtreeDepth());
    return deepest;
}

CRect AlbumItemTagCtrlItem::GetVisibleBounds() const
{
    CRect bounds = m_rect;
    if (m_expanded)
        for (int i = 0; i < GetChildCount(); ++i) {
            const CRect child = m_children[i]->GetVisibleBounds();
            bounds.UnionRect(&bounds, &child);
        }
    return bounds;
}

BOOL AlbumItemTagCtrlItem::IsShown() const
{
    // A row is shown only if every ancestor is expanded; its own expanded flag plays no part.
    return m_parent == nullptr || (m_parent->m_expanded && m_parent->IsShown());
}

BOOL AlbumItemTagCtrlItem::IsAncestorOf(const AlbumItemTagCtrlItem* row) const
{
    for (const AlbumItemTagCtrlItem* up = row != nullptr ? row->m_parent : nullptr; up != nullptr; up = up->m_parent)
        if (up == this)
            return TRUE;
    return FALSE;
}

void AlbumItemTagCtrlItem::CollectDescendants(CPtrArray& out) const
{
    // Direct children come first, then each child's descendants in turn. With children B and C, D
    // under B, F under D and E under C, the order is B, C, D, F, E.
    for (int i = 0; i < GetChildCount(); ++i)
        out.Add(m_children[i]);
    for (int i = 0; i < GetChildCount(); ++i)
        m_children[i]->CollectDescendants(out);
}

void AlbumItemTagCtrlItem::SortChildren(BOOL ascending, BOOL recursive)
{
    AlbumItemTagCtrlNameSort sort;
    sort.Sort(ascending, m_children.GetData(), GetChildCount());
    if (recursive)
        for (int i = 0; i < GetChildCount(); ++i)
            m_children[i]->SortChildren(ascending, TRUE);
}

BOOL AlbumItemTagCtrlItem::IsOrdinary() const
{
    return m_tag != nullptr && !m_tag->IsSmart() && !m_tag->IsUnassigned();
}

int AlbumItemTagCtrlNameSort::Compare(const CString& a, const CString& b)
{
    CString lowerA = a;
    CString lowerB = b;
    lowerA.MakeLower();
    lowerB.MakeLower();
    // "apple" and "Apple" fold to the same text, so the second comparison decides; this keeps the
    // order of such names definite.
    const int folded = lowerA.Compare(lowerB);
    return folded != 0 ? folded : a.Compare(b);
}

namespace {

const CString& NameOf(const AlbumItemTagCtrlItem* row)
{
    static const CString none;
    return row != nullptr && row->GetTag() != nullptr ? row->GetTag()->GetName() : none;
}

} // namespace

BOOL AlbumItemTagCtrlNameSort::IsLess(AlbumItemTagCtrlItem* const* a, AlbumItemTagCtrlItem* const* b)
{
    return Compare(NameOf(*a), NameOf(*b)) < 0 ? TRUE : FALSE;
}

BOOL AlbumItemTagCtrlNameSort::IsGreater(AlbumItemTagCtrlItem* const* a, AlbumItemTagCtrlItem* const* b)
{
    return Compare(NameOf(*a), NameOf(*b)) > 0 ? TRUE : FALSE;
}

BOOL CreateNameFont(const CString& face, int height, CFont& font)
{
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfWeight = 400;
    logFont.lfCharSet = 1;
    // One element stays free for the terminator, so a longer face name is cut to 31 characters.
    const int length = std::min(face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < length; ++i)
        logFont.lfFaceName[i] = face[i];
    logFont.lfFaceName[length] = 0;
    return font.CreateFontIndirect(&logFont);
}

int GetTextUnitsPerInch()
{
    return 72000;
}
