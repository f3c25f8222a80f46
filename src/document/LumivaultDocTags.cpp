// The album document's tag tree: the default tags and tag icons, lookups, adding, inserting and
// removing top-level tags, and the tag order.
#include "src/document/LumivaultDoc.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "src/settings/LocalMachine.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "src/tags/AlbumItemTagIconCache.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The names of the built-in top-level tags.
constexpr UINT IDS_TAG_UNASSIGNED = 369;
constexpr UINT IDS_TAG_SMART_TEXT = 318;
constexpr UINT IDS_TAG_SMART_RATING = 317;
constexpr UINT IDS_TAG_SMART_FILE = 319;
constexpr UINT IDS_TAG_SMART_MEDIA_TYPE = 332;
constexpr UINT IDS_TAG_SMART_DATE = 320;
constexpr UINT IDS_TAG_SMART_IMPORT_SESSION = 444;

// Appends the tag and its descendants to out, parents before children. A negative wanted takes the
// whole subtree; otherwise only tags at that depth are added, and the descent ends there. For
// instance, with depth 0 and wanted 1 just the tag's direct children are added.
void AppendDepthFirst(AlbumItemTag* tag, CPtrArray& out, int depth, int wanted)
{
    if (wanted < 0 || depth == wanted)
        out.Add(tag);
    if (wanted >= 0 && depth >= wanted)
        return;
    for (int i = 0; i < tag->GetChildCount(); ++i)
        AppendDepthFirst(tag->GetChild(i), out, depth + 1, wanted);
}

} // namespace

CString LumivaultDoc::GetTagIconFolder()
{
    return PathWithoutTrailingSeparator(GetMachine()->GetTagIconDir());
}

// Loads each file of the icon folder into the cache, one level deep. A file that cannot be read as
// an icon is passed over without stopping the rest.
void LumivaultDoc::LoadTagIconFolder()
{
    const CString folder = GetTagIconFolder();
    if (folder.IsEmpty())
        return;
    std::vector<CString> sorted;
    CFileFind find;
    BOOL more = find.FindFile(PathJoin(folder, u"*.*"));
    while (more) {
        // CFileFind gives no file name until FindNextFile has been called, so this comes before
        // the name is read; its result says whether a further file follows.
        more = find.FindNextFile();
        if (!find.IsDots() && !find.IsDirectory())
            sorted.push_back(find.GetFileName());
    }
    // The folder's own order is arbitrary; icons load in name order.
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (const CString& name : sorted)
        LoadTagIconFile(name);
}

GUID LumivaultDoc::LoadTagIconFile(const CString& fileName)
{
    AlbumItemTagIconRef icon = LoadTagIcon(fileName);
    return icon ? icon->GetGuid() : GUID_NULL;
}

// Returns the cached icon of a file in the icon folder, or reads it and adds it to the cache. Tags
// that name the same file thus share one icon. The result is null without a cache, for an empty
// name or when the file cannot be read, and callers must expect that.
AlbumItemTagIconRef LumivaultDoc::LoadTagIcon(const CString& fileName)
{
    if (!m_tagIconCache || fileName.IsEmpty())
        return nullptr;
    const CString path = PathJoin(GetTagIconFolder(), fileName);
    O2DLtGeneral identity;
    if (AlbumItemTagIconRef found = m_tagIconCache->FindBySource(path, identity, nullptr))
        return found;
    AlbumItemTagIconRef icon(new AlbumItemTagIcon);
    if (!icon->InitFromFile(path))
        return nullptr;
    m_tagIconCache->AddBuiltInIcon(icon);
    return icon;
}

// Replaces the top-level tags with the default set in the order the rest of the document relies
// on: the unassigned tag first, then the plain tags, then the smart ones. GetTagInsertPosition and
// AddTopLevelTag find their places by that layout. The machine's default roots keep the machine's
// order and are not sorted here.
void LumivaultDoc::CreateDefaultTags()
{
    m_tags.RemoveAll();
    LocalMachine* machine = GetMachine();
    m_tagSortOrder = machine->GetDefaultTagOrder();
    Kernel::CPtr<AlbumItemTag> unassigned(new UnassignedAlbumItemTag);
    unassigned->Init(nullptr, LoadResString(IDS_TAG_UNASSIGNED), nullptr);
    m_tags.Add(unassigned);
    for (int i = 0; i < machine->GetDefaultTagRootCount(); ++i)
        CreateDefaultTag(nullptr, machine->GetDefaultTagRoot(i));
    const std::pair<Kernel::CPtr<AlbumItemTag>, UINT> smart[] = {
        {new SmartTextTag, IDS_TAG_SMART_TEXT},       {new SmartRatingTag, IDS_TAG_SMART_RATING},
        {new SmartFileTag, IDS_TAG_SMART_FILE},       {new SmartMediaTypeTag, IDS_TAG_SMART_MEDIA_TYPE},
        {new SmartDateTag, IDS_TAG_SMART_DATE},       {new SmartImportSessionTag, IDS_TAG_SMART_IMPORT_SESSION},
    };
    for (const auto& [tag, nameId] : smart) {
        tag->Init(nullptr, LoadResString(nameId), nullptr);
        m_tags.Add(tag);
    }
}

