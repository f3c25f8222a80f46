/*
 * Hosts a HowToCtrl that fills the whole pane: OnInitDialog makes it with the studio's page and
 * the machine's folder, and OnSize keeps it as large as the client area through LayoutHowTo.
 */
#include "src/fixphoto/panes/FixPhotoHelpDlg.h"

#include "src/controls/HowToCtrl.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/settings/LocalMachine.h"

BEGIN_MESSAGE_MAP(FixPhotoHelpDlg, OUIDialog)
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

FixPhotoHelpDlg::FixPhotoHelpDlg(FixPhotoDlg* owner) : FixPhotoStudioPane(owner, IDD_FIX_PHOTO_HELP) {}

// Defined here, where HowToCtrl is a complete type: the header just declares it, and unique_ptr
// needs the full type to delete it.
FixPhotoHelpDlg::~FixPhotoHelpDlg()
{
    if (m_howTo && m_howTo->GetSafeHwnd() != nullptr)
        m_howTo->DestroyWindow();
}

BOOL FixPhotoHelpDlg::OnInitDialog()
{
    const BOOL result = FixPhotoStudioPane::OnInitDialog();
    // Stays empty without a document or machine; the control is made all the same.
    CString folder;
    if (g_pAlbumDoc != nullptr) {
        if (LocalMachine* machine = g_pAlbumDoc->GetMachine())
            folder = machine->GetHowToDir();
    }
    m_howTo = std::make_unique<HowToCtrl>(m_owner != nullptr ? m_owner->GetHowToPage() : CString(), folder);
    m_howTo->Create(AfxRegisterWndClass(0), u"HowTo", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                    HowToCtrl::ControlId);
    // The browser comes once the studio has finished making its windows.
    m_howTo->PostMessage(WM_HOWTO_CREATEBROWSER, 0, 0);
    LayoutHowTo();
    return result;
}

void FixPhotoHelpDlg::LayoutHowTo()
{
    // A size message can come before OnInitDialog has made the control. The control starts at zero
    // size, so OnInitDialog calls this itself as well.
    if (!m_howTo || m_howTo->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_howTo->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                          SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS);
}

BOOL FixPhotoHelpDlg::OnEraseBkgnd(CDC* dc)
{
    return OCBaseDialog::OnEraseBkgnd(dc);
}

void FixPhotoHelpDlg::OnSize(UINT type, int cx, int cy)
{
    OUIDialog::OnSize(type, cx, cy);
    LayoutHowTo();
}
