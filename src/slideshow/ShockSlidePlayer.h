#pragma once
// ShockSlidePlayer: the program's own player of Flash slideshow folders. No movie is ever run:
// it reads the slide list at the start of the description file and the player settings of our
// gallery styles (<player autoPlay="..." seconds="..."/>), and shows each slide's picture fitted
// on the background colour, stepping every few seconds and starting over after the last.
#include "src/imaging/LtUserMemBitmap.h"
#include "src/slideshow/ShockWnd.h"

#include <vector>

class ShockSlidePlayer : public ShockWnd {
public:
    static constexpr UINT StepTimer = 1;
    static constexpr long DefaultSeconds = 4;
    static constexpr long MaxSeconds = 30;
    // A description larger than this is not read.
    static constexpr long MaxDescriptionBytes = 16 << 20;

    ShockSlidePlayer();
    ~ShockSlidePlayer() override;

    BOOL CreateControl(const CRect& rect, CWnd* parent, UINT id) override;
    void SetMovie(const CString& url) override;
    void SetFrameNum(long frame) override;
    void Play() override;
    void Rewind() override;
    long GetTotalFrames() override { return static_cast<long>(m_slides.size()); }
    void StopPlay() override;
    void SetSAlign(const CString& align) override { m_align = align; }
    void SetScale(const CString& scale) override { m_scale = scale; }
    void SetBGColor(const CString& colour) override;
    void SetQuality2(const CString& quality) override { m_quality = quality; }

    const CString& GetMovie() const { return m_movie; }
    const CString& GetBGColor() const { return m_background; }
    COLORREF GetBackgroundColour() const { return m_colour; }
    const CString& GetScale() const { return m_scale; }
    const CString& GetQuality() const { return m_quality; }
    const CString& GetAlign() const { return m_align; }
    long GetFrameNum() const { return m_frame; }
    BOOL IsPlaying() const { return m_playing; }
    BOOL GetAutoPlay() const { return m_autoPlay; }
    long GetSeconds() const { return m_seconds; }
    const std::vector<CString>& GetSlides() const { return m_slides; }
    // The next slide, the first after the last.
    void Step();
    // The picture the window shows now at that size: the current slide fitted and centred on
    // the background colour. Empty for an empty size.
    Kernel::CPtr<LtUserMemBitmap> Render(CSize size);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTimer(UINT_PTR id);
    LRESULT OnAutoPlay(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ReadDescription(const CString& folder, const CString& name);
    Kernel::CPtr<LtUserMemBitmap> CurrentPicture();

    CString m_movie;
    CString m_background;
    COLORREF m_colour = 0;
    CString m_scale;
    CString m_quality;
    CString m_align;
    std::vector<CString> m_slides;
    long m_frame = 0;
    BOOL m_playing = FALSE;
    BOOL m_autoPlay = FALSE;
    long m_seconds = DefaultSeconds;
    long m_loadedFrame = -1;
    Kernel::CPtr<LtUserMemBitmap> m_picture;
};
