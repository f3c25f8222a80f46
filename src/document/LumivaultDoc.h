#pragma once
// LumivaultDoc: the album document, holding the undo and view-history stacks, the loading
// registry and the broadcast of update hints.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/ui/DocView.h"
#include "src/document/AlbumLoadItems.h"
#include "src/document/CmdStack.h"
#include "src/document/HintReceiver.h"

#include <memory>

class Hint;

class LumivaultDoc : public CDocument {
    DECLARE_DYNAMIC(LumivaultDoc)

public:
    LumivaultDoc();
    ~LumivaultDoc() override;

    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }
    BOOL IsModified() const { return m_modified; }

    // The undo stack, or with redo set the redo stack.
    CmdStack* GetUndoStack(BOOL redo = FALSE) { return redo ? m_redo.get() : m_undo.get(); }
    // The view back stack, or with forward set the view forward stack.
    CmdStack* GetViewHistoryStack(BOOL forward = FALSE) { return forward ? m_viewForward.get() : m_viewBack.get(); }
    AlbumLoadItems* GetLoadItems() { return m_loadItems.get(); }

    // Empties the album's run-time state: new stacks and a new loading registry.
    virtual void ResetContents();

    // Views first (those that receive hints), then the frame's panes, its observers, its
    // context bar, and last the document itself.
    virtual void BroadcastHint(UINT code, Hint* hint);
    // Hints 308-311 for the thumbnail caches, naming the cache entries concerned.
    virtual void BroadcastCacheHint(int hintId, const CArray<GUID>& guids);
    virtual void OnHint(UINT code, Hint* hint);

    // The main frame's side of the broadcast; null while there is no main frame.
    void SetHintFrame(HintFrame* frame) { m_frame = frame; }
    HintFrame* GetHintFrame() const { return m_frame; }

private:
    BOOL m_modified = FALSE;
    std::unique_ptr<CmdStack> m_undo, m_redo, m_viewBack, m_viewForward;
    std::unique_ptr<AlbumLoadItems> m_loadItems;
    HintFrame* m_frame = nullptr;
};

// The open album; null while there is none.
extern LumivaultDoc* g_pAlbumDoc;
