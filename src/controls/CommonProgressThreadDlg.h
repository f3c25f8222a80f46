#pragma once
// CommonProgressThreadDlg: the progress window's standard content: a progress bar, one line of
// status text and a thumbnail of the item being worked on.
#include "platform/core/CString.h"
#include "platform/gdi/GdiObjects.h"
#include "src/controls/ProgressThreadDlg.h"

#include "outside/kernel/BaseBitmap.h"

class CommonProgressThreadDlg : public ProgressThreadDlg {
public:
    CommonProgressThreadDlg(ProgressThread* owner, BOOL showThumbnail);

    void GetContentSize(CSize& size) override;
    void Refresh() override;
    void CreateControls() override;
    void PaintBody(const CRect& clip) override;
    virtual void PaintText(const CRect& clip);
    virtual void PaintThumbnail(const CRect& clip);

    CRect GetThumbnailRect() const;
    CRect GetProgressRect() const;
    CRect GetTextRect() const;

    // What the window shows now, as the last refresh read it.
    const CString& GetShownText() const { return shownText; }
    int GetShownLower() const { return shownLower; }
    int GetShownUpper() const { return shownUpper; }
    int GetShownPosition() const { return shownPosition; }
    Kernel::CBaseBitmap* GetShownThumbnail() const { return shownThumbnail.GetPtr(); }

    static constexpr int ThumbnailSide = 40;

private:
    void CreateTextFont();
    void PaintProgressBar(const CRect& clip);

    CString shownText;
    Kernel::CPtr<Kernel::CBaseBitmap> shownThumbnail;
    CFont textFont;
    int barHeight = 15;
    int innerMargin = 5;
    int shownLower = 0;
    int shownUpper = 0;
    int shownPosition = 0;
};
