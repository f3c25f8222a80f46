#pragma once
// AlbumViewPrinting: the album view's print operations, installed at start-up. A print of items
// or of a print project makes a job from the user's settings (or the project's), shows the print
// dialog when asked, remembers what the user chose, prints through the view's print protocol and
// turns the job into a print project or brings the project up to date, each one undo step.
#include "src/views/ViewPrinting.h"

class PrintDlgGeneral;
class PrintDlgLayout;
class PrintInfo;
class PrintJobItem;
class PrintPropSheet;

class AlbumViewPrinting : public ViewPrinting {
public:
    static void Install();

    void PrintItems(LumivaultView& view, BOOL showSheet, const ViewPrintItems& items, const ViewPrintItems& shown,
                    const ViewPrintItems& all) override;
    void PrintProject(LumivaultView& view, BOOL showSheet, AlbumItem* project, const ViewPrintItems& shown,
                      const ViewPrintItems& all) override;
    BOOL OnPreparePrinting(LumivaultView& view, CPrintInfo* info) override;
    void OnBeginPrinting(LumivaultView& view, CDC* dc, CPrintInfo* info) override;
    void OnPrint(LumivaultView& view, CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(LumivaultView& view, CDC* dc, CPrintInfo* info) override;

    // The settings of an accepted dialog into the user's settings.
    static void RememberSettings(const PrintDlgGeneral& general, const PrintDlgLayout& layout, const PrintInfo& job);
    static void CreatePrintProject(PrintInfo* job);
    static void UpdatePrintProject(PrintJobItem* project, PrintInfo* job);

    // Runs the print dialog; tests answer it in the user's place.
    using SheetRunner = INT_PTR (*)(PrintPropSheet& sheet, PrintDlgGeneral& general, PrintDlgLayout& layout);
    static void SetSheetRunner(SheetRunner runner);

private:
    // The shared road of both operations; project null prints items.
    void Run(LumivaultView& view, BOOL showSheet, PrintJobItem* project, const ViewPrintItems& items,
             const ViewPrintItems& shown, const ViewPrintItems& all);
};
