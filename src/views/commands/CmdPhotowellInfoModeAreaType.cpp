/*
 * Sets the area type on the information mode and can put the earlier one back. Do, Undo and Redo
 * share Apply, which finds the mode anew each time and does nothing, not even broadcast, when
 * there is none.
 */
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"

#include "src/items/ItemHints.h"

IMPLEMENT_DYNAMIC(CmdPhotowellInfoModeAreaType, CmdPhotowellInfoMode)

CmdPhotowellInfoModeAreaType::CmdPhotowellInfoModeAreaType(PhotowellInfoMode* mode, UINT undoTextId,
                                                           BOOL modifiesDocument, int areaType)
    : CmdPhotowellInfoMode(mode, undoTextId, modifiesDocument), m_areaType(areaType), m_previousAreaType(areaType)
{
    // The earlier type starts out equal to the new one, so if no mode is found here, Undo applies
    // the new type again.
    if (PhotowellInfoMode* resolved = ResolveInfoMode())
        m_previousAreaType = resolved->GetAreaType();
}

void CmdPhotowellInfoModeAreaType::Apply(int type, int step)
{
    PhotowellInfoMode* mode = ResolveInfoMode();
    if (mode == nullptr)
        return;
    mode->SetAreaType(type);
    AlbumItemHint hint(HintInfoAreaType, step, HintReceiverAlbumView, HintModesPhotowellInfo);
    BroadcastToAlbum(hint);
}

void CmdPhotowellInfoModeAreaType::Do()
{
    CmdPhotowellInfoMode::Do();
    Apply(m_areaType, HintStepDo);
}

void CmdPhotowellInfoModeAreaType::Undo()
{
    CmdPhotowellInfoMode::Undo();
    Apply(m_previousAreaType, HintStepUndo);
}

void CmdPhotowellInfoModeAreaType::Redo()
{
    CmdPhotowellInfoMode::Redo();
    Apply(m_areaType, HintStepRedo);
}
