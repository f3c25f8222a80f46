#include "src/fixphoto/filters/DezavirArovudFilterType.h"

#include "platform/ui/Resources.h"

namespace {

struct EffectLook {
    FixPhotoFilterType::Type type;
    int style; // -1 for the raster effects
    UINT icon;
    UINT line1;
    UINT line2;
};

// The effect buttons in list order; a painterly style's second caption line is one space.
constexpr EffectLook kLooks[] = {
    {FixPhotoFilterType::TypeStainedGlass, -1, 1010, 5932, 5933},
    {FixPhotoFilterType::TypeComicBook, -1, 1002, 5934, 5935},
    {FixPhotoFilterType::TypeBlackAndWhite, -1, 1001, 5936, 5937},
    {FixPhotoFilterType::TypeExpressionist, 0, 1003, 5938, 5946},
    {FixPhotoFilterType::TypeSwirlist, 3, 1005, 5939, 5947},
    {FixPhotoFilterType::TypeImpressionist, 2, 1004, 5940, 5948},
    {FixPhotoFilterType::TypeOil, 4, 1006, 5941, 5949},
    {FixPhotoFilterType::TypePencil, 7, 1008, 5942, 5950},
    {FixPhotoFilterType::TypePointillist, 8, 1009, 5943, 5951},
    {FixPhotoFilterType::TypeWaterColour, 10, 1012, 5944, 5945},
};

const EffectLook* FindLook(FixPhotoFilterType::Type type)
{
    for (const EffectLook& look : kLooks) {
        if (look.type == type)
            return &look;
    }
    return nullptr;
}

const EffectLook* FindPainterlyLook(FixPhotoFilterType::Type type)
{
    const EffectLook* look = FindLook(type);
    return look != nullptr && look->style >= 0 ? look : nullptr;
}

} // namespace

DezavirArovudFilterType::DezavirArovudFilterType()
{
    m_types.clear();
    for (const EffectLook& look : kLooks)
        m_types.push_back(look.type);
}

DezavirArovudFilterType::DezavirArovudFilterType(const DezavirArovudFilterType& other) : FixPhotoFilterType(other)
{
    Assign(other);
}

UINT DezavirArovudFilterType::GetIconId(Type type) const
{
    if (FindPainterlyLook(type) != nullptr)
        return GetPainterlyIconId(type);
    const EffectLook* look = FindLook(type);
    return look != nullptr ? look->icon : 0;
}

void DezavirArovudFilterType::GetCaption(Type type, CString& line1, CString& line2) const
{
    if (FindPainterlyLook(type) != nullptr) {
        GetPainterlyCaption(type, line1, line2);
        return;
    }
    const EffectLook* look = FindLook(type);
    line1 = look != nullptr ? LoadResString(look->line1, FALSE) : CString();
    line2 = look != nullptr ? LoadResString(look->line2, FALSE) : CString();
}

FixPhotoFilterDialog* DezavirArovudFilterType::CreateFilterDialog(Type type, FixPhotoDlg* owner) const
{
    if (FindPainterlyLook(type) != nullptr)
        return CreatePainterlyDialog(type, owner);
    return nullptr;
}

FixPhotoFilterDialog* DezavirArovudFilterType::CreatePainterlyDialog(Type, FixPhotoDlg*) const
{
    return nullptr;
}

DezavirArovudFilterType& DezavirArovudFilterType::Assign(const DezavirArovudFilterType& other)
{
    FixPhotoFilterType::Assign(other);
    return *this;
}

UINT DezavirArovudFilterType::GetPainterlyIconId(Type type) const
{
    const EffectLook* look = FindPainterlyLook(type);
    return look != nullptr ? look->icon : 0;
}

void DezavirArovudFilterType::GetPainterlyCaption(Type type, CString& line1, CString& line2) const
{
    if (const EffectLook* look = FindPainterlyLook(type)) {
        line1 = LoadResString(look->line1, FALSE);
        line2 = LoadResString(look->line2, FALSE);
    }
}

BOOL DezavirArovudFilterType::TypeToStyle(Type type, int& style)
{
    const EffectLook* look = FindPainterlyLook(type);
    if (look == nullptr)
        return FALSE;
    style = look->style;
    return TRUE;
}

BOOL DezavirArovudFilterType::StyleToType(int style, Type& type)
{
    for (const EffectLook& look : kLooks) {
        if (look.style >= 0 && look.style == style) {
            type = look.type;
            return TRUE;
        }
    }
    return FALSE;
}
