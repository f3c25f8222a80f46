#pragma once
// AboutDlg: the About box, a picture with the build, the program's notice and the imaging credit
// lines painted over it.
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/imaging/LtUserMemBitmap.h"

class AboutDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_ABOUTBOX;

    AboutDlg(UINT imageId, LPCTSTR imageType);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL HasBackground() const { return background ? TRUE : FALSE; }
    const CString& GetBuildText() const { return buildText; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    UINT imageId;
    CString imageType;
    Kernel::CPtr<LtUserMemBitmap> background;
    CString creditLines[2];
    CRect creditRects[2];
    CString noticeLine;
    CRect noticeRect;
    BOOL showBuild = TRUE;
    CString buildText;
};
