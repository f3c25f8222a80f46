/*
 * Switches the application's view mode, the context key and the properties bar through host
 * objects, then tells the album with a hint. The two switching commands record the old value when
 * they are built, and Do, Undo and Redo share one Switch that differs only in value and step. The
 * host is changed before the hint goes out, so a receiver that asks the host finds the new state.
 */
#include "src/views/commands/CmdAppMode.h"

#include "src/document/Hint.h"
#include "src/views/ContextModeHost.h"
#include "src/views/PropertiesBarHost.h"
#include "src/views/ViewModeHost.h"
#include "src/views/ViewModeId.h"

IMPLEMENT_DYNAMIC(CmdAppMode, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdContextMode, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdShowAlbumItemPropertiesBar, CmdAlbumDocument)

namespace {

void BroadcastStep(int hintId, int step)
{
    Hint hint(hintId, step, HintReceiverAll, HintModesAny);
    BroadcastToAlbum(hint);
}

} // namespace

CmdAppMode::CmdAppMode(UINT undoTextId, BOOL modifiesDocument, int newModeId)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_newModeId(newModeId)
{
    // The old mode is read here and not in Do, so the command must be built before anything
    // changes the mode.
    const ViewModeHost* host = GetViewModeHost();
    m_previousModeId = host != nullptr ? host->GetViewMode() : ViewModeId::None;
}

void CmdAppMode::Switch(int modeId, int step)
{
    if (ViewModeHost* host = GetViewModeHost())
        host->SetViewMode(modeId);
    BroadcastStep(HintAppMode, step);
}

void CmdAppMode::Do()
{
    CmdAlbumDocument::Do();
    Switch(m_newModeId, HintStepDo);
}

void CmdAppMode::Undo()
{
    CmdAlbumDocument::Undo();
    Switch(m_previousModeId, HintStepUndo);
}

void CmdAppMode::Redo()
{
    CmdAlbumDocument::Redo();
    Switch(m_newModeId, HintStepRedo);
}

CmdContextMode::CmdContextMode(UINT undoTextId, BOOL modifiesDocument, int newContextKey)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_newContextKey(newContextKey)
{
    if (const ContextModeHost* host = GetContextModeHost())
        m_previousContextKey = host->GetContextKey();
}

void CmdContextMode::Switch(int key, int step)
{
    if (ContextModeHost* host = GetContextModeHost())
        host->SetContextKey(key);
    BroadcastStep(HintContextMode, step);
}

void CmdContextMode::Do()
{
    CmdAlbumDocument::Do();
    // If key 3 was shown when the command was built for key 5, Do sets 5, Undo sets 3 and Redo
    // sets 5 again.
    Switch(m_newContextKey, HintStepDo);
}

void CmdContextMode::Undo()
{
    CmdAlbumDocument::Undo();
    Switch(m_previousContextKey, HintStepUndo);
}

void CmdContextMode::Redo()
{
    CmdAlbumDocument::Redo();
    Switch(m_newContextKey, HintStepRedo);
}

CmdShowAlbumItemPropertiesBar::CmdShowAlbumItemPropertiesBar(UINT undoTextId, BOOL modifiesDocument, BOOL show)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_show(show)
{
}

void CmdShowAlbumItemPropertiesBar::Do()
{
    CmdAlbumDocument::Do();
    if (PropertiesBarHost* host = GetPropertiesBarHost())
        host->ShowPropertiesBar(m_show);
    // The hint carries no show flag, only its id and step.
    BroadcastStep(HintPropertiesBar, HintStepDo);
}
