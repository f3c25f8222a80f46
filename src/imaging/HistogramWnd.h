#pragma once
// HistogramWnd: a child window that draws one channel of a histogram as bars, or a text in its
// place, cross-fading from the histogram it showed before. It can also make the histogram it
// shows: a compose request runs on a composer thread that the window polls until it ends.
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"
#include "src/imaging/AlbumItemHistogramComposer.h"
#include "src/imaging/Histogram.h"

#include <memory>

class CurrentUser;

class HistogramWnd : public CWnd {
public:
    static constexpr UINT_PTR kFadeTimer = 330;
    static constexpr UINT kFadeInterval = 40;
    static constexpr int kFadeSteps = 5;
    static constexpr UINT_PTR kComposeTimer = 320;
    static constexpr UINT kComposeInterval = 200;

    // The channel starts as the user's "HistogramOutput" setting (0 without a user).
    explicit HistogramWnd(const CurrentUser* user = nullptr);
    ~HistogramWnd() override;

    // Shows the histogram (null shows none), fading from the one shown before.
    void SetHistogram(Histogram* histogram);
    // 0 all (luminance), 1 red, 2 green, 3 blue; others are taken as 0.
    void SetChannel(int channel);
    // A text that is not blank is shown in place of the histogram.
    void SetText(const CString& text);
    // Stops the composer running before; with a request, composes it on a new composer and shows
    // its histogram once the composer's thread has ended. Null only stops.
    void SetRequest(HistogramComposeRequest* request);
    // A composer is at work for the window.
    BOOL IsComposing() const { return m_composer != nullptr; }

    Histogram* GetHistogram() const { return m_histogram.GetPtr(); }
    int GetChannel() const { return m_channel; }
    const CString& GetText() const { return m_text; }
    BOOL IsFading() const { return m_fadeStep < kFadeSteps; }

    static constexpr COLORREF GetChannelColour(int channel)
    {
        constexpr COLORREF colours[4] = {RGB(64, 64, 64), RGB(208, 32, 32), RGB(32, 160, 32), RGB(32, 64, 208)};
        return colours[channel >= 0 && channel <= 3 ? channel : 0];
    }

    // Paints the window's picture, on white, into area of the device.
    void Draw(HDC dc, const CRect& area) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Redraw();
    void StopComposer();
    // Shows the request's histogram once its composer has ended.
    void PollComposer();

    Kernel::CPtr<Histogram> m_histogram;
    Kernel::CPtr<Histogram> m_previous;
    int m_channel = 0;
    CString m_text;
    int m_fadeStep = kFadeSteps;
    Kernel::CPtr<HistogramComposeRequest> m_request;
    std::unique_ptr<AlbumItemHistogramComposer> m_composer;
};
