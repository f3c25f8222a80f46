#pragma once
// XmlDesignPrintDlg: the print sheet of a design: the print dialog with only its General page,
// without Reset Images or Add Photos, a little lower, its place remembered apart from the photo
// print dialog's, opening on the page the design wizard shows. The job prints calendars upright
// and the other designs landscape, on its own copy of the printer's settings.
// XmlDesignPrintDlgPreview: its preview, which asks for the pages' previews each time it draws.
#include "src/output/PrintPropSheet.h"
#include "src/output/PrintPropSheetPreview.h"

class XmlDesignPrintInfo;

class XmlDesignPrintDlgPreview : public PrintPropSheetPreview {
public:
    using PrintPropSheetPreview::PrintPropSheetPreview;
    void OnDraw(CDC* pDC) override;
};

class XmlDesignPrintDlg : public PrintPropSheet {
public:
    static constexpr int HeightLess = 45;

    // The job is the caller's; startPage is the index of the wizard's active page.
    XmlDesignPrintDlg(int designKind, XmlDesignPrintInfo* job, int startPage);

    // DMORIENT_PORTRAIT for calendars, DMORIENT_LANDSCAPE for the other kinds.
    static short OrientationFor(int designKind);

    BOOL OnInitDialog() override;
    UINT GetPlacementNameId() const override;
    PrintPropSheetPreview* CreatePreviewView() override;
    BOOL HasResetImages() const override { return FALSE; }
    void CreateAddPhotosButton() override {}

    int GetDesignKind() const { return m_designKind; }
    int GetStartPage() const { return m_startPage; }

private:
    void GrowToShowPage();

    int m_designKind;
    int m_startPage;
};
