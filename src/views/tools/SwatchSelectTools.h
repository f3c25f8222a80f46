#pragma once
// The select tools of the swatch-family modes: the photowell's select tool with what a swatch
// needs. None of them writes the selection to the user's settings or takes dropped files; only
// the plain swatch removes or reorders items, and only inside the swatch; the USB tool toggles
// check boxes, and the revert-history tool opens any cell on a double click.
#include "src/document/AlbumSorts.h"
#include "src/views/Selection.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

class PhotowellSwatchMode;
class RevertHistoryMode;
class USBThumbnailMode;

// The check set after a click on the check box of the clicked cell: the whole selection when the
// cell is selected, else the cell alone, all unchecked when the cell was checked, else all
// checked (appended after the existing entries, without duplicates).
template <class Item>
CTypedPtrArray<CPtrArray, Item*> ToggledChecks(const Selection<Item>& checks, const Selection<PhotowellModeItem>& selection,
                                               Item* clicked)
{
    CTypedPtrArray<CPtrArray, Item*> checked;
    checks.GetItems(checked);
    PtrSort<Item> sort;
    sort.Sort(TRUE, checked.GetData(), static_cast<int>(checked.GetSize()));
    CTypedPtrArray<CPtrArray, Item*> targets;
    if (selection.Contains(clicked))
        for (int i = 0; i < selection.GetCount(); ++i)
            targets.Add(static_cast<Item*>(selection.GetAt(i)));
    else
        targets.Add(clicked);
    PtrSearch<Item> search;
    auto find = [&](Item* item, int* index) {
        return search.Find(TRUE, checked.GetData(), item, static_cast<int>(checked.GetSize()), index);
    };
    if (find(clicked, nullptr)) {
        for (INT_PTR i = 0; i < targets.GetSize(); ++i)
            if (int at = -1; find(targets[i], &at))
                checked.RemoveAt(at);
        return checked;
    }
    // The sorted entries stay in front; a selection names each cell once.
    const int sortedCount = static_cast<int>(checked.GetSize());
    for (INT_PTR i = 0; i < targets.GetSize(); ++i)
        if (!search.Find(TRUE, checked.GetData(), targets[i], sortedCount, nullptr))
            checked.Add(targets[i]);
    return checked;
}

class PhotowellSwatchModeSelectTool : public PhotowellModeSelectTool {
public:
    PhotowellSwatchModeSelectTool(CWnd* view, PhotowellSwatchMode* mode);

    void CreateHitTestTracker() override;
    // Removes the selected cells from the swatch; the album keeps its items.
    void DeleteSelection() override;
    void StoreSelection() override {}
    // Moves the dropped items to the drop position, inside the swatch.
    void MoveItemsTo(const CPtrArray& albumItems, int position) override;
    void AddFiles(const CStringArray&) override {}

private:
    PhotowellSwatchMode* m_swatchMode;
};

// The tool of the modes whose cells carry check boxes: a click on a box toggles it instead of
// editing, a press on one leaves the selection alone, and nothing is deleted, stored or dropped.
class CheckBoxSelectTool : public PhotowellModeSelectTool {
public:
    CheckBoxSelectTool(CWnd* view, PhotowellMode* mode);

    // The check-box cursor over a box the cell lets the user toggle.
    void UpdateCursor() override;
    // A press on a check box leaves the selection alone.
    void SelectAt(UINT flags, const CPoint& point) override;
    void BeginEdit() override;
    void DeleteSelection() override {}
    void StoreSelection() override {}
    void AddFiles(const CStringArray&) override {}
    // A click on a check box checks or unchecks the clicked cell, or the whole selection when
    // the cell is selected, after the clicked cell's old state; TRUE when it did.
    virtual BOOL ToggleCheck() = 0;

protected:
    virtual BOOL ShowsCheckCursor(PhotowellModeItem*) { return TRUE; }

private:
    HCURSOR m_checkCursor = nullptr;
};

class USBThumbnailModeSelectTool : public CheckBoxSelectTool {
public:
    USBThumbnailModeSelectTool(CWnd* view, USBThumbnailMode* mode);

    void CreateHitTestTracker() override;
    BOOL ToggleCheck() override;

private:
    USBThumbnailMode* m_usbMode;
};

class RevertHistoryModeSelectTool : public PhotowellModeSelectTool {
public:
    RevertHistoryModeSelectTool(CWnd* view, RevertHistoryMode* mode);

    void CreateHitTestTracker() override;
    // Any cell opens, project or not: no frame command is sent from here.
    void OnButtonDoubleClick(UINT flags, const CPoint& point) override;
    void DeleteSelection() override {}
    void StoreSelection() override {}
    void AddFiles(const CStringArray&) override {}
};
