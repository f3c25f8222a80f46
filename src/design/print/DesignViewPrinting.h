#pragma once
// DesignViewPrinting: the album view's printing with designs: the album view's print operations,
// and the design open in the design wizard printed through the design print sheet. Installed at
// start-up in the place of the album view's printing.
#include "src/output/AlbumViewPrinting.h"

class PrintDlgGeneral;
class XmlDesignPrintDlg;

class DesignViewPrinting : public AlbumViewPrinting {
public:
    static void Install();

    void PrintDesign(LumivaultView& view, int designKind) override;

    // Runs the design print sheet; tests answer it in the user's place.
    using DesignSheetRunner = INT_PTR (*)(XmlDesignPrintDlg& sheet, PrintDlgGeneral& general);
    static void SetDesignSheetRunner(DesignSheetRunner runner);
};
