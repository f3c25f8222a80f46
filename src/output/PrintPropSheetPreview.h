#pragma once
// PrintPropSheetPreview: the print dialog's live preview. The platform's preview view draws the
// hidden album view's printout of the job; this one keeps the job's current page in step with
// what shows, lays itself out again when the job changed, and takes album items dropped onto a
// placed picture of a page.
#include "platform/uihost/printing/PreviewView.h"
#include "src/items/LumivaultDropTarget.h"

#include <memory>

class PrintInfo;
class PrintPropSheet;
class PrintPropSheetPreview;

// Accepts the program's album items over a placed picture of the preview.
class PrintPreviewDropTarget : public LumivaultDropTarget {
public:
    explicit PrintPreviewDropTarget(PrintPropSheetPreview* view) : m_view(view) {}
    void OnDropItems(CWnd* window, COleDataObject* data) override;
    DROPEFFECT GetDropEffect(CWnd* window, COleDataObject* data) override;

protected:
    void OwnerDragEnter(CWnd* window, COleDataObject* data) override;
    void OwnerDragOver(CWnd* window, COleDataObject* data) override;
    void OwnerDragLeave(CWnd* window) override;

private:
    // The drag's pointer on the screen.
    CPoint GetScreenPoint() const;
    PrintPropSheetPreview* m_view;
};

class PrintPropSheetPreview : public CPreviewView {
    DECLARE_DYNAMIC(PrintPropSheetPreview)
public:
    explicit PrintPropSheetPreview(PrintPropSheet* sheet) : m_sheet(sheet) {}
    ~PrintPropSheetPreview() override;

    void GoToPage(int page);
    void SetZoom(UINT state, UINT page, CPoint point);
    void SetPagesShown(UINT pages);
    // After a change of layout or settings: paginated again on the same contexts.
    void Refresh();
    // After a change of printer or page setup: the preview made anew.
    void Regenerate();
    // The job's page and placed picture under a screen point; FALSE when none.
    BOOL HitTestPlacedItem(CPoint screenPoint, int& pageIndex, int& placedIndex) const;
    CRect GetPageScreenRect(int index) const;

    // The drop at the cursor of the current message; the items fill that placed picture and the
    // ones after it.
    virtual BOOL OnDropItems(COleDataObject* data);
    // The same at a screen point (the drop target's).
    BOOL DropItemsAt(COleDataObject* data, CPoint screenPoint);
    virtual void OnDragEnterItems(CWnd*, COleDataObject*) {}
    virtual void OnDragOverItems(CWnd*, COleDataObject*) {}
    virtual void OnDragLeaveItems(CWnd*) {}

    PrintInfo* GetJob() const;
    PrintPropSheet* GetSheet() const { return m_sheet; }

protected:
    void OnDisplayPageNumber(UINT page, UINT pagesShown) override;
    void PostNcDestroy() override { delete this; }
    // The job's current page follows the preview, and the sheet's bar and text follow both.
    void FollowCurrentPage();
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    PrintPropSheet* m_sheet;
    std::unique_ptr<PrintPreviewDropTarget> m_dropTarget;
};
