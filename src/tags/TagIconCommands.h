#pragma once
// The undoable changes of tag icons: a tag's icon, and album icons entering or leaving the
// document's tag-icon cache.
#include "platform/core/Collections.h"
#include "src/document/Cmd.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"

#include <vector>

class CmdItemTagIcon : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagIcon)

public:
    // A null icon takes the tag's icon away.
    CmdItemTagIcon(UINT undoTextId, BOOL modifiesDocument, AlbumItemTag* tag, Kernel::CPtr<AlbumItemTagIcon> icon);
    ~CmdItemTagIcon() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(const Kernel::CPtr<AlbumItemTagIcon>& icon, int step);

    AlbumItemTag* m_tag;
    Kernel::CPtr<AlbumItemTagIcon> m_oldIcon;
    Kernel::CPtr<AlbumItemTagIcon> m_newIcon;
};

// Adds (attach) or removes (detach) album icons; the other direction undoes it.
class CmdItemTagIconCacheChange : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemTagIconCacheChange)

public:
    CmdItemTagIconCacheChange(UINT undoTextId, BOOL modifiesDocument, const CArray<Kernel::CPtr<AlbumItemTagIcon>>& icons,
                              BOOL attach);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Apply(BOOL add, int step);

    std::vector<Kernel::CPtr<AlbumItemTagIcon>> m_icons;
    BOOL m_attach;
};

class CmdItemTagIconCacheAttach : public CmdItemTagIconCacheChange {
    DECLARE_DYNAMIC(CmdItemTagIconCacheAttach)

public:
    CmdItemTagIconCacheAttach(UINT undoTextId, BOOL modifiesDocument, Kernel::CPtr<AlbumItemTagIcon> icon);
    CmdItemTagIconCacheAttach(UINT undoTextId, BOOL modifiesDocument, const CArray<Kernel::CPtr<AlbumItemTagIcon>>& icons);
};

class CmdItemTagIconCacheDetach : public CmdItemTagIconCacheChange {
    DECLARE_DYNAMIC(CmdItemTagIconCacheDetach)

public:
    CmdItemTagIconCacheDetach(UINT undoTextId, BOOL modifiesDocument, Kernel::CPtr<AlbumItemTagIcon> icon);
    CmdItemTagIconCacheDetach(UINT undoTextId, BOOL modifiesDocument, const CArray<Kernel::CPtr<AlbumItemTagIcon>>& icons);
};

// The open album's tag-icon cache, or null.
AlbumItemTagIconCache* GetAlbumTagIconCache();
