/*
 * Holds thirteen brush values on top of the base settings. A new filter takes them from the open
 * album's user, or from the defaults when there is none. Cloning, copying and comparing then walk
 * one table of member pointers, so a value added to the class must also join that table, or clones
 * lose it and comparisons miss it.
 */
#include "src/fixphoto/filters/RadaDodiFilter.h"

#include "src/document/LumivaultDoc.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/fixphoto/filters/RadaDodiFilterType.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/CurrentUserValues.h"

namespace {

// The settings' own defaults, for a filter made while no album (and so no user) is open.
#define LUMIVAULT_USER_DEFAULT(name, value) [[maybe_unused]] constexpr int Default##name = value;
// Makes one constant per listed setting, named Default plus the setting's name; the constructor
// reads only some of them, hence maybe_unused. The colour has its own constant below, white as a
// COLORREF.
LUMIVAULT_USER_INTS(LUMIVAULT_USER_DEFAULT)
#undef LUMIVAULT_USER_DEFAULT
constexpr int DefaultRadaDodiDarkCircleRemovalColour = 0xFFFFFF;

const CurrentUser* User()
{
    return g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr;
}

} // namespace

// The declared order of the members.
const RadaDodiFilter::Values RadaDodiFilter::s_values = {
    &RadaDodiFilter::m_smoothSkinOpacity,       &RadaDodiFilter::m_smoothSkinBrushSize,
    &RadaDodiFilter::m_smoothSkinBlurSize,      &RadaDodiFilter::m_blemishRemovalBrushSize,
    &RadaDodiFilter::m_brightenEyesBrushSize,   &RadaDodiFilter::m_brightenEyesOpacity,
    &RadaDodiFilter::m_whitenTeethBrushSize,    &RadaDodiFilter::m_whitenTeethOpacity,
    &RadaDodiFilter::m_sunTanBrushSize,         &RadaDodiFilter::m_sunTanOpacity,
    &RadaDodiFilter::m_darkCircleRemovalBrushSize, &RadaDodiFilter::m_darkCircleRemovalOpacity,
    &RadaDodiFilter::m_darkCircleRemovalColour,
};

RadaDodiFilter::RadaDodiFilter()
{
    // The base constructor has already run, so this descriptor is the one that stays.
    SetFilterType(Kernel::CPtr<FixPhotoFilterType>(new RadaDodiFilterType));
    const CurrentUser* user = User();
// Pastes the name into both sources: RadaDodiSunTanOpacity reads GetRadaDodiSunTanOpacity() from
// the user, or DefaultRadaDodiSunTanOpacity without one.
#define LUMIVAULT_RADADODI_VALUE(member, name)                                                                   \
    member = user != nullptr ? static_cast<int>(user->Get##name()) : Default##name;
    LUMIVAULT_RADADODI_VALUE(m_smoothSkinOpacity, RadaDodiSmoothSkinOpacity)
    LUMIVAULT_RADADODI_VALUE(m_smoothSkinBrushSize, RadaDodiSmoothSkinBrushSize)
    LUMIVAULT_RADADODI_VALUE(m_smoothSkinBlurSize, RadaDodiSmoothSkinBlurSize)
    LUMIVAULT_RADADODI_VALUE(m_blemishRemovalBrushSize, RadaDodiBlemishRemovalBrushSize)
    LUMIVAULT_RADADODI_VALUE(m_brightenEyesBrushSize, RadaDodiBrightenEyesBrushSize)
    LUMIVAULT_RADADODI_VALUE(m_brightenEyesOpacity, RadaDodiBrightenEyesOpacity)
    LUMIVAULT_RADADODI_VALUE(m_whitenTeethBrushSize, RadaDodiWhitenTeethBrushSize)
    LUMIVAULT_RADADODI_VALUE(m_whitenTeethOpacity, RadaDodiWhitenTeethOpacity)
    LUMIVAULT_RADADODI_VALUE(m_sunTanBrushSize, RadaDodiSunTanBrushSize)
    LUMIVAULT_RADADODI_VALUE(m_sunTanOpacity, RadaDodiSunTanOpacity)
    LUMIVAULT_RADADODI_VALUE(m_darkCircleRemovalBrushSize, RadaDodiDarkCircleRemovalBrushSize)
    LUMIVAULT_RADADODI_VALUE(m_darkCircleRemovalOpacity, RadaDodiDarkCircleRemovalOpacity)
    LUMIVAULT_RADADODI_VALUE(m_darkCircleRemovalColour, RadaDodiDarkCircleRemovalColour)
#undef LUMIVAULT_RADADODI_VALUE
}

// Starts from a default base and lets CopyFrom fill in everything, so the user's settings are not
// read for a copy.
RadaDodiFilter::RadaDodiFilter(const RadaDodiFilter& other) : FixPhotoFilter()
{
    CopyFrom(other);
}

Kernel::CPtr<FixPhotoFilter> RadaDodiFilter::Clone() const
{
    return Kernel::CPtr<FixPhotoFilter>(new RadaDodiFilter(*this));
}

BOOL RadaDodiFilter::IsEqual(const Kernel::CPtr<FixPhotoFilter>& other) const
{
    // The cast gives null for a null pointer as well as for another kind of filter, so both answer
    // FALSE before anything is compared.
    const auto* o = dynamic_cast<const RadaDodiFilter*>(other.GetPtr());
    if (o == nullptr || !FixPhotoFilter::IsEqual(other))
        return FALSE;
    for (int RadaDodiFilter::*value : s_values) {
        if (this->*value != o->*value)
            return FALSE;
    }
    return TRUE;
}

BOOL RadaDodiFilter::Apply(FixPhotoProgressSink* /*owner*/, Kernel::CPtr<LtUserMemBitmap> source,
                           Kernel::CPtr<LtUserMemBitmap>* /*result*/, HANDLE /*cancelEvent*/, const CRect* /*area*/,
                           BOOL /*scaleToView*/, const O2DLtBase* /*viewTransform*/)
{
    // source came by value, so this drops only the call's own hold on the bitmap. FALSE here means
    // that nothing was rendered; result is not written.
    source = nullptr;
    return FALSE;
}

// An overload beside the base's, not an override: an argument typed as FixPhotoFilter picks the
// base version, which leaves the brush values as they are.
RadaDodiFilter& RadaDodiFilter::CopyFrom(const RadaDodiFilter& other)
{
    FixPhotoFilter::CopyFrom(other);
    for (int RadaDodiFilter::*value : s_values)
        this->*value = other.*value;
    return *this;
}
