#pragma once
// The child dialogs of the print dialog's Layout page, one for each kind of layout: fixed-size
// prints (a list of sizes the user may add to), a contact sheet (rows, columns, captions and a
// shadow) and templates (a category and a swatch of its templates drawn on the printer's paper).
// Each changes the job at once and asks the preview to follow.
#include "outside/2d/O2DDblSize.h"
#include "outside/common/Unit.h"
#include "outside/ui/SwatchWnd.h"
#include "outside/ui/UnitCtrl.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/dialogs/Dialog.h"

#include <vector>

class FixedSizePrint;
class PrintDlgLayout;
class PrintInfo;
class TemplatePrint;

class GenericPrintDlgLayoutDlg : public CDialog {
public:
    GenericPrintDlgLayoutDlg(PrintDlgLayout* page, UINT templateId);

    // Scale Up and Auto Rotate read from the job again and shown.
    virtual void UpdateFromJob();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_scaleUp = 0;
    int m_autoRotate = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    PrintInfo* GetJob() const;
    void RefreshPreview();
    void InvalidatePreview();
    void UpdateSheetControls();

    PrintDlgLayout* m_page;
};

class PrintDlgContactSheetLayout : public GenericPrintDlgLayoutDlg {
public:
    explicit PrintDlgContactSheetLayout(PrintDlgLayout* page);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The typed or spun grid into the job, only when it differs from the job's.
    void ApplyGrid();

    int m_showDate = 0;
    int m_showTitle = 0;
    int m_dropShadow = 0;
    int m_rows = 1;
    int m_columns = 1;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The width and height of a new fixed size, each in the unit chosen beside it.
class FixedSizeDlg : public CDialog {
public:
    explicit FixedSizeDlg(const O2DDblSize& size);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // The boxes read into Size, in millimetres to the hundredth.
    void ReadSize();
    // The combo box index of a unit type (inches, centimetres, millimetres).
    static int UnitIndex(int unitType);
    static int UnitTypeOf(int index);

    O2DDblSize m_size;
    int m_units = OCUnit::Millimetre;

    // Tests answer the dialog here.
    using Runner = INT_PTR (*)(FixedSizeDlg& dialog);
    static void SetRunner(Runner runner);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    OUIUnitEditSpin m_widthEdit;
    OUIUnitEditSpin m_heightEdit;
    OUIUnitSpin m_widthSpin{1};
    OUIUnitSpin m_heightSpin{1};
    bool m_read = false;
};

class PrintDlgFixedSizeLayout : public GenericPrintDlgLayoutDlg {
public:
    explicit PrintDlgFixedSizeLayout(PrintDlgLayout* page);
    ~PrintDlgFixedSizeLayout() override;

    BOOL OnInitDialog() override;
    const CTypedPtrArray<CPtrArray, FixedSizePrint*>& GetSizes() const { return m_sizes; }
    void UpdateButtons();
    void OnSizeSelected();
    void AddSize();
    void DeleteSize();
    // The name of a user's size: inches, then millimetres.
    static CString SizeName(const O2DDblSize& millimetres);
    CListBox& GetList() { return m_sizeList; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CListBox m_sizeList;
    O2DDblSize m_currentSize{100.0, 100.0};
    CTypedPtrArray<CPtrArray, FixedSizePrint*> m_sizes;
};

// The swatch of templates, on the window colour.
class TemplatePrintListBox : public OUISwatchWnd {
public:
    static constexpr UINT ControlId = 219;
    COLORREF GetBackBufferColour() const override;
};

// One template drawn as a small sheet of the printer's paper with its picture places.
class TemplatePrintListBoxItem : public OUISwatchCell {
public:
    TemplatePrintListBoxItem(PrintDlgLayout* page, const TemplatePrint* print) : m_template(print), m_page(page) {}
    void Draw(CDC* dc, const CRect& rect) override;
    BOOL GetToolTipText(CString& text) override;
    const TemplatePrint* GetTemplate() const { return m_template; }

private:
    const TemplatePrint* m_template;
    PrintDlgLayout* m_page;
};

class PrintDlgTemplateLayout : public GenericPrintDlgLayoutDlg {
public:
    static constexpr CSize CellSize{125, 85};
    explicit PrintDlgTemplateLayout(PrintDlgLayout* page);

    BOOL OnInitDialog() override;
    void FillTemplates();
    void OnTemplateSelected();
    void OnCategoryChanged();
    TemplatePrintListBox& GetTemplateList() { return m_templateList; }
    CComboBox& GetCategoryCombo() { return m_categoryCombo; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    TemplatePrintListBox m_templateList;
    CComboBox m_categoryCombo;
};
