/*
 * Makes changes to tag icons undoable, both the icon a tag shows and the set of icons in the open
 * album's cache. Each command stores what it needs at construction, and Do, Undo and Redo hand it
 * to a private Apply, which makes the change and then broadcasts a hint with the step. The attach
 * and detach commands differ only in the flag they give their shared base class.
 */
#include "src/tags/TagIconCommands.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/tags/TagHints.h"

IMPLEMENT_DYNAMIC(CmdItemTagIcon, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemTagIconCacheChange, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemTagIconCacheAttach, CmdItemTagIconCacheChange)
IMPLEMENT_DYNAMIC(CmdItemTagIconCacheDetach, CmdItemTagIconCacheChange)

namespace {

// Hint modes of the album views that show tag icons: every photowell mode but the timeline.
constexpr int TagIconModes = 65410;

template <class Doc>
AlbumItemTagIconCache* CacheOf(Doc* doc)
{
    // The test is made at compile time: a document class without GetTagIconCache gives null
    // instead of an error. This works because Doc is a template parameter, so the branch not taken
    // is discarded.
    if constexpr (requires(Doc* d) { d->GetTagIconCache(); })
        return doc ? doc->GetTagIconCache() : nullptr;
    else
        return nullptr;
}

void SendHint(int id, int step, int receivers, int modeMask, AlbumItemTag* tag)
{
    ItemTagHint hint(id, step, receivers, modeMask);
    // Skipping SetTag leaves the hint's tag list empty, instead of holding one null entry.
    if (tag)
        hint.SetTag(tag);
    BroadcastToAlbum(hint);
}

CArray<Kernel::CPtr<AlbumItemTagIcon>> OneIcon(Kernel::CPtr<AlbumItemTagIcon> icon)
{
    CArray<Kernel::CPtr<AlbumItemTagIcon>> icons;
    icons.Add(icon);
    return icons;
}

} // namespace

AlbumItemTagIconCache* GetAlbumTagIconCache()
{
    return CacheOf(g_pAlbumDoc);
}

// The icon to go back to is read now, so the tag's icon should not change between construction and
// Do.
CmdItemTagIcon::CmdItemTagIcon(UINT undoTextId, BOOL modifiesDocument, AlbumItemTag* tag,
                               Kernel::CPtr<AlbumItemTagIcon> icon)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_tag(tag), m_oldIcon(tag ? tag->GetIcon() : nullptr),
      m_newIcon(icon)
{
    // m_tag is a plain pointer, so the command takes its own reference to keep the tag alive in
    // the history; the destructor gives it back.
    if (m_tag)
        m_tag->AddRef();
}

CmdItemTagIcon::~CmdItemTagIcon()
{
    if (m_tag)
        m_tag->Release();
}

// Without a tag there is neither a change nor a hint.
void CmdItemTagIcon::Apply(const Kernel::CPtr<AlbumItemTagIcon>& icon, int step)
{
    if (!m_tag)
        return;
    m_tag->SetIcon(icon);
    SendHint(HintTagIcon, step, HintReceiverTags | HintReceiverAlbumView, TagIconModes, m_tag);
}

void CmdItemTagIcon::Do()
{
    CmdAlbumDocument::Do();
    Apply(m_newIcon, HintStepDo);
}

void CmdItemTagIcon::Undo()
{
    Apply(m_oldIcon, HintStepUndo);
}

void CmdItemTagIcon::Redo()
{
    Apply(m_newIcon, HintStepRedo);
}

CmdItemTagIconCacheChange::CmdItemTagIconCacheChange(UINT undoTextId, BOOL modifiesDocument,
                                                     const CArray<Kernel::CPtr<AlbumItemTagIcon>>& icons, BOOL attach)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_attach(attach)
{
    for (INT_PTR i = 0; i < icons.GetSize(); ++i)
        m_icons.push_back(icons[i]);
}

// The add flag gives the direction of this step and m_attach the kind of command. Undoing a
// detach, for example, calls this with TRUE and puts the icons back.
void CmdItemTagIconCacheChange::Apply(BOOL add, int step)
{
    // An empty list sends no hint either.
    if (m_icons.empty())
        return;
    // Without a cache the icons are left alone, but the hint is still sent.
    if (AlbumItemTagIconCache* cache = GetAlbumTagIconCache()) {
        for (const Kernel::CPtr<AlbumItemTagIcon>& icon : m_icons) {
            if (!icon)
                continue;
            if (add)
                cache->AddIcon(icon);
            else
                cache->RemoveIcon(icon->GetGuid());
        }
    }
    // The hint id follows the command and not the direction: undoing an attach sends
    // HintTagIconCacheAttach with HintStepUndo, so receivers have to look at the step as well.
    SendHint(m_attach ? HintTagIconCacheAttach : HintTagIconCacheDetach, step, 0, 0, nullptr);
}

void CmdItemTagIconCacheChange::Do()
{
    CmdAlbumDocument::Do();
    Apply(m_attach, HintStepDo);
}

void CmdItemTagIconCacheChange::Undo()
{
    Apply(!m_attach, HintStepUndo);
}

void CmdItemTagIconCacheChange::Redo()
{
    Apply(m_attach, HintStepRedo);
}

// The single icon is wrapped in a list, so both constructors share the base class's loop. A null
// icon gives a list of one null entry, which Apply skips.
CmdItemTagIconCacheAttach::CmdItemTagIconCacheAttach(UINT undoTextId, BOOL modifiesDocument,
                                                     Kernel::CPtr<AlbumItemTagIcon> icon)
    : CmdItemTagIconCacheChange(undoTextId, modifiesDocument, OneIcon(icon), TRUE)
{
}

CmdItemTagIconCacheAttach::CmdItemTagIconCacheAttach(UINT undoTextId, BOOL modifiesDocument,
                                                     const CArray<Kernel::CPtr<AlbumItemTagIcon>>& icons)
    : CmdItemTagIconCacheChange(undoTextId, modifiesDocument, icons, TRUE)
{
}

CmdItemTagIconCacheDetach::CmdItemTagIconCacheDetach(UINT undoTextId, BOOL modifiesDocument,
                                                     Kernel::CPtr<AlbumItemTagIcon> icon)
    : CmdItemTagIconCacheChange(undoTextId, modifiesDocument, OneIcon(icon), FALSE)
{
}

CmdItemTagIconCacheDetach::CmdItemTagIconCacheDetach(UINT undoTextId, BOOL modifiesDocument,
                                                     const CArray<Kernel::CPtr<AlbumItemTagIcon>>& icons)
    : CmdItemTagIconCacheChange(undoTextId, modifiesDocument, icons, FALSE)
{
}
