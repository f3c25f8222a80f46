#pragma once
// FolderModeContentHelper: the photowell's content helper with what the Folder view's banners
// need: the banner font and colours, and the icon of the "Auto Tag" button.
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/SectionBanner.h"

class FolderMode;

class FolderModeContentHelper : public PhotowellModeContentHelper {
public:
    static constexpr UINT AutoTagIconId = 1125;

    FolderModeContentHelper() = default;
    ~FolderModeContentHelper() override;

    void LoadColours() override;
    void LoadPictures() override;
    void ReleasePictures() override;
    // The photowell helper's binding, which reaches the overrides above, then the mode.
    virtual void BindFolder(FolderMode* mode);

    LtUserMemBitmapPtr GetAutoTagIcon() const { return m_autoTagIcon; }
    TextCache& GetBannerTextCache() { return m_bannerStyle.m_bannerTextCache; }
    const SectionBannerStyle& GetBannerStyle() const { return m_bannerStyle; }
    FolderMode* GetFolderMode() const { return m_mode; }

private:
    FolderMode* m_mode = nullptr;
    SectionBannerStyle m_bannerStyle;
    LtUserMemBitmapPtr m_autoTagIcon;
};
