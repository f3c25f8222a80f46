#pragma once
// FullScreenCT: the command target of the full-screen viewer. It observes the viewer's command
// group, so the bar's buttons, the viewer's keys and its action menu reach it, and hands each
// command to the frame's viewer dialog; it keeps no state of its own.
#include "src/commandtargets/BaseCT.h"

class FullScreenDlg;
class FullScreenFrame;

class FullScreenCT : public BaseCT {
    DECLARE_DYNAMIC(FullScreenCT)
public:
    explicit FullScreenCT(FullScreenFrame* frame);
    ~FullScreenCT() override;

    int OnHint(Hint* hint) override;
    FullScreenFrame* GetFrame() const { return m_frame; }

protected:
    void OnNext();
    void OnPrevious();
    void OnDelete();
    void OnRating(UINT nID);
    void OnRotateLeft();
    void OnRotateRight();
    void OnFlipHorizontal();
    void OnFlipVertical();
    void OnActionMenu();
    void OnLayout(UINT nID);
    void OnZoomToFit();
    void OnActualSize();
    void OnZoomSlider();
    void OnZoomIn();
    void OnZoomOut();
    void OnSync();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    FullScreenDlg* View() const;

    FullScreenFrame* m_frame;
};
