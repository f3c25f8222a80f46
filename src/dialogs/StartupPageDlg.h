#pragma once
// A page of the start-up wizard: a child dialog over the wizard's picture. It paints the part of
// the picture under it, its labels stand on it, and Enter and Escape go to the wizard's buttons.
#include "outside/ui/Dialog.h"
#include "src/imaging/LtUserMemBitmap.h"

class StartupPageDlg : public OUIDialog {
public:
    explicit StartupPageDlg(UINT idd) : OUIDialog(idd, nullptr) {}

    void SetBackground(const LtUserMemBitmapPtr& background);

protected:
    void OnOK() override;
    void OnCancel() override;
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    LtUserMemBitmapPtr m_background;
};
