#pragma once
// The pages of the print dialog: their common base, which reaches the job and the sheet; the
// General page (printer, pages, copies, resolution, what OK does after printing); the Items page
// (the job's photos in a swatch); the Layout page with one child dialog for each kind of layout.
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "platform/uihost/dialogs/PropertySheet.h"

#include <memory>

class OCPrinter;
class PhotowellSwatch;
class PrintDlgContactSheetLayout;
class PrintDlgFixedSizeLayout;
class PrintDlgTemplateLayout;
class PrintInfo;
class PrintPropSheet;

class PrintDlgPage : public CPropertyPage {
public:
    // Counted: the page holds a reference on the job.
    PrintDlgPage(PrintInfo* job, UINT templateId, UINT captionId);
    ~PrintDlgPage() override;

    virtual void RegeneratePreview();
    virtual void RefreshPreview();
    virtual void InvalidatePreview();
    virtual void UpdateSheetControls();

    PrintInfo* GetJob() const { return m_job; }
    PrintPropSheet* GetSheet() const;

protected:
    PrintInfo* m_job;
};

class PrintDlgGeneral : public PrintDlgPage {
public:
    static constexpr int MinResolution = 25;

    PrintDlgGeneral(PrintInfo* job, UINT templateId, UINT captionId, BOOL showFinishOptions);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The results the album view reads after OK.
    int m_sendToPrinter = 0;
    int m_createPrintProject = 0;
    int m_updatePrintProject = 0;
    int m_copies = 0;
    int m_fromPage = 0;
    int m_toPage = 0;
    int m_range = 0;
    int m_resolution = 300;
    BOOL m_showFinishOptions = TRUE;

    OCPrinter* GetCurrentPrinter() const { return m_currentPrinter; }
    // The list entry whose number is the resolution is chosen; none leaves the box as it is.
    void SelectResolution();
    void EnablePageRange(BOOL enable);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FillPrinters();
    void OnPrinterChanged();
    void ShowPrinterDetails();
    void PrinterSettingsChanged();
    void OnResolutionLeft();
    void ApplyCopies();
    void ApplyPageRange();
    void OnRangeRadio(int range);
    int PageCount() const;

    CSpinButtonCtrl m_toSpin;
    CSpinButtonCtrl m_fromSpin;
    CSpinButtonCtrl m_copiesSpin;
    CComboBox m_printerCombo;
    CComboBox m_resolutionCombo;
    OCPrinter* m_currentPrinter = nullptr;
    BOOL m_initialised = FALSE;
};

class PrintDlgItems : public PrintDlgPage {
public:
    explicit PrintDlgItems(PrintInfo* job);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    PhotowellSwatch* GetSwatch() const { return m_swatch; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FitSwatch();

    PhotowellSwatch* m_swatch = nullptr;
};

class PrintDlgLayout : public PrintDlgPage {
public:
    explicit PrintDlgLayout(PrintInfo* job);
    ~PrintDlgLayout() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    PrintDlgFixedSizeLayout* GetFixedSizeLayout() const { return m_fixedSizeLayout.get(); }
    PrintDlgContactSheetLayout* GetContactSheetLayout() const { return m_contactSheetLayout.get(); }
    PrintDlgTemplateLayout* GetTemplateLayout() const { return m_templateLayout.get(); }
    int GetStyle() const { return m_style; }
    // Shows the child dialog of the style, brought up to date from the job.
    void ShowStyleDialog();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStyle(int style);

    int m_style = 0;
    std::unique_ptr<PrintDlgFixedSizeLayout> m_fixedSizeLayout;
    std::unique_ptr<PrintDlgContactSheetLayout> m_contactSheetLayout;
    std::unique_ptr<PrintDlgTemplateLayout> m_templateLayout;
};
