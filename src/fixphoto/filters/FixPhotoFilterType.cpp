/*
 * Describes the fix-photo studio from one table: its rows give the order of the types, and the
 * icon and caption look-ups scan the same rows by type. The look-up helpers take the table as an
 * argument, so a subclass passes its own from its overrides. An object holds only its type list,
 * which is what copying carries over.
 */
#include "src/fixphoto/filters/FixPhotoFilterType.h"

#include "platform/ui/Resources.h"
#include "src/fixphoto/panes/FixPhotoAdjustmentPanes.h"
#include "src/fixphoto/panes/FixPhotoCropDlg.h"

namespace {

// Row order is list order, so GetAt(0) answers TypeCrop. A new type needs a row here and a case in
// CreateFilterDialog; its two caption ids need not be neighbours, as 5929 and 5952 show.
constexpr FixPhotoFilterType::Look kLooks[] = {
    {FixPhotoFilterType::TypeCrop, 258, 5915, 5916},
    {FixPhotoFilterType::TypeStraighten, 1107, 5917, 5918},
    {FixPhotoFilterType::TypeAuto, 255, 5919, 5920},
    {FixPhotoFilterType::TypeBrightnessContrast, 256, 5921, 5922},
    {FixPhotoFilterType::TypeDarkenLighten, 259, 5923, 5924},
    {FixPhotoFilterType::TypeColourCast, 257, 5925, 5926},
    {FixPhotoFilterType::TypeSaturation, 261, 5927, 5928},
    {FixPhotoFilterType::TypeSharpen, 273, 5929, 5952},
    {FixPhotoFilterType::TypeRedEye, 260, 5930, 5931},
};

} // namespace

FixPhotoFilterType::FixPhotoFilterType()
{
    SetTypes(kLooks);
}

FixPhotoFilterType::FixPhotoFilterType(const FixPhotoFilterType& other) : RefCount(other)
{
    Assign(other);
}

BOOL FixPhotoFilterType::GetAt(int index, Type& type) const
{
    // Checked before the cast, which would turn -1 into a huge position.
    if (index < 0 || index >= GetCount())
        return FALSE;
    type = m_types[static_cast<std::size_t>(index)];
    return TRUE;
}

BOOL FixPhotoFilterType::Find(Type type, int& index) const
{
    index = -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_types[static_cast<std::size_t>(i)] == type) {
            index = i;
            return TRUE;
        }
    }
    return FALSE;
}

UINT FixPhotoFilterType::GetIconId(Type type) const
{
    return IconOf(kLooks, type);
}

void FixPhotoFilterType::GetCaption(Type type, CString& line1, CString& line2) const
{
    CaptionOf(kLooks, type, line1, line2);
}

void FixPhotoFilterType::SetTypes(std::span<const Look> looks)
{
    // A subclass's constructor calls this after the base's has filled the list; without clearing,
    // the nine base types would stay in front.
    m_types.clear();
    for (const Look& look : looks)
        m_types.push_back(look.type);
}

UINT FixPhotoFilterType::IconOf(std::span<const Look> looks, Type type)
{
    for (const Look& look : looks) {
        if (look.type == type)
            return look.icon;
    }
    return 0;
}

void FixPhotoFilterType::CaptionOf(std::span<const Look> looks, Type type, CString& line1, CString& line2)
{
    // Emptied first, so that an unlisted type does not leave the caller's old text standing.
    line1.Empty();
    line2.Empty();
    for (const Look& look : looks) {
        if (look.type == type) {
            line1 = LoadResString(look.line1, FALSE);
            line2 = LoadResString(look.line2, FALSE);
        }
    }
}

// Decided by the switch alone: m_types is not consulted, so a listed type without a case gives
// null.
FixPhotoFilterDialog* FixPhotoFilterType::CreateFilterDialog(Type type, FixPhotoDlg* owner) const
{
    switch (type) {
    case TypeCrop: return new FixPhotoCropDlg(owner);
    case TypeStraighten: return new FixPhotoStraightenDlg(owner);
    case TypeAuto: return new FixPhotoAutoDlg(owner);
    case TypeBrightnessContrast: return new FixPhotoBrightnessContrastDlg(owner);
    case TypeDarkenLighten: return new FixPhotoDarkenLightenDlg(owner);
    case TypeColourCast: return new FixPhotoColourCastDlg(owner);
    case TypeSaturation: return new FixPhotoColourSaturationDlg(owner);
    case TypeSharpen: return new FixPhotoSharpenDlg(owner);
    case TypeRedEye: return new FixPhotoRedEyeDlg(owner);
    default: return nullptr;
    }
}

FixPhotoFilterType& FixPhotoFilterType::Assign(const FixPhotoFilterType& other)
{
    if (&other != this)
        m_types = other.m_types;
    return *this;
}
