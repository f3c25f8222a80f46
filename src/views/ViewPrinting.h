#pragma once
// ViewPrinting: how the album view prints. The view holds the print job of one print operation
// and answers the print protocol; what a print operation does (the print dialog, the remembered
// settings, the print projects) belongs to the print library above the views, which installs
// itself here at start-up. Without it the view prints nothing.
#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

class AlbumItem;
class CDC;
class CPrintInfo;
class LumivaultView;
class RefCount;

using ViewPrintItems = CTypedPtrArray<CPtrArray, AlbumItem*>;

class ViewPrinting {
public:
    virtual ~ViewPrinting() = default;
    // The print operations of the view; the two further lists are what the print dialog's item
    // picker may offer.
    virtual void PrintItems(LumivaultView& view, BOOL showSheet, const ViewPrintItems& items, const ViewPrintItems& shown,
                            const ViewPrintItems& all) = 0;
    virtual void PrintProject(LumivaultView& view, BOOL showSheet, AlbumItem* project, const ViewPrintItems& shown,
                              const ViewPrintItems& all) = 0;
    // The design open in the design wizard, of that design kind; nothing where designs do not print.
    virtual void PrintDesign(LumivaultView&, int /*designKind*/) {}
    // The print protocol of the view, over the job it holds.
    virtual BOOL OnPreparePrinting(LumivaultView& view, CPrintInfo* info) = 0;
    virtual void OnBeginPrinting(LumivaultView& view, CDC* dc, CPrintInfo* info) = 0;
    virtual void OnPrint(LumivaultView& view, CDC* dc, CPrintInfo* info) = 0;
    virtual void OnEndPrinting(LumivaultView& view, CDC* dc, CPrintInfo* info) = 0;
};

// The installed printing, or null.
ViewPrinting* GetViewPrinting();
void SetViewPrinting(ViewPrinting* printing);
