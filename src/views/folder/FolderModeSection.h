#pragma once
// FolderModeSection: one section of the Folder view: the album items of one disk folder, one
// disc label or the projects, where they start among the mode's shown items, the section's
// rectangle (banner and grid) and its banner text, the folder's path. FolderModeItem: the Folder
// view's cell, which knows the section holding it. The comparers order and find items, sections
// and folders by their folder key: paths exactly, disc labels ignoring case.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/base/ArraySort.h"
#include "src/controls/CachedText.h"
#include "src/items/AlbumItemFolderTree.h"
#include "src/views/photowell/PhotowellModeItem.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

class AlbumItem;
class FolderMode;
class FolderModeSection;

class FolderModeItem : public PhotowellModeItem {
public:
    FolderModeSection* GetSection() const { return m_section; }
    void SetSection(FolderModeSection* section) { m_section = section; }

private:
    FolderModeSection* m_section = nullptr;
};

// The groups of the Folder view, in the order they are laid out.
enum FolderModeGroup { FolderModeGroupFolders = 0, FolderModeGroupLabels = 1, FolderModeGroupProjects = 2 };

// Compares two folder keys of a group: disc labels ignore case, paths and the projects' name
// compare exactly, since Linux paths that differ in case name different folders.
int CompareFolderKeys(const CString& a, const CString& b, BOOL ignoreCase);
// The group of an album item and its key within it: the stored folder, the disc label or the
// projects' name.
int GetFolderModeGroup(const AlbumItem* item);
CString GetFolderModeKey(const AlbumItem* item, int group);
// The stored folder, or disc label for the labels group, without a copy; not for the projects.
const CString& GetStoredFolderModeKey(const AlbumItem* item, int group);

class FolderModeSection {
public:
    FolderModeSection() = default;
    virtual ~FolderModeSection();
    FolderModeSection(const FolderModeSection&) = delete;
    FolderModeSection& operator=(const FolderModeSection&) = delete;

    // A folder under the Documents, Pictures or Videos root stands for its twin under My Computer.
    void Init(FolderMode* mode, AlbumItemFolderTreeItem* folder);
    void Add(FolderModeItem* item);
    int Remove(FolderModeItem* item);
    int GetCount() const { return static_cast<int>(m_items.GetSize()); }
    // In pointer order; null outside 0 to count - 1.
    AlbumItem* GetItem(int index);
    void CopyItems(CTypedPtrArray<CPtrArray, AlbumItem*>& out);

    void SetFirstIndex(int index) { m_firstIndex = index; }
    int GetFirstIndex() const { return m_firstIndex; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    AlbumItemFolderTreeItem* GetFolder() const { return m_folder; }
    const CString& GetPath() const;
    CachedText* GetHeaderText() const { return m_headerText; }
    FolderMode* GetMode() const { return m_mode; }

    void GetVisibleGridRect(CRect& out) const;
    void GetVisibleItemRange(int& first, int& last) const;

private:
    void SortIfNeeded();

    int m_unsorted = 1;
    int m_firstIndex = 0;
    CRect m_rect{0, 0, 0, 0};
    Kernel::CPtr<AlbumItemFolderTreeItem> m_folder;
    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
    FolderMode* m_mode = nullptr;
    Kernel::CPtr<CachedText> m_headerText;
};

// The folder key of a photowell item, read once a sort: its album item's stored folder or disc
// label, kept where the status holds it.
struct FolderPathLess {
    bool operator()(const CString* a, const CString* b) const { return a->Str() < b->Str(); }
};
struct DiscLabelLess {
    bool operator()(const CString* a, const CString* b) const { return a->CompareNoCase(*b) < 0; }
};

// Items by a text that many of them share (a folder, a disc label): the distinct texts are put
// in order once and the items placed by their text's rank, keeping the order of equal ones. A
// whole album over a few thousand folders then costs a few thousand text comparisons, not a
// comparison of long paths at every step of a merge. The order is the plain keyed sort's.
template <class KeyLess>
class PhotowellModeItemTextRankSort : public KeyedArraySort<PhotowellModeItem*, const CString*, KeyLess> {
public:
    void Sort(BOOL ascending, PhotowellModeItem** data, int count) override
    {
        if (count < 2 || data == nullptr)
            return;
        std::unordered_map<std::u16string_view, int> slotOfText;
        std::vector<const CString*> texts;
        std::vector<int> textSlots(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const CString* text = this->KeyOf(data[i]);
            const auto [at, added] = slotOfText.try_emplace(std::u16string_view(text->Str()), int(texts.size()));
            if (added)
                texts.push_back(text);
            textSlots[static_cast<std::size_t>(i)] = at->second;
        }
        std::vector<int> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return KeyLess()(texts[a], texts[b]); });
        // Texts the order holds equal (labels differing in case) share a rank.
        std::vector<int> rank(texts.size());
        int ranks = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k > 0 && KeyLess()(texts[order[k - 1]], texts[order[k]]))
                ++ranks;
            rank[order[k]] = ranks;
        }
        std::vector<int> start(static_cast<std::size_t>(ranks) + 2, 0);
        for (int slot : textSlots)
            ++start[rank[slot] + 1];
        for (std::size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        std::vector<PhotowellModeItem*> placed(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            placed[start[rank[textSlots[i]]]++] = data[i];
        std::copy(placed.begin(), placed.end(), data);
        if (!ascending)
            std::reverse(data, data + count);
    }
};

