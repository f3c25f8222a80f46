/*
 * Hosts a preview window in a dialog whose template is built in memory, with room below it for a
 * subclass's band. The engine may be set before the window exists, since OnInitDialog hands it to
 * the preview again. From then on size messages run Layout, and OnDestroy and the destructor both
 * take the engine from the preview.
 */
#include "outside/av/PreviewDlg.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/dialogs/DialogText.h"
#include "platform/uihost/host/SystemInfo.h"

namespace OrvelAV::UI {

BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(CWnd* parent) : m_caption(u"Preview") { m_pParentWnd = parent; }

// Covers a dialog whose window was never made, where OnDestroy does not run.
CPreviewDlg::~CPreviewDlg() { m_preview.Init(nullptr, CVideoPreviewOptions()); }

namespace {
// The preview is heard as well as seen.
constexpr CVideoPreviewOptions kSounding{CVideoPreviewOptions::kPlaySound};
} // namespace

void CPreviewDlg::Init(CRenderEngine* engine)
{
    m_engine = engine;
    m_preview.Init(engine, kSounding);
}

DialogText::Template CPreviewDlg::MakeTemplate() const
{
    DialogText::Template text;
    text.caption = m_caption.ToUtf8();
    // Dialog units of the 8-point face: 4 × 8 pixels a unit pair; the band is added in pixels below.
    text.cx = kPreviewWidth * 4 / 6;
    // With no band, 400 × 300 pixels become 266 × 184 units, rounded down. GetBandHeight is asked
    // before the window exists, so an override cannot measure its controls.
    text.cy = (kPreviewHeight + GetBandHeight()) * 8 / 13;
    text.style = 0x80000000u | 0x00C00000u | 0x00080000u | 0x00040000u; // popup, caption, system menu, sizing frame
    return text;
}

INT_PTR CPreviewDlg::DoModal()
{
    InitModalIndirect(MakeTemplate(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CPreviewDlg::CreateModeless(CWnd* parent) { return CreateIndirect(MakeTemplate(), parent); }

BOOL CPreviewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    LPCTSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
    if (m_preview.GetSafeHwnd() == nullptr)
        m_preview.Create(windowClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kPreviewWidth, kPreviewHeight), this, 0);
    m_preview.SetViewTransform(true);
    m_preview.Init(m_engine, kSounding);
    // A size message that came before the preview was created could not place it, so it is placed
    // now.
    Layout();
    return TRUE;
}

void CPreviewDlg::Layout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int band = GetBandHeight();
    if (m_preview.GetSafeHwnd() != nullptr)
        m_preview.MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - band));
    // In a client 340 high, a band of 40 takes 300 to 340; in one 30 high the preview shrinks to 0
    // and the band gets 0 to 30.
    LayoutBand(CRect(0, std::max(0, client.Height() - band), client.Width(), client.Height()));
}

void CPreviewDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    Layout();
}

BOOL CPreviewDlg::OnEraseBkgnd(CDC* dc)
{
    // The preview paints all of its area.
    if (m_preview.GetSafeHwnd() != nullptr) {
        CRect place;
        m_preview.GetWindowRect(&place);
        ScreenToClient(&place);
        dc->ExcludeClipRect(&place);
    }
    return CDialog::OnEraseBkgnd(dc);
}

void CPreviewDlg::OnDestroy()
{
    // m_engine stays set, so opening the dialog again shows the same engine.
    m_preview.Init(nullptr, CVideoPreviewOptions());
    CDialog::OnDestroy();
}

} // namespace OrvelAV::UI