// Builds a tag from its definition and then calls itself for the children, with the new tag as
// their parent. A tag whose icon cannot be loaded is still created, with a null icon.
void LumivaultDoc::CreateDefaultTag(AlbumItemTag* parent, LocalMachineTag* def)
{
    if (!def)
        return;
    // A child is held by its parent, a root by the top-level list.
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    tag->Init(parent, def->GetName(), LoadTagIcon(def->GetIcon()));
    if (!parent)
        m_tags.Add(tag);
    for (int i = 0; i < def->GetChildCount(); ++i)
        CreateDefaultTag(tag, def->GetChild(i));
}

AlbumItemTag* LumivaultDoc::GetTopLevelTag(int index) const
{
    return index >= 0 && index < GetTopLevelTagCount() ? m_tags[index] : nullptr;
}

void LumivaultDoc::GetTopLevelTags(CPtrArray& out)
{
    out.RemoveAll();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        out.Add(m_tags[i]);
}

// Appends without clearing out, unlike GetTopLevelTags, so a caller that wants only the tags must
// pass an empty array. Tags come in tree order, each parent before its children.
void LumivaultDoc::GetAllTags(CPtrArray& out)
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        AppendDepthFirst(m_tags[i], out, 0, -1);
}

int LumivaultDoc::GetTagsAtDepth(CPtrArray& out, int depth)
{
    // The test matters because AppendDepthFirst reads a negative depth as a wish for the whole
    // tree. Here a negative depth adds nothing.
    if (depth >= 0)
        for (int i = 0; i < GetTopLevelTagCount(); ++i)
            AppendDepthFirst(m_tags[i], out, 0, depth);
    return GetTopLevelTagCount();
}

// Collects the unassigned tag and the smart tags. The result counts all top-level tags, as in
// GetTagsAtDepth and GetSmartTags; the number found is the size of out.
int LumivaultDoc::GetBuiltInTags(CPtrArray& out)
{
    out.RemoveAll();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsUnassigned() || m_tags[i]->IsSmart())
            out.Add(m_tags[i]);
    return GetTopLevelTagCount();
}

int LumivaultDoc::GetSmartTags(CPtrArray& out)
{
    out.RemoveAll();
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsSmart())
            out.Add(m_tags[i]);
    return GetTopLevelTagCount();
}

AlbumItemTag* LumivaultDoc::FindUnassignedTag() const
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsUnassigned())
            return m_tags[i];
    return nullptr;
}

