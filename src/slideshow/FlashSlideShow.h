#pragma once
// FlashSlideShow: what a Flash slideshow item keeps in the album, the chosen gallery style with
// the user's values and the show's name. Counted through its preset part.
#include "platform/archive/Archive.h"
#include "platform/core/Object.h"
#include "src/settings/ShockPreset.h"

class FlashSlideShow : public CObject, public ShockPreset {
    DECLARE_SERIAL(FlashSlideShow)
public:
    // No style yet; the name is the user's last one.
    FlashSlideShow();
    // The source must exist.
    explicit FlashSlideShow(const FlashSlideShow* source);

    virtual void Assign(const FlashSlideShow* source);
    // Style and name equal, letter case counted.
    virtual BOOL IsEqual(const FlashSlideShow* other) const;
    using ShockPreset::Assign;
    using ShockPreset::IsEqual;

    void Serialize(CArchive& ar) override;

    CString Name;
};
