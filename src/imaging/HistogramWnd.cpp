/*
 * Draws one channel of a histogram as bars, or a text in their place. A request starts a composer
 * thread, a timer polls it, and the finished histogram goes through SetHistogram, which starts a
 * second timer that fades from the old bars to the new. StopComposer ends the work for a new
 * request, a finished one and the window's end alike.
 */
#include "src/imaging/HistogramWnd.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kTextColour = RGB(0, 0, 0);

int ValidChannel(int channel) { return channel >= 0 && channel <= 3 ? channel : 0; }

// Each value's count over the channel's largest count, 0..1; all 0 without a histogram.
void Heights(const Histogram* histogram, int channel, double out[256])
{
    std::fill(out, out + 256, 0.0);
    if (!histogram)
        return;
    // Bars are scaled to the channel's own peak: with a peak of 200, a count of 50 gives 0.25. A
    // peak of zero returns early, which avoids dividing by it.
    const int* counts = histogram->GetCounts(channel);
    const int top = *std::max_element(counts, counts + 256);
    if (top <= 0)
        return;
    for (int i = 0; i < 256; ++i)
        out[i] = static_cast<double>(counts[i]) / top;
}

bool IsBlank(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != u' ')
            return false;
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(HistogramWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

HistogramWnd::HistogramWnd(const CurrentUser* user) : m_channel(user ? ValidChannel(user->GetHistogramOutput()) : 0) {}

HistogramWnd::~HistogramWnd()
{
    StopComposer();
}

void HistogramWnd::SetHistogram(Histogram* histogram)
{
    // Setting the histogram already shown must not restart the fade.
    if (histogram == m_histogram.GetPtr())
        return;
    m_previous = m_histogram;
    m_histogram = histogram;
    m_fadeStep = 0;
    // Without a window no timer can run, so the fade is marked as finished and the new bars show
    // in full at the first painting.
    if (m_hWnd)
        SetTimer(kFadeTimer, kFadeInterval, nullptr);
    else
        m_fadeStep = kFadeSteps;
    Redraw();
}

void HistogramWnd::SetChannel(int channel)
{
    m_channel = ValidChannel(channel);
    Redraw();
}

void HistogramWnd::SetText(const CString& text)
{
    m_text = text;
    Redraw();
}

void HistogramWnd::SetRequest(HistogramComposeRequest* request)
{
    // The former composer is stopped even when the new request is null, so passing null just
    // cancels the work.
    StopComposer();
    if (!request)
        return;
    m_request = request;
    m_composer = std::make_unique<AlbumItemHistogramComposer>();
    m_composer->Start(request);
    if (m_hWnd)
        SetTimer(kComposeTimer, kComposeInterval, nullptr);
}

void HistogramWnd::StopComposer()
{
    if (m_hWnd)
        KillTimer(kComposeTimer);
    // Deleting the composer stops it and waits for its thread.
    m_composer.reset();
    // Released only after the composer is gone, since its thread works on the request until then.
    m_request = nullptr;
}

void HistogramWnd::PollComposer()
{
    if (m_composer && !m_composer->HasEnded())
        return;
    // Holds its own reference to the histogram, because StopComposer lets go of the request.
    const Kernel::CPtr<Histogram> histogram = m_request ? m_request->GetHistogram() : nullptr;
    StopComposer();
    SetHistogram(histogram);
}

void HistogramWnd::Redraw()
{
    if (m_hWnd)
        Invalidate(FALSE);
}

void HistogramWnd::OnTimer(UINT_PTR id)
{
    if (id == kComposeTimer) {
        PollComposer();
        return;
    }
    if (id != kFadeTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // The last step drops the old histogram; the step then stays at kFadeSteps, so Draw shows the
    // new heights alone.
    if (++m_fadeStep >= kFadeSteps) {
        m_fadeStep = kFadeSteps;
        m_previous = nullptr;
        KillTimer(kFadeTimer);
    }
    Redraw();
}

void HistogramWnd::OnDestroy()
{
    // Both timers and the composer end here while the window handle still exists.
    KillTimer(kFadeTimer);
    StopComposer();
    CWnd::OnDestroy();
}

BOOL HistogramWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area.
    return TRUE;
}

void HistogramWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Draw(dc.m_hDC, client);
}

void HistogramWnd::Draw(HDC dc, const CRect& area) const
{
    if (area.IsRectEmpty())
        return;
    HBRUSH background = CreateSolidBrush(kBackground);
    FillRect(dc, &area, background);
    DeleteObject(background);
    // A text with anything but spaces replaces the bars; an empty one counts as blank.
    if (!IsBlank(m_text)) {
        HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kTextColour);
        CRect box = area;
        DrawText(dc, m_text, m_text.GetLength(), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, font);
        return;
    }
    double shown[256], before[256];
    Heights(m_histogram, m_channel, shown);
    Heights(m_previous, m_channel, before);
    // During the fade the bars move from their old heights to the new ones.
    const double t = static_cast<double>(m_fadeStep) / kFadeSteps;
    HBRUSH brush = CreateSolidBrush(GetChannelColour(m_channel));
    const int width = area.Width(), height = area.Height();
    // A window 100 wide puts values 0 and 1 in column 0 and 2 to 4 in column 1. At 512 wide each
    // value fills two columns, and the maximum with first keeps the range from being empty.
    for (int x = 0; x < width; ++x) {
        // The values under this column: the tallest of them is drawn.
        const int first = x * 256 / width, last = std::max(first, (x + 1) * 256 / width - 1);
        double level = 0;
        // Halfway through the fade, a value going from 0.2 to 0.6 stands at 0.4.
        for (int v = first; v <= last && v < 256; ++v)
            level = std::max(level, before[v] + (shown[v] - before[v]) * t);
        // Rounds to whole pixels: at a height of 100, a level of 0.004 draws nothing and 0.006
        // draws one pixel.
        const int bar = static_cast<int>(level * height + 0.5);
        if (bar <= 0)
            continue;
        const RECT column{area.left + x, area.bottom - bar, area.left + x + 1, area.bottom};
        FillRect(dc, &column, brush);
    }
    DeleteObject(brush);
}
