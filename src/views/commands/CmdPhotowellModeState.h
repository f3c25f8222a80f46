#pragma once
// The commands that change what a photowell-family mode shows rather than the album: selection,
// the two focus items, scrolling an item into place, the cell size, the level of detail, the
// sort order and the tag search. Each broadcasts its hint; only the level of detail and the tag
// search can be undone (they go on the view history).
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/views/commands/CmdAlbumMode.h"

class AlbumItem;
class AlbumItemTag;
class PhotowellModeItem;
class TimelineDateEntry;

using PhotowellModeItemList = CTypedPtrArray<CPtrArray, PhotowellModeItem*>;

class CmdPhotowellModeSelectionSet : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeSelectionSet)
public:
    CmdPhotowellModeSelectionSet(PhotowellMode* mode, UINT undoTextId, const PhotowellModeItemList& items,
                                 BOOL updateContext, BOOL modifiesDocument);
    void Do() override;

private:
    BOOL m_updateContext;
    PhotowellModeItemList m_items;
};

class CmdPhotowellModeItemSelectionFocus : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeItemSelectionFocus)
public:
    CmdPhotowellModeItemSelectionFocus(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                       PhotowellModeItem* item);
    void Do() override;

private:
    PhotowellModeItem* m_item;
};

class CmdPhotowellModeItemKeyboardFocus : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeItemKeyboardFocus)
public:
    CmdPhotowellModeItemKeyboardFocus(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                      PhotowellModeItem* item);
    void Do() override;

private:
    PhotowellModeItem* m_item;
};

class CmdPhotowellModeItemEnsureVisible : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeItemEnsureVisible)
public:
    CmdPhotowellModeItemEnsureVisible(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                      PhotowellModeItem* item);
    CmdPhotowellModeItemEnsureVisible(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                      AlbumItem* albumItem);
    // The period's first photo in the view; none when the view shows none of it.
    CmdPhotowellModeItemEnsureVisible(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                      const TimelineDateEntry* entry);
    void Do() override;

private:
    PhotowellModeItem* m_item = nullptr;
    AlbumItem* m_albumItem = nullptr;
};

class CmdPhotowellModeItemEnsureTopLeft : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeItemEnsureTopLeft)
public:
    CmdPhotowellModeItemEnsureTopLeft(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                      PhotowellModeItem* item, const CPoint* point);
    void Do() override;

private:
    PhotowellModeItem* m_item;
    CPoint m_point;
};

class CmdPhotowellModeItemDim : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeItemDim)
public:
    CmdPhotowellModeItemDim(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, const CSize* size);
    void Do() override;

private:
    CSize m_size;
};

class CmdPhotowellModeLoD : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeLoD)
public:
    CmdPhotowellModeLoD(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, int level);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(int level, int step);

    int m_level;
    int m_previousLevel;
};

class CmdPhotowellModeSetSort : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeSetSort)
public:
    CmdPhotowellModeSetSort(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, int sortKey);
    void Do() override;

private:
    int m_sortKey;
};

class CmdPhotowellModeSetAscendingSort : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeSetAscendingSort)
public:
    CmdPhotowellModeSetAscendingSort(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, BOOL ascending);
    void Do() override;

private:
    BOOL m_ascending;
};

class CmdPhotowellModeANDTag : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeANDTag)
public:
    CmdPhotowellModeANDTag(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, int andSearch,
                           int refreshAfter);
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(int andSearch, int step);

    int m_andSearch;
    int m_previousAndSearch;
    int m_refreshAfter;
};

class CmdPhotowellModeEnableTag : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeEnableTag)
public:
    // Holds a reference on every tag until it goes.
    CmdPhotowellModeEnableTag(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument, const CPtrArray& tags,
                              const CArray<int>& enables, const CArray<int>& flags, int refreshAfter);
    ~CmdPhotowellModeEnableTag() override;
    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(const CArray<int>& enables, const CArray<int>& flags, int step);

    CTypedPtrArray<CPtrArray, AlbumItemTag*> m_tags;
    CArray<int> m_enables;
    CArray<int> m_previousEnables;
    CArray<int> m_flags;
    CArray<int> m_previousFlags;
    int m_refreshAfter;
};

class CmdPhotowellModeRefreshTagSearch : public CmdPhotowellMode {
    DECLARE_DYNAMIC(CmdPhotowellModeRefreshTagSearch)
public:
    CmdPhotowellModeRefreshTagSearch(PhotowellMode* mode, UINT undoTextId, BOOL modifiesDocument);
    void Do() override;
};

// Runs a view-state command through its Do alone and lets it go; it leaves no undo step.
void RunDirectly(Cmd* command);
// One session of selection, selection focus, keyboard focus and, when asked, ensure-visible of
// the focus item, run directly: what a click or the mode itself does to the selection.
void RunSelectionSession(PhotowellMode* mode, const PhotowellModeItemList& items, PhotowellModeItem* selectionFocus,
                         PhotowellModeItem* keyboardFocus, BOOL ensureVisible);
