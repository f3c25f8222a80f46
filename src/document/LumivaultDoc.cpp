#include "src/document/LumivaultDoc.h"

#include "src/document/Hint.h"

IMPLEMENT_DYNAMIC(LumivaultDoc, CDocument)

LumivaultDoc* g_pAlbumDoc = nullptr;

LumivaultDoc::LumivaultDoc()
{
    ResetContents();
}

LumivaultDoc::~LumivaultDoc()
{
    if (g_pAlbumDoc == this)
        g_pAlbumDoc = nullptr;
}

void LumivaultDoc::ResetContents()
{
    // The stacks go before anything their commands may refer to.
    m_undo.reset();
    m_redo.reset();
    m_viewBack.reset();
    m_viewForward.reset();
    m_undo = std::make_unique<CmdStack>(FALSE);
    m_redo = std::make_unique<CmdStack>(TRUE);
    m_viewBack = std::make_unique<CmdStack>(FALSE);
    m_viewForward = std::make_unique<CmdStack>(TRUE);
    m_loadItems = std::make_unique<AlbumLoadItems>();
}

void LumivaultDoc::BroadcastHint(UINT code, Hint* hint)
{
    // Copies of the lists, so a receiver that adds or removes receivers does not upset the walk.
    const std::vector<CView*> views = GetViews();
    for (CView* view : views) {
        if (auto* receiver = dynamic_cast<HintReceiver*>(view))
            receiver->OnBroadcast(code, hint);
    }
    if (HintFrame* frame = m_frame) {
        std::vector<HintReceiver*> receivers;
        frame->GetHintPanes(receivers);
        for (HintReceiver* pane : receivers)
            pane->OnBroadcast(code, hint);
        receivers.clear();
        frame->GetHintObservers(receivers);
        for (HintReceiver* observer : receivers)
            observer->OnBroadcast(code, hint);
        if (HintReceiver* contextBar = frame->GetHintContextBar())
            contextBar->OnBroadcast(code, hint);
    }
    OnHint(code, hint);
}

void LumivaultDoc::BroadcastCacheHint(int hintId, const CArray<GUID>& guids)
{
    if (hintId == HintCompressedCacheLoaded || hintId == HintCompressedCacheFailed) {
        CompressedBitmapCacheHint hint(hintId, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        BroadcastHint(HintBroadcastCode, &hint);
    } else if (hintId == HintMemCacheLoaded || hintId == HintMemCacheFailed) {
        MemBitmapCacheHint hint(hintId, HintStepNone, 0, 0);
        hint.SetGuids(guids);
        BroadcastHint(HintBroadcastCode, &hint);
    }
}

void LumivaultDoc::OnHint(UINT, Hint*) {}
