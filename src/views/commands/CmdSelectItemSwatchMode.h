#pragma once
// CmdSelectItemSwatchModeCheckSelectionSet: which cells of an item picker are checked, announced
// with hint 292; CmdSelectItemSwatchModeDeleteItem: cells taken out of an item picker, announced
// with hint 293. Each acts on its picker only and runs Do alone (undo and redo do nothing); the
// hints go to the four pickers.
#include "platform/core/Collections.h"
#include "src/views/commands/CmdAlbumMode.h"

class SelectItemSwatchModeItem;

using SelectItemSwatchModeItemList = CTypedPtrArray<CPtrArray, SelectItemSwatchModeItem*>;

class CmdSelectItemSwatchModeCheckSelectionSet : public CmdSelectItemSwatchMode {
    DECLARE_DYNAMIC(CmdSelectItemSwatchModeCheckSelectionSet)
public:
    CmdSelectItemSwatchModeCheckSelectionSet(SelectItemSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                             const SelectItemSwatchModeItemList& checked);
    void Do() override;

private:
    SelectItemSwatchModeItemList m_checked;
};

// Hint 293 names the removed cells while they still exist; they are freed after it.
class CmdSelectItemSwatchModeDeleteItem : public CmdSelectItemSwatchMode {
    DECLARE_DYNAMIC(CmdSelectItemSwatchModeDeleteItem)
public:
    CmdSelectItemSwatchModeDeleteItem(SelectItemSwatchMode* mode, UINT undoTextId, BOOL modifiesDocument,
                                      const SelectItemSwatchModeItemList& cells);
    void Do() override;

private:
    SelectItemSwatchModeItemList m_cells;
};
