#pragma once
// SelectItemSwatchModeSelectTool: the item pickers' select tool: a click on a cell's check box
// checks or unchecks it, or the whole selection when the cell is selected.
#include "src/views/tools/SwatchSelectTools.h"

class SelectItemSwatchMode;

class SelectItemSwatchModeSelectTool : public CheckBoxSelectTool {
public:
    SelectItemSwatchModeSelectTool(CWnd* view, SelectItemSwatchMode* mode);

    void CreateHitTestTracker() override;
    BOOL ToggleCheck() override;

protected:
    // A cell locked for writing keeps the locked-item cursor over its box.
    BOOL ShowsCheckCursor(PhotowellModeItem* item) override;

private:
    SelectItemSwatchMode* m_pickerMode;
};
