#pragma once
// FolderModeRenderer: the photowell renderer with the Folder view's banners painted over the
// cells: the painted bar of each visible section and its path, cut after the last whole
// character that fits left of the "Select All" button and ended with "...".
#include "src/views/photowell/PhotowellModeRenderer.h"
#include "src/views/photowell/SectionBanner.h"

class FolderMode;
class FolderModeSection;

class FolderModeRenderer : public PhotowellModeRenderer {
public:
    FolderModeRenderer(CWnd* view, FolderMode* mode);

    void DrawItems(const CRect& update) override;
    virtual void DrawBanners(const CRect& update);
    virtual void DrawBannerText(FolderModeSection* section, const CRect& banner, const CRect& update,
                                LtUserMemBitmap* target);

    const SectionBannerPainter& GetBannerPainter() const { return m_bannerPainter; }

private:
    FolderMode* m_folderMode;
    SectionBannerPainter m_bannerPainter;
};
