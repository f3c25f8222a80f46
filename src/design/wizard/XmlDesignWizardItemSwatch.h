#pragma once
// XmlDesignWizardItemSwatch: the design wizard's photo strip, the photos the design may use,
// dragged from here onto the page's placeholders; a square bar at its left holds "Add Photos"
// (command 3621), which offers more album photos in the design's item picker.
//
// How the wizard uses it: construct it, Create it as a child (the panel makes its bar and swatch
// then), SetItems with the design's photos; the wizard's command target calls AddPhotos on 3621.
#include "src/design/wizard/XmlDesignWizardPanel.h"
#include "src/views/swatch/SelectItemDlg.h"

class PhotowellSwatch;

class XmlDesignWizardItemSwatch : public XmlDesignWizardPanel {
public:
    using ItemArray = SelectItemDlg::ItemArray;
    static constexpr UINT ButtonBarId = 348;
    static constexpr UINT AddPhotosCommand = 3621;
    static constexpr UINT AddPhotosImageId = 815;
    static constexpr int CellSide = 82;

    // Runs the picker in place of its DoModal; for tests.
    using PickerRunner = INT_PTR (*)(SelectItemDlg& picker);
    static void SetPickerRunner(PickerRunner runner);

    XmlDesignWizardItemSwatch();
    ~XmlDesignWizardItemSwatch() override;

    void SetItems(const ItemArray& items);
    // The photos the strip shows, in its order.
    void GetShownItems(ItemArray& items) const;
    // "Add Photos": the picker offers the open design's displayed and album photos the strip
    // lacks; the ones chosen join the strip at its end, outside the album's history. FALSE when
    // nothing was added (Cancel, or no photo chosen).
    BOOL AddPhotos();

    PhotowellSwatch* GetSwatch() const { return m_swatch; }
    CWnd* GetSwatchWindow() const override;
    void GetChildRects(CSize client, CRect& bar, CRect& swatch) const override;

protected:
    BOOL CreateChildren() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    PhotowellSwatch* m_swatch = nullptr;
};
