/*
 * Copies one brush's settings from a source filter into a target filter, with the command's own
 * type choosing which brush. Both filters must be RadaDodiFilter objects, and the values go across
 * one by one through the getters and setters. The target's settings for the other brushes
 * therefore stay as they were.
 */
#include "src/fixphoto/commands/CmdRadaDodiFilter.h"

#include "src/fixphoto/filters/RadaDodiFilter.h"

IMPLEMENT_DYNAMIC(CmdRadaDodiFilter, CmdFixPhotoFilter)

void CmdRadaDodiFilter::CopyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source)
{
    // The parameters arrive as the base filter type, so both are cast before the brush accessors
    // can be reached.
    auto* to = dynamic_cast<RadaDodiFilter*>(target.GetPtr());
    const auto* from = dynamic_cast<const RadaDodiFilter*>(source.GetPtr());
    if (to == nullptr || from == nullptr)
        return;
    // The type comes from the command, not from either filter: with TypeSunTan only the tan size
    // and opacity are copied, and the target's teeth whitening values survive.
    switch (GetType()) {
    case FixPhotoFilterType::TypeWhitenTeeth:
        to->SetWhitenTeethBrushSize(from->GetWhitenTeethBrushSize());
        to->SetWhitenTeethOpacity(from->GetWhitenTeethOpacity());
        break;
    case FixPhotoFilterType::TypeSunTan:
        to->SetSunTanBrushSize(from->GetSunTanBrushSize());
        to->SetSunTanOpacity(from->GetSunTanOpacity());
        break;
    case FixPhotoFilterType::TypeDarkCircles:
        to->SetDarkCircleRemovalBrushSize(from->GetDarkCircleRemovalBrushSize());
        to->SetDarkCircleRemovalOpacity(from->GetDarkCircleRemovalOpacity());
        to->SetDarkCircleRemovalColour(from->GetDarkCircleRemovalColour());
        break;
    case FixPhotoFilterType::TypeBrightenEyes:
        to->SetBrightenEyesBrushSize(from->GetBrightenEyesBrushSize());
        to->SetBrightenEyesOpacity(from->GetBrightenEyesOpacity());
        break;
    case FixPhotoFilterType::TypeBlemishRemoval:
        to->SetBlemishRemovalBrushSize(from->GetBlemishRemovalBrushSize());
        break;
    case FixPhotoFilterType::TypeSmoothSkin:
        to->SetSmoothSkinBlurSize(from->GetSmoothSkinBlurSize());
        to->SetSmoothSkinBrushSize(from->GetSmoothSkinBrushSize());
        to->SetSmoothSkinOpacity(from->GetSmoothSkinOpacity());
        break;
    // A type without brush values here leaves the target unchanged.
    default: break;
    }
}
