#include "src/views/commands/CmdSelectItemSwatchMode.h"

#include "src/views/ViewHints.h"
#include "src/views/swatch/SelectItemSwatchMode.h"

IMPLEMENT_DYNAMIC(CmdSelectItemSwatchModeCheckSelectionSet, CmdSelectItemSwatchMode)
IMPLEMENT_DYNAMIC(CmdSelectItemSwatchModeDeleteItem, CmdSelectItemSwatchMode)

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

CmdSelectItemSwatchModeDeleteItem::CmdSelectItemSwatchModeDeleteItem(SelectItemSwatchMode* mode, UINT undoTextId,
                                                                     BOOL modifiesDocument,
                                                                     const SelectItemSwatchModeItemList& cells)
    : CmdSelectItemSwatchMode(mode, undoTextId, modifiesDocument)
{
    m_cells.Copy(cells);
}

void CmdSelectItemSwatchModeDeleteItem::Do()
{
    CmdSelectItemSwatchMode::Do();
    if (m_selectItemMode == nullptr)
        return;
    CPtrArray cells, albumItems;
    for (INT_PTR i = 0; i < m_cells.GetSize(); ++i) {
        cells.Add(m_cells[i]);
        albumItems.Add(m_cells[i]->GetAlbumItem());
    }
    PhotowellModeItemArray removed;
    m_selectItemMode->RemoveAlbumItemsKeepingCells(albumItems, removed);
    // The receivers of the hint may still look at the cells it names; they go only after it.
    SelectItemSwatchModeItemHint hint(m_selectItemMode, HintSelectItemSwatchDeleteItem, HintStepDo,
                                      HintReceiverAlbumView, HintModesSwatches);
    hint.SetItems(cells, albumItems);
    BroadcastToAlbum(hint);
    for (INT_PTR i = 0; i < removed.GetSize(); ++i)
        delete removed[i];
}
