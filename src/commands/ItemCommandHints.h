#pragma once
// The hints of the item and file commands: new transforms, sub-folders made, renamed or
// deleted, refreshed revert-history thumbnails.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/document/Hint.h"
#include "src/items/ItemHints.h"

#include <vector>

class TransformAlbumItemHint : public AlbumItemHint {
    DECLARE_DYNCREATE(TransformAlbumItemHint)

public:
    using AlbumItemHint::AlbumItemHint;
    using AlbumItemHint::CopyFrom;
    virtual void CopyFrom(const TransformAlbumItemHint& other);

    void SetReLayout(BOOL reLayout) { m_reLayout = reLayout; }
    BOOL GetReLayout() const { return m_reLayout; }
    // Parallel to the items.
    void SetTransforms(const std::vector<O2DLtGeneral>& transforms) { m_transforms = transforms; }
    const std::vector<O2DLtGeneral>& GetTransforms() const { return m_transforms; }

private:
    BOOL m_reLayout = TRUE;
    std::vector<O2DLtGeneral> m_transforms;
};

class FolderHint : public Hint {
    DECLARE_DYNCREATE(FolderHint)

public:
    using Hint::Hint;
    using Hint::CopyFrom;
    virtual void CopyFrom(const FolderHint& other);

    const CPtrArray& GetFolders() const { return m_folders; }

private:
    CPtrArray m_folders;
};

// A sub-folder made or deleted (parent path, sub-folder name) or a rename (path before, after).
class SubFolderHint : public FolderHint {
    DECLARE_DYNCREATE(SubFolderHint)

public:
    using FolderHint::FolderHint;
    using FolderHint::CopyFrom;
    virtual void CopyFrom(const SubFolderHint& other);

    void SetPaths(const CString& first, const CString& second)
    {
        m_first = first;
        m_second = second;
    }
    const CString& GetFirstPath() const { return m_first; }
    const CString& GetSecondPath() const { return m_second; }

private:
    CString m_first;
    CString m_second;
};

class RenameFolderHint : public SubFolderHint {
    DECLARE_DYNCREATE(RenameFolderHint)

public:
    using SubFolderHint::SubFolderHint;
};

LUMIVAULT_PAYLOAD_HINT(RevertHistoryAlbumItemHint, ItemsPayload);
// Device pictures whose status and thumbnail were read again (hint 289).
LUMIVAULT_PAYLOAD_HINT(USBThumbnailItemHint, ItemsPayload);

// A TransformAlbumItemHint with each item's transform before the step.
void SendTransformHint(int id, int step, const CPtrArray& items, BOOL animate,
                       const std::vector<O2DLtGeneral>& previous);
