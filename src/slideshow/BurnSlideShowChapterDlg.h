#pragma once
// BurnSlideShowChapterDlg: the disc designer's preview of one chapter of a slideshow disc; it
// lays the slideshows' timeline into the main engine, plays only the chapter's range and opens
// paused where the designer put it.
#include "outside/burn/ButtonFrameDlg.h"

class BurnSlideShowUI;

class BurnSlideShowChapterDlg : public ButtonFrameDlg {
public:
    BurnSlideShowChapterDlg(BurnSlideShowUI* project, OrvelAV::CRenderEngine* engine);

    BOOL OnInitDialog() override;
    void GetPlayRange(OrvelAV::CTPos& start, OrvelAV::CTPos& end) const override;

private:
    BurnSlideShowUI* m_project;
};
