#pragma once
// CmdSelectItemSwatchModeCheckSelectionSet: which cells of an item picker are checked. It acts
// on its picker only, runs Do alone (its undo and redo do nothing) and announces the new check
// set with hint 292 to the four pickers.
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
