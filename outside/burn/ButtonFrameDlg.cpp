/*
 * Draws a row of picture buttons in the preview dialog's band and turns clicks on them into engine
 * calls kept to one stretch of the timeline. Mouse releases and command messages both end in
 * Press, whose button index also selects the picture and the rectangle. Painting and hit testing
 * both ask GetButtonRect, so they agree after every layout. The range has to be set before the
 * dialog opens, because OnInitDialog hands its end to the engine.
 */
#include "outside/burn/ButtonFrameDlg.h"

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"

BEGIN_MESSAGE_MAP(ButtonFrameDlg, OrvelAV::UI::CPreviewDlg)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
// The buttons are drawn a little larger than their pictures.
constexpr int kPadding = 4;
} // namespace

ButtonFrameDlg::ButtonFrameDlg(OrvelAV::CRenderEngine* engine, const std::array<UINT, ButtonCount>& images,
                               SIZE imageSize, CWnd* parent)
    : CPreviewDlg(parent), m_imageSize(imageSize)
{
    Init(engine);
    for (int i = 0; i < ButtonCount; ++i)
        m_images.AddCommandImage(kFirstCommand + static_cast<UINT>(i), images[static_cast<size_t>(i)]);
}

void ButtonFrameDlg::SetPlayRange(const OrvelAV::CTPos& start, const OrvelAV::CTPos& end)
{
    m_start = start;
    m_end = end;
}

void ButtonFrameDlg::GetPlayRange(OrvelAV::CTPos& start, OrvelAV::CTPos& end) const
{
    start = m_start;
    end = m_end;
}

BOOL ButtonFrameDlg::OnInitDialog()
{
    CPreviewDlg::OnInitDialog();
    if (OrvelAV::CRenderEngine* engine = GetEngine())
        engine->SetEndTime(m_end);
    return TRUE;
}

void ButtonFrameDlg::LayoutBand(const CRect& band)
{
    m_band = band;
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(&m_band, TRUE);
}

// The row is centred in the band. With 32 by 32 pictures a button is 40 wide and the row 6 * 40 +
// 5 * 6 = 270; in a band 400 wide it starts 65 in, and the second button at 111. In a narrow band
// the row starts kGap from the left edge.
CRect ButtonFrameDlg::GetButtonRect(int button) const
{
    const int width = static_cast<int>(m_imageSize.cx) + 2 * kPadding;
    const int height = static_cast<int>(m_imageSize.cy) + 2 * kPadding;
    const int total = ButtonCount * width + (ButtonCount - 1) * kGap;
    const int left = m_band.left + std::max(kGap, (m_band.Width() - total) / 2) + button * (width + kGap);
    const int top = m_band.top + std::max(0, (m_band.Height() - height) / 2);
    return CRect(left, top, left + width, top + height);
}

void ButtonFrameDlg::Press(int button)
{
    OrvelAV::CRenderEngine* engine = GetEngine();
    // Close is handled before the engine test so that the dialog can be left without an engine.
    if (button == Close) {
        if (engine != nullptr)
            engine->Pause();
        EndDialog(IDCANCEL);
        return;
    }
    if (engine == nullptr)
        return;
    // Play resumes from a position inside the range; one before the start is moved to the start as
    // well. Stop differs from Pause only in going back to the start.
    switch (button) {
    case Play:
        // At the range's end play starts it again.
        if (engine->GetTimelineTime() >= m_end || engine->GetTimelineTime() < m_start)
            engine->Seek(m_start, true);
        engine->Play();
        break;
    case Pause:
        engine->Pause();
        break;
    case Stop:
        engine->Pause();
        engine->Seek(m_start, true);
        break;
    case ToStart:
        engine->Seek(m_start, true);
        break;
    case ToEnd:
        engine->Seek(m_end, true);
        break;
    default:
        break;
    }
}

BOOL ButtonFrameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    if (command >= kFirstCommand && command < kFirstCommand + ButtonCount) {
        Press(static_cast<int>(command - kFirstCommand));
        return TRUE;
    }
    return CPreviewDlg::OnCommand(wParam, lParam);
}

void ButtonFrameDlg::OnPaint()
{
    CPaintDC dc(this);
    for (int i = 0; i < ButtonCount; ++i) {
        const CRect place = GetButtonRect(i);
        dc.Draw3dRect(&place, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        m_images.Draw(dc.m_hDC, kFirstCommand + static_cast<UINT>(i), place.left + kPadding, place.top + kPadding, FALSE);
    }
}

void ButtonFrameDlg::OnLButtonUp(UINT, CPoint point)
{
    // A release in the gap between two buttons matches no rectangle and does nothing.
    for (int i = 0; i < ButtonCount; ++i)
        if (GetButtonRect(i).PtInRect(point)) {
            Press(i);
            return;
        }
}
