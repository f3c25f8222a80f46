#pragma once
// PrintPropSheet: the resizable print dialog. Its pages (General, Layout, Items) sit on the left
// and a live preview of the print job on the right, with the page count and a bar of page and
// zoom buttons below it; the bottom row holds Add Photos, OK, Cancel and Help. The pages change
// the job in place and ask the sheet to lay the preview out again or repaint it. The design print
// dialog derives from it and replaces the virtual operations after DoModalWithPages.
#include "platform/core/Collections.h"
#include "platform/uihost/dialogs/PropertySheet.h"

#include <memory>

class AlbumItem;
class LumivaultView;
class PrintInfo;
class PrintPropSheetPreview;
class ThemeBtnBarWnd;

class PrintPropSheet : public CPropertySheet {
    DECLARE_DYNAMIC(PrintPropSheet)
public:
    using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;

    static constexpr int CommandBarHeight = 28;
    static constexpr int Margin = 5;
    static constexpr UINT CommandBarId = 1911;
    static constexpr UINT PageTextId = 259;
    static constexpr UINT AddPhotosId = 372;
    static constexpr UINT PreviewViewId = 211;
    static constexpr UINT PrintViewId = 212;
    static constexpr UINT ItemCountTimer = 374;
    static constexpr UINT TimerPeriod = 1000;
    static constexpr int PreviewWidth = 240;
    // The commands of the preview bar.
    enum Command : UINT {
        PreviousPage = 541, NextPage = 542, SinglePage = 543, FacingPages = 544, ZoomOut = 545, ZoomIn = 546,
        ResetImages = 551
    };

    // The print-job item being edited, or null; the job is the caller's; every item is counted.
    PrintPropSheet(AlbumItem* printJobItem, PrintInfo* job, const ItemArray& items, const ItemArray& displayed,
                   const ItemArray& album);
    ~PrintPropSheet() override;

    virtual INT_PTR DoModalWithPages(CPropertyPage* page1, CPropertyPage* page2, CPropertyPage* page3);
    virtual UINT GetPlacementNameId() const;
    virtual PrintPropSheetPreview* CreatePreviewView();
    virtual BOOL HasResetImages() const { return TRUE; }
    virtual void CreateAddPhotosButton();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // For the pages and the preview.
    void RegeneratePreview();
    void RefreshPreview();
    void InvalidatePreview();
    void UpdateCommandStates();
    void UpdatePageText();
    void EnableResetImages(BOOL enable);
    void SetItems(const ItemArray& items);
    PrintInfo* GetPrintJob() const { return m_job; }
    AlbumItem* GetPrintJobItem() const { return m_printJobItem; }
    const ItemArray& GetItems() const { return m_items; }
    PrintPropSheetPreview* GetPreviewView() const { return m_previewView; }
    LumivaultView* GetPrintView() const { return m_printView; }
    ThemeBtnBarWnd* GetCommandBar() const { return m_commandBar.get(); }
    // The General page makes the sheet at least as tall as it needs.
    void AdjustMinHeightToPage(CPropertyPage* page);
    const CSize& GetMinTrackSize() const { return m_minTrackSize; }
    // The size-fixed check of OK: TRUE when the job may print as it is.
    BOOL CheckFixedSizeOrientation();
    void AddPhotos();
    void OnItemCountTimer();

    // What the sheet asks the user; tests answer in its place.
    using PickerRunner = INT_PTR (*)(class PrintJobItemsDlg& picker);
    static void SetPickerRunner(PickerRunner runner);
    using QuestionRunner = INT_PTR (*)(class AskAgainDlg& question);
    static void SetQuestionRunner(QuestionRunner runner);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LayoutControls();
    void CreatePreview();
    void CreateCommandBar(const CRect& place);
    void SavePlacement();
    void RestorePlacement();
    void OnNavigate(UINT command);
    CWnd* GetItemsSwatch() const;

    AlbumItem* m_printJobItem = nullptr;
    PrintInfo* m_job = nullptr;
    ItemArray m_items;
    ItemArray m_displayedItems;
    ItemArray m_albumItems;
    PrintPropSheetPreview* m_previewView = nullptr;
    LumivaultView* m_printView = nullptr;
    std::unique_ptr<ThemeBtnBarWnd> m_commandBar;
    CWnd m_pageText;
    CSize m_minTrackSize{700, 400};
    // A size a sheet opens at, at least, without a stored placement; by default its smallest size.
    CSize m_defaultSize{0, 0};
    CRect m_gripRect;
    CWnd m_addPhotosButton;
};
