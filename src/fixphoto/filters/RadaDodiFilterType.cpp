/*
 * Describes the six-brush studio by handing its own table to the base's list, icon and caption
 * helpers. The types are disjoint from the fix-photo ones, so a type such as TypeCrop gets icon 0,
 * an empty caption and no pane here.
 */
#include "src/fixphoto/filters/RadaDodiFilterType.h"

#include "src/fixphoto/panes/RadaDodiPanes.h"

namespace {

constexpr FixPhotoFilterType::Look kLooks[] = {
    {FixPhotoFilterType::TypeWhitenTeeth, 1068, 5910, 5911},
    {FixPhotoFilterType::TypeSunTan, 1072, 961, 1787},
    {FixPhotoFilterType::TypeDarkCircles, 1078, 5913, 5914},
    {FixPhotoFilterType::TypeBrightenEyes, 1084, 963, 964},
    {FixPhotoFilterType::TypeBlemishRemoval, 1089, 965, 5912},
    {FixPhotoFilterType::TypeSmoothSkin, 1102, 966, 968},
};

} // namespace

RadaDodiFilterType::RadaDodiFilterType()
{
    // Replaces the nine types that the base constructor has just listed, so position 0 becomes
    // TypeWhitenTeeth.
    SetTypes(kLooks);
}

UINT RadaDodiFilterType::GetIconId(Type type) const
{
    return IconOf(kLooks, type);
}

void RadaDodiFilterType::GetCaption(Type type, CString& line1, CString& line2) const
{
    CaptionOf(kLooks, type, line1, line2);
}

FixPhotoFilterDialog* RadaDodiFilterType::CreateFilterDialog(Type type, FixPhotoDlg* owner) const
{
    switch (type) {
    case TypeWhitenTeeth: return new WhitenTeethDlg(owner);
    case TypeSunTan: return new SunTanDlg(owner);
    case TypeDarkCircles: return new DarkCircleRemovalDlg(owner);
    case TypeBrightenEyes: return new BrightenEyesDlg(owner);
    case TypeBlemishRemoval: return new BlemishRemovalDlg(owner);
    case TypeSmoothSkin: return new SmoothSkinDlg(owner);
    default: return nullptr;
    }
}

// Adds no state of its own; the overload serves to return the derived type.
RadaDodiFilterType& RadaDodiFilterType::Assign(const RadaDodiFilterType& other)
{
    FixPhotoFilterType::Assign(other);
    return *this;
}
