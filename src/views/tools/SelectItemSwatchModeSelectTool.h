#pragma once
// SelectItemSwatchModeSelectTool: the item pickers' select tool. A click on a cell's check box
// checks or unchecks it, or the whole selection when the cell is selected, and leaves the
// selection alone; nothing is deleted, stored or dropped.
#include "src/views/tools/PhotowellModeSelectTool.h"

class SelectItemSwatchMode;

class SelectItemSwatchModeSelectTool : public PhotowellModeSelectTool {
public:
    SelectItemSwatchModeSelectTool(CWnd* view, SelectItemSwatchMode* mode);

    void CreateHitTestTracker() override;
    // The check-box cursor over a check box, unless the item is locked for writing.
    void UpdateCursor() override;
    void SelectAt(UINT flags, const CPoint& point) override;
    void BeginEdit() override;
    void DeleteSelection() override {}
    void StoreSelection() override {}
    void AddFiles(const CStringArray&) override {}
    // TRUE when the click was on a check box and toggled it.
    virtual BOOL ToggleCheck();

private:
    SelectItemSwatchMode* m_pickerMode;
    HCURSOR m_checkCursor = nullptr;
};
