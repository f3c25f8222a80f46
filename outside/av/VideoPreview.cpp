/*
 * Carries frames and sound from a render engine to a window and an audio sink. The window
 * registers its handle with the engine, and each message that comes back takes one frame, stores
 * it, invalidates the client area and then passes on the sound. Painting happens later from the
 * stored frame, so a repaint needs no engine. The engine is not owned: it must outlive the window
 * or be let go first through Init with null.
 */
#include "outside/av/VideoPreview.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>

namespace OrvelAV {

void CVideoPreviewHolder::Init(CRenderEngine* engine, const CVideoPreviewOptions& options)
{
    m_engine = engine;
    m_options = options;
}

BEGIN_MESSAGE_MAP(CVideoPreviewWindow, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_AVPREVIEW_FRAME, OnPreviewFrame)
END_MESSAGE_MAP()

CVideoPreviewWindow::~CVideoPreviewWindow()
{
    if (m_engine != nullptr)
        m_engine->SetFrameNotify(nullptr, 0);
}

void CVideoPreviewWindow::Init(CRenderEngine* engine, const CVideoPreviewOptions& options)
{
    // The old engine must stop posting here before its pointer is replaced; the same engine just
    // keeps its registration.
    if (m_engine != nullptr && m_engine != engine)
        m_engine->SetFrameNotify(nullptr, 0);
    CVideoPreviewHolder::Init(engine, options);
    m_framesShown = 0;
    OpenSound();
    Notify();
}

void CVideoPreviewWindow::OpenSound()
{
    if (m_engine == nullptr || (m_options.flags & CVideoPreviewOptions::kPlaySound) == 0) {
        CloseSound();
        return;
    }
    const CAudioFormat& format = m_engine->GetAudioFormat();
    // A running sink is kept when rate and channels still match, so a repeated Init does not
    // reopen the device.
    if (m_sound && format.sampleRate == m_soundFormat.sampleRate && format.channels == m_soundFormat.channels)
        return;
    CloseSound();
    m_sound = Media::MakeAudioSink();
    m_soundFormat = format;
    // A sink that fails to start is dropped, which leaves m_sound null and the preview silent.
    if (m_sound && !m_sound->Start(format.sampleRate, format.channels))
        m_sound.reset();
}

void CVideoPreviewWindow::CloseSound()
{
    if (m_sound && m_sounding)
        m_sound->Suspend();
    m_sound.reset();
    m_sounding = false;
}

void CVideoPreviewWindow::TakeSound()
{
    if (!m_sound || m_engine == nullptr)
        return;
    // Sound is taken in either state; when the engine is not playing, the clear at the end
    // discards it.
    m_engine->TakeAudio(m_pcm);
    if (m_engine->GetState() == CPlayable::Playing) {
        // m_sounding remembers whether the sink runs, so Resume and Suspend are called only when
        // the state changes.
        if (!m_sounding)
            m_sound->Resume();
        m_sounding = true;
        m_sound->Push(m_pcm);
    } else if (m_sounding) {
        m_sound->Suspend();
        m_sound->Clear();
        m_sounding = false;
    }
    m_pcm.clear();
}

void CVideoPreviewWindow::Notify()
{
    // Registration needs both an engine and a window. Init and OnCreate both call this, so either
    // may come first.
    if (m_engine != nullptr && GetSafeHwnd() != nullptr)
        m_engine->SetFrameNotify(m_hWnd, WM_AVPREVIEW_FRAME);
}

int CVideoPreviewWindow::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    Notify();
    return 0;
}

void CVideoPreviewWindow::OnDestroy()
{
    CloseSound();
    // Stops the messages while the handle still exists; the base class handler runs last.
    if (m_engine != nullptr)
        m_engine->SetFrameNotify(nullptr, 0);
    CWnd::OnDestroy();
}

LRESULT CVideoPreviewWindow::OnPreviewFrame(WPARAM, LPARAM)
{
    Frame frame;
    // A message may find no frame waiting; then nothing is counted, repainted or played.
    if (m_engine == nullptr || !m_engine->TakeFrame(frame))
        return 0;
    ShowFrame(std::move(frame));
    ++m_framesShown;
    TakeSound();
    OnFrameTaken();
    return 0;
}

void CVideoPreviewWindow::ShowFrame(Frame&& frame)
{
    m_frame = std::move(frame);
    // FALSE skips erasing, since painting covers the whole client area and an erase would flicker.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void PaintVideoFrame(HDC dc, const Frame& frame, const CRect& rect, bool fit)
{
    const int width = frame.width;
    const int height = frame.height;
    // The cast comes before the multiplication so that the product is not computed in int. A pixel
    // buffer shorter than the size claims is painted black instead of being read past its end.
    if (width <= 0 || height <= 0 || frame.pixels.size() < static_cast<size_t>(width) * height) {
        ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), BLACKNESS);
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    CRect target = rect;
    if (fit && width > 0 && height > 0) {
        // The smaller ratio keeps the whole frame visible: 1920 by 1080 in 800 by 600 scales by
        // 0.4167 to 800 by 450, with 75 rows of black above and below.
        const double scale = std::min(static_cast<double>(rect.Width()) / width, static_cast<double>(rect.Height()) / height);
        const int w = static_cast<int>(width * scale + 0.5);
        const int h = static_cast<int>(height * scale + 0.5);
        target = CRect(CPoint(rect.left + (rect.Width() - w) / 2, rect.top + (rect.Height() - h) / 2), CSize(w, h));
        ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), BLACKNESS);
    }
    // At equal size the pixels are copied one to one, without stretching.
    if (target.Width() == width && target.Height() == height)
        ::SetDIBitsToDevice(dc, target.left, target.top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                            static_cast<UINT>(height), frame.pixels.data(), &info, DIB_RGB_COLORS);
    else
        ::StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), 0, 0, width, height,
                        frame.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void CVideoPreviewWindow::PaintFrame(HDC dc, const CRect& rect) const { PaintVideoFrame(dc, m_frame, rect, m_fit); }

void CVideoPreviewWindow::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    PaintFrame(dc.m_hDC, client);
}

} // namespace OrvelAV
