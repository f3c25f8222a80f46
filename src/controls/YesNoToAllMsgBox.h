#pragma once
// YesNoToAllMsgBox: a question repeated for a series of files, answered with Yes, No, Yes to all
// or No to all, with an optional picture at its left.
#include "platform/uihost/dialogs/Dialog.h"
#include "src/controls/PictureWnd.h"

class YesNoToAllMsgBox : public CDialog {
public:
    static constexpr UINT IDD = 429;
    static constexpr int MessageId = 1140;
    static constexpr int PictureFrameId = 1139;
    static constexpr UINT PictureWindowId = 184;
    // DoModal's answers besides IDYES, IDNO and IDCANCEL.
    static constexpr int IDYESTOALL = 3;
    static constexpr int IDNOTOALL = 4;

    YesNoToAllMsgBox();

    BOOL OnInitDialog() override;

    CString title = u"Title";
    CString message = u"Caption";
    UINT imageId = 0;
    CString imageType;
    PictureWnd imageWnd;

protected:
    void OnYes() { EndDialog(IDYES); }
    void OnNo() { EndDialog(IDNO); }
    void OnYesToAll() { EndDialog(IDYESTOALL); }
    void OnNoToAll() { EndDialog(IDNOTOALL); }
    DECLARE_MESSAGE_MAP()
};
