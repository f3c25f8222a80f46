#pragma once
// FlashSlideShowPlainPage: the Flash slideshow wizard's second page in its plain form: the
// slideshow's name and whether Finish creates (or updates) the album's item, over the style the
// slideshow had or the machine's default. It takes the slides' files the wizard prepares and
// gives back the definition the wizard stores.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "src/settings/ShockPreset.h"

class FlashSlideShowItem;

class FlashSlideShowPlainPage : public CPropertyPage {
public:
    static constexpr UINT NameId = 1170;
    static constexpr UINT CreateProjectId = 1167;
    static constexpr UINT UpdateProjectId = 1169;

    // The edited item's style and name, or for a new slideshow the default style and the user's
    // last name; the flags from the user's settings.
    explicit FlashSlideShowPlainPage(FlashSlideShowItem* edited);

    // The slides' pictures and thumbnails as the preview would play them.
    void SetSlides(const CStringArray& pictures, const CStringArray& thumbnails);
    Kernel::CPtr<ShockPreset> GetCurrentPreset() const { return m_preset; }
    const CString& GetName() const { return m_name; }
    BOOL GetCreateFlag() const { return m_create; }
    BOOL GetUpdateFlag() const { return m_update; }
    const CStringArray& GetPictures() const { return m_pictures; }
    const CStringArray& GetThumbnails() const { return m_thumbnails; }

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    FlashSlideShowItem* m_edited;
    Kernel::CPtr<ShockPreset> m_preset;
    CString m_name;
    int m_create = 1;
    int m_update = 1;
    CStringArray m_pictures;
    CStringArray m_thumbnails;
};