// Photowell items by the stored folder of their album items.
class PhotowellModeItemFolderSortLC : public PhotowellModeItemTextRankSort<FolderPathLess> {
public:
    const CString* KeyOf(PhotowellModeItem* const& item) override;
};

// Photowell items by the disc labels of their album items, ignoring case.
class PhotowellModeItemCDLabelSortLC : public PhotowellModeItemTextRankSort<DiscLabelLess> {
public:
    const CString* KeyOf(PhotowellModeItem* const& item) override;
};

// Sections of one group by their folders' paths.
class FolderModeSectionSortLC : public VectorSort<FolderModeSection*> {
public:
    explicit FolderModeSectionSortLC(BOOL ignoreCase) : m_ignoreCase(ignoreCase) {}
    BOOL IsLess(FolderModeSection* const& a, FolderModeSection* const& b) override;
    BOOL IsGreater(FolderModeSection* const& a, FolderModeSection* const& b) override { return IsLess(b, a); }

private:
    BOOL m_ignoreCase;
};

// A section of one group by a folder key.
class FolderModeSectionSearchLC : public VectorSearch<FolderModeSection*> {
public:
    FolderModeSectionSearchLC(const CString& key, BOOL ignoreCase) : m_key(key), m_ignoreCase(ignoreCase) {}
    BOOL IsLess(FolderModeSection* const& element) override;
    BOOL IsGreater(FolderModeSection* const& element) override;

private:
    CString m_key;
    BOOL m_ignoreCase;
};

// Folder nodes by path, and a node of such a sorted list by a path.
class AlbumItemFolderTreeItemSortLC : public VectorSort<AlbumItemFolderTreeItem*> {
public:
    explicit AlbumItemFolderTreeItemSortLC(BOOL ignoreCase) : m_ignoreCase(ignoreCase) {}
    BOOL IsLess(AlbumItemFolderTreeItem* const& a, AlbumItemFolderTreeItem* const& b) override;
    BOOL IsGreater(AlbumItemFolderTreeItem* const& a, AlbumItemFolderTreeItem* const& b) override
    {
        return IsLess(b, a);
    }

private:
    BOOL m_ignoreCase;
};

class AlbumItemFolderTreeItemSearchLC : public VectorSearch<AlbumItemFolderTreeItem*> {
public:
    AlbumItemFolderTreeItemSearchLC(const CString& key, BOOL ignoreCase) : m_key(key), m_ignoreCase(ignoreCase) {}
    BOOL IsLess(AlbumItemFolderTreeItem* const& element) override;
    BOOL IsGreater(AlbumItemFolderTreeItem* const& element) override;

private:
    CString m_key;
    BOOL m_ignoreCase;
};
