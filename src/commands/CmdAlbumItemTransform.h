#pragma once
// The undoable display transforms of photos and videos: rotate, flip and set a transform.
// Each saves the accepted items' transforms at construction and restores them on undo.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"

#include <vector>

class AlbumItem;

inline constexpr UINT IDS_ROTATE_PHOTOS = 384;
inline constexpr UINT IDS_FLIP_PHOTOS = 385;
inline constexpr UINT IDS_TRANSFORM_PHOTOS = 386;

// Only plain photos and videos change their transform.
BOOL IsTransformableItem(AlbumItem* item);

class CmdAlbumItemTransformBase : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumItemTransformBase)

public:
    ~CmdAlbumItemTransformBase() override;

    void Do() override;
    void Undo() override;
    void Redo() override;
    // Refused while any of the items is locked by another operation.
    BOOL CanUndo() override;
    BOOL CanRedo() override;

    const CPtrArray& GetItems() const { return m_items.Items(); }
    const std::vector<O2DLtGeneral>& GetSavedTransforms() const { return m_saved; }

protected:
    CmdAlbumItemTransformBase(UINT undoTextId, BOOL modifies, int hintId, BOOL animate);
    // Whether input item i is taken: not locked (unless locked items are included) and a
    // photo or a video.
    static BOOL Accepts(AlbumItem* item, BOOL includeLocked);
    void Accept(AlbumItem* item);
    // Takes the accepted items of the first entries.size() inputs, with their own entries.
    template <class Entry, class List>
    void AcceptWithEntries(const CPtrArray& items, const List& entries, BOOL includeLocked, std::vector<Entry>& out)
    {
        const INT_PTR count = items.GetSize() < entries.GetSize() ? items.GetSize() : entries.GetSize();
        for (INT_PTR i = 0; i < count; ++i) {
            auto* item = static_cast<AlbumItem*>(items[i]);
            if (!Accepts(item, includeLocked))
                continue;
            Accept(item);
            out.push_back(entries[i]);
        }
    }
    // Applies the command's operation to accepted item index.
    virtual void ApplyTo(AlbumItem* item, std::size_t index) = 0;

private:
    void Apply(int step);
    void CurrentTransforms(std::vector<O2DLtGeneral>& out) const;

    BOOL m_animate;
    int m_hintId;
    CountedList<AlbumItem> m_items;
    std::vector<O2DLtGeneral> m_saved;
};

class CmdAlbumItemRotate : public CmdAlbumItemTransformBase {
    DECLARE_DYNAMIC(CmdAlbumItemRotate)

public:
    // Entry i of angles (90, 180 or 270; anything else leaves the transform) for input item i;
    // items past the end of the list are left out.
    CmdAlbumItemRotate(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CArray<int, int>& angles,
                       BOOL animate);

protected:
    void ApplyTo(AlbumItem* item, std::size_t index) override;

private:
    std::vector<int> m_angles;
};

class CmdAlbumItemFlip : public CmdAlbumItemTransformBase {
    DECLARE_DYNAMIC(CmdAlbumItemFlip)

public:
    // Entry i nonzero mirrors input item i about the Y axis, 0 about the X axis.
    CmdAlbumItemFlip(UINT undoTextId, BOOL modifies, const CPtrArray& items, const CArray<int, int>& directions,
                     BOOL animate);

protected:
    void ApplyTo(AlbumItem* item, std::size_t index) override;

private:
    std::vector<int> m_horizontal;
};

class CmdAlbumItemTransform : public CmdAlbumItemTransformBase {
    DECLARE_DYNAMIC(CmdAlbumItemTransform)

public:
    CmdAlbumItemTransform(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                          const CArray<O2DLtGeneral, O2DLtGeneral>& transforms, BOOL includeLocked, BOOL animate);

protected:
    void ApplyTo(AlbumItem* item, std::size_t index) override;

private:
    std::vector<O2DLtGeneral> m_transforms;
};
