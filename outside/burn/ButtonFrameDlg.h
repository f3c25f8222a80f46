#pragma once
// ButtonFrameDlg: the disc designer's preview dialog of one stretch of the timeline, with a
// row of picture buttons under the preview: play, pause, stop, to the start, to the end and
// close. It plays only its range: the engine pauses at the range's end, and stop, to-the-start
// and to-the-end go to its ends.
#include "outside/av/PreviewDlg.h"
#include "outside/ui/BitmapManager.h"

#include <array>

class ButtonFrameDlg : public OrvelAV::UI::CPreviewDlg {
public:
    enum Button { Play, Pause, Stop, ToStart, ToEnd, Close, ButtonCount };
    // The buttons' commands, one after the other from the first.
    static constexpr UINT kFirstCommand = 0x7F10;
    static constexpr int kGap = 6;

    // The images are PNG resources of the program, one a button in the order of Button, all of
    // the size given.
    ButtonFrameDlg(OrvelAV::CRenderEngine* engine, const std::array<UINT, ButtonCount>& images, SIZE imageSize,
                   CWnd* parent);

    void SetPlayRange(const OrvelAV::CTPos& start, const OrvelAV::CTPos& end);
    virtual void GetPlayRange(OrvelAV::CTPos& start, OrvelAV::CTPos& end) const;
    // Where the preview opens, set by the designer before DoModal.
    void SetPosition(const OrvelAV::CTPos& position) { m_position = position; }
    const OrvelAV::CTPos& GetPosition() const { return m_position; }

    // What a click on the button does.
    void Press(int button);
    // The button's place in the dialog's client area.
    CRect GetButtonRect(int button) const;

    BOOL OnInitDialog() override;

protected:
    int GetBandHeight() const override { return static_cast<int>(m_imageSize.cy) + 2 * kGap + 8; }
    void LayoutBand(const CRect& band) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    OrvelAV::CTPos m_start;
    OrvelAV::CTPos m_end;
    OrvelAV::CTPos m_position;

private:
    OUIBitmapManager m_images;
    SIZE m_imageSize;
    CRect m_band;
};
