#pragma once
// PrintJobView: a view that prints one print job: its print protocol hands every step to the
// job, and it asks no print dialog, since the job already holds its printer and pages.
#include "platform/ui/DocView.h"

class PrintInfo;

class PrintJobView : public CView {
public:
    PrintJobView() = default;
    ~PrintJobView() override;

    // Counted: the old job is released.
    void SetPrintJob(PrintInfo* job);
    PrintInfo* GetPrintJob() const { return m_job; }

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

private:
    PrintInfo* m_job = nullptr;
};
