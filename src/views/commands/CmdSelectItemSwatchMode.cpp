#include "src/views/commands/CmdSelectItemSwatchMode.h"

#include "src/views/ViewHints.h"
#include "src/views/swatch/SelectItemSwatchMode.h"

IMPLEMENT_DYNAMIC(CmdSelectItemSwatchModeCheckSelectionSet, CmdSelectItemSwatchMode)

CmdSelectItemSwatchModeCheckSelectionSet::CmdSelectItemSwatchModeCheckSelectionSet(
    SelectItemSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument, const SelectItemSwatchModeItemList& checked)
    : CmdSelectItemSwatchMode(mode, undoTextId, modifiesDocument)
{
    m_checked.Copy(checked);
}

void CmdSelectItemSwatchModeCheckSelectionSet::Do()
{
    CmdSelectItemSwatchMode::Do();
    if (m_selectItemMode == nullptr)
        return;
    m_selectItemMode->GetCheckSelection()->SetItems(m_checked);
    SelectItemSwatchModeItemHint hint(m_selectItemMode, HintSelectItemSwatchSelectionSet, HintStepDo, HintReceiverAlbumView,
                                      HintModesSwatches);
    CPtrArray cells, albumItems;
    for (INT_PTR i = 0; i < m_checked.GetSize(); ++i) {
        cells.Add(m_checked[i]);
        albumItems.Add(m_checked[i]->GetAlbumItem());
    }
    hint.SetItems(cells, albumItems);
    BroadcastToAlbum(hint);
}