BOOL LumivaultDoc::FindTopLevelTagIndex(const AlbumItemTag* tag, int& index) const
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i) {
        if (m_tags[i] == tag) {
            index = i;
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

// Gives a child's index within its parent and a top-level tag's index within the document. A null
// tag goes on to the top-level search.
BOOL LumivaultDoc::FindTagIndex(AlbumItemTag* tag, int& index) const
{
    if (tag && tag->GetParent()) {
        // A child answers TRUE even when its parent does not list it; the index is then -1.
        tag->GetParent()->FindChild(tag, index);
        return TRUE;
    }
    return FindTopLevelTagIndex(tag, index);
}

int LumivaultDoc::FirstSmartTagIndex() const
{
    for (int i = 0; i < GetTopLevelTagCount(); ++i)
        if (m_tags[i]->IsSmart())
            return i;
    return -1;
}

// Finds where a plain tag belongs among the top-level tags. Sort order 2 leaves the place to the
// caller, 0 sorts names ascending, and other values sort descending. The search is binary, so the
// plain tags must already stand in that order.
int LumivaultDoc::GetTagInsertPosition(AlbumItemTag* tag, int position) const
{
    if (m_tagSortOrder == 2)
        return position;
    std::vector<CString> names;
    // Stops at the first smart tag, since the plain tags come before them. The unassigned tag is
    // left out because it stands first whatever its name.
    for (int i = 0; i < GetTopLevelTagCount() && !m_tags[i]->IsSmart(); ++i)
        if (!m_tags[i]->IsUnassigned())
            names.push_back(m_tags[i]->GetName());
    const CString& name = tag->GetName();
    int index = 0;
    if (m_tagSortOrder == 0)
        index = static_cast<int>(std::upper_bound(names.begin(), names.end(), name,
                                                  [](const CString& a, const CString& b) { return a.Compare(b) < 0; }) -
                                 names.begin());
    else
        index = static_cast<int>(std::upper_bound(names.begin(), names.end(), name,
                                                  [](const CString& a, const CString& b) { return a.Compare(b) > 0; }) -
                                 names.begin());
    // The index counts only the names, so the unassigned tag at the front shifts it by one. With
    // Unassigned, Ash, Cedar, Pine and ascending order, Birch gets 1 among the names and 2 in the
    // list, just before Cedar. Equal names place the new tag after the existing ones.
    return FindUnassignedTag() ? index + 1 : index;
}

// A smart tag goes to the end; a plain tag is placed by the sort order, or directly before the
// first smart tag when the order is 2. Child tags are refused, as they belong to their parent's
// list.
void LumivaultDoc::AddTopLevelTag(AlbumItemTag* tag)
{
    if (!tag || tag->GetParent())
        return;
    if (tag->IsSmart()) {
        m_tags.Add(tag);
        return;
    }
    const int first = FirstSmartTagIndex();
    int position = first < 0 ? GetTopLevelTagCount() : first;
    position = std::clamp(GetTagInsertPosition(tag, position), 0, GetTopLevelTagCount());
    m_tags.InsertAt(position, tag);
}

void LumivaultDoc::InsertTopLevelTag(AlbumItemTag* tag, int index)
{
    if (!tag || tag->GetParent() || index < 0 || index > GetTopLevelTagCount())
        return;
    // The index is bent so that plain tags stay ahead of smart ones. If the first smart tag is at
    // 4, a smart tag asked for at 2 goes to 4, and a plain tag asked for at 6 also goes to 4.
    const int f = FirstSmartTagIndex();
    if (f < 0)
        m_tags.Add(tag);
    else if (tag->IsSmart())
        m_tags.InsertAt(index < f ? f : index, tag);
    else
        m_tags.InsertAt(index > f ? f : index, tag);
}

void LumivaultDoc::RemoveTopLevelTag(AlbumItemTag* tag)
{
    if (!tag || tag->GetParent())
        return;
    int index = -1;
    if (FindTopLevelTagIndex(tag, index))
        m_tags.RemoveAt(index);
}

// Setting the current order again does nothing, so this cannot be used to force a new sort. Order
// 2 is only recorded, and the tags stay where they are.
void LumivaultDoc::SetTagSortOrder(int order)
{
    if (order == m_tagSortOrder)
        return;
    m_tagSortOrder = order;
    if (order == 2)
        return;
    // The plain tags after the first are taken out last first and put back as one sorted block;
    // the list keeps their references meanwhile.
    auto& tags = m_tags.Entries();
    std::vector<AlbumItemTag*> moved;
    // Walking down keeps the indices still to be visited valid after a removal. Index 0 is not
    // touched, since the unassigned tag has its place there.
    for (int i = GetTopLevelTagCount() - 1; i >= 1; --i) {
        if (!tags[i]->IsSmart()) {
            moved.push_back(tags[i]);
            tags.RemoveAt(i);
        }
    }
    const bool ascending = order == 0;
    std::stable_sort(moved.begin(), moved.end(), [ascending](AlbumItemTag* a, AlbumItemTag* b) {
        const int c = a->GetName().Compare(b->GetName());
        return ascending ? c < 0 : c > 0;
    });
    // The block goes right behind the first tag, so the smart tags left in the list end up after
    // it. The minimum gives 0 for an empty list.
    const int at = std::min(1, GetTopLevelTagCount());
    for (size_t i = 0; i < moved.size(); ++i)
        tags.InsertAt(at + static_cast<int>(i), moved[i]);
    // Children follow the same direction as the top level; tags that were not moved keep the order
    // of their children.
    for (AlbumItemTag* tag : moved)
        tag->SortChildren(ascending ? TRUE : FALSE, TRUE);
}
