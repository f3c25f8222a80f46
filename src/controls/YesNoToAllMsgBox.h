#pragma once
// YesNoToAllMsgBox: a question repeated for a series of files, answered with Yes, No, Yes to all
// or No to all, with an optional picture at its left. DoModal answers IDYES, IDNO, IDCANCEL or the
// id of the button for the rest of the series, IDC_YES_TO_ALL or IDC_NO_TO_ALL.
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/controls/PictureWnd.h"

class YesNoToAllMsgBox : public CDialog {
public:
    static constexpr UINT IDD = IDD_YES_NO_TO_ALL;
    static constexpr UINT PictureWindowId = 184;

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
    void OnYesToAll() { EndDialog(IDC_YES_TO_ALL); }
    void OnNoToAll() { EndDialog(IDC_NO_TO_ALL); }
    DECLARE_MESSAGE_MAP()
};
