#include "src/controls/YesNoToAllMsgBox.h"

BEGIN_MESSAGE_MAP(YesNoToAllMsgBox, CDialog)
ON_COMMAND(IDYES, OnYes)
ON_COMMAND(IDNO, OnNo)
ON_COMMAND(IDYESTOALL, OnYesToAll)
ON_COMMAND(IDNOTOALL, OnNoToAll)
END_MESSAGE_MAP()

YesNoToAllMsgBox::YesNoToAllMsgBox() : CDialog(IDD, nullptr) {}

BOOL YesNoToAllMsgBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(title);
    SetDlgItemText(MessageId, message);
    if (Kernel::CPtr<LtUserMemBitmap> picture = LoadResourcePicture(imageId, imageType)) {
        if (CWnd* frame = GetDlgItem(PictureFrameId)) {
            RECT rect;
            frame->GetWindowRect(&rect);
            ScreenToClient(&rect);
            imageWnd.Create(picture, CPoint(rect.left, rect.top), this, PictureWindowId);
        }
    }
    return TRUE;
}
