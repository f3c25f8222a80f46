#include "src/controls/YesNoToAllMsgBox.h"

BEGIN_MESSAGE_MAP(YesNoToAllMsgBox, CDialog)
ON_COMMAND(IDYES, OnYes)
ON_COMMAND(IDNO, OnNo)
ON_COMMAND(IDC_YES_TO_ALL, OnYesToAll)
ON_COMMAND(IDC_NO_TO_ALL, OnNoToAll)
END_MESSAGE_MAP()

YesNoToAllMsgBox::YesNoToAllMsgBox() : CDialog(IDD, nullptr) {}

BOOL YesNoToAllMsgBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(title);
    SetDlgItemText(IDC_YES_NO_MESSAGE, message);
    if (Kernel::CPtr<LtUserMemBitmap> picture = LoadResourcePicture(imageId, imageType)) {
        if (CWnd* frame = GetDlgItem(IDC_YES_NO_PICTURE_FRAME)) {
            RECT rect;
            frame->GetWindowRect(&rect);
            ScreenToClient(&rect);
            imageWnd.Create(picture, CPoint(rect.left, rect.top), this, PictureWindowId);
        }
    }
    return TRUE;
}
