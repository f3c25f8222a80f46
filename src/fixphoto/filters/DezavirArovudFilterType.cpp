/*
 * Answers what the effects studio needs to know about an effect type: its icon, its caption, its
 * settings dialog and its painting style. Two constant tables drive this, one with the looks in
 * button order and one pairing painterly types with style indexes. TypeToStyle doubles as the test
 * for a painterly type, and the public lookups use it to send such types through the virtual
 * painterly methods, where a derived class can step in. The class keeps no data of its own beyond
 * its base.
 */
#include "src/fixphoto/filters/DezavirArovudFilterType.h"

#include "src/fixphoto/panes/DezavirArovudPanes.h"

namespace {

// The effect buttons in list order; a painterly style's second caption line is one space.
constexpr FixPhotoFilterType::Look kLooks[] = {
    {FixPhotoFilterType::TypeStainedGlass, 1010, 5932, 5933},
    {FixPhotoFilterType::TypeComicBook, 1002, 5934, 5935},
    {FixPhotoFilterType::TypeBlackAndWhite, 1001, 5936, 5937},
    {FixPhotoFilterType::TypeExpressionist, 1003, 5938, 5946},
    {FixPhotoFilterType::TypeSwirlist, 1005, 5939, 5947},
    {FixPhotoFilterType::TypeImpressionist, 1004, 5940, 5948},
    {FixPhotoFilterType::TypeOil, 1006, 5941, 5949},
    {FixPhotoFilterType::TypePencil, 1008, 5942, 5950},
    {FixPhotoFilterType::TypePointillist, 1009, 5943, 5951},
    {FixPhotoFilterType::TypeWaterColour, 1012, 5944, 5945},
};

// The painterly effects and the indexes of their stored painting styles.
struct PainterlyStyle {
    FixPhotoFilterType::Type type;
    int style;
};

// Each type and each index occurs once, so the table can be searched in both directions. The
// indexes are also the case labels in DezavirArovudFilter::ConfigurePainterlySettings, so a new
// row needs a case there or its effect renders nothing.
constexpr PainterlyStyle kStyles[] = {
    {FixPhotoFilterType::TypeExpressionist, 0}, {FixPhotoFilterType::TypeSwirlist, 3},
    {FixPhotoFilterType::TypeImpressionist, 2}, {FixPhotoFilterType::TypeOil, 4},
    {FixPhotoFilterType::TypePencil, 7},        {FixPhotoFilterType::TypePointillist, 8},
    {FixPhotoFilterType::TypeWaterColour, 10},
};

bool IsPainterly(FixPhotoFilterType::Type type)
{
    int style = 0;
    return DezavirArovudFilterType::TypeToStyle(type, style) != FALSE;
}

} // namespace

DezavirArovudFilterType::DezavirArovudFilterType()
{
    SetTypes(kLooks);
}

DezavirArovudFilterType::DezavirArovudFilterType(const DezavirArovudFilterType& other) : FixPhotoFilterType(other)
{
    // During construction this virtual call resolves to the Assign of this class, not to an
    // override further down.
    Assign(other);
}

UINT DezavirArovudFilterType::GetIconId(Type type) const
{
    return IsPainterly(type) ? GetPainterlyIconId(type) : IconOf(kLooks, type);
}

void DezavirArovudFilterType::GetCaption(Type type, CString& line1, CString& line2) const
{
    if (IsPainterly(type))
        GetPainterlyCaption(type, line1, line2);
    else
        CaptionOf(kLooks, type, line1, line2);
}

FixPhotoFilterDialog* DezavirArovudFilterType::CreateFilterDialog(Type type, FixPhotoDlg* owner) const
{
    switch (type) {
    case TypeStainedGlass: return new EffectStainGlassDlg(owner);
    case TypeComicBook: return new EffectComicBookDlg(owner);
    case TypeBlackAndWhite: return new EffectBlackWhiteDlg(owner);
    // A type that is neither one of the three cases nor in the style table gets no dialog.
    default: return IsPainterly(type) ? CreatePainterlyDialog(type, owner) : nullptr;
    }
}

DezavirArovudFilterType& DezavirArovudFilterType::Assign(const DezavirArovudFilterType& other)
{
    FixPhotoFilterType::Assign(other);
    return *this;
}

UINT DezavirArovudFilterType::GetPainterlyIconId(Type type) const
{
    // The test is repeated because this method can be called directly; without it a stained glass
    // type would get its icon from kLooks instead of 0.
    return IsPainterly(type) ? IconOf(kLooks, type) : 0;
}

void DezavirArovudFilterType::GetPainterlyCaption(Type type, CString& line1, CString& line2) const
{
    if (IsPainterly(type))
        CaptionOf(kLooks, type, line1, line2);
}

FixPhotoFilterDialog* DezavirArovudFilterType::CreatePainterlyDialog(Type type, FixPhotoDlg* owner) const
{
    return DezavirArovudPainterlyDlg::Create(type, owner);
}

// Searches the style table by type: oil gives 4, while comic book has no row and gives FALSE.
BOOL DezavirArovudFilterType::TypeToStyle(Type type, int& style)
{
    for (const PainterlyStyle& entry : kStyles) {
        if (entry.type == type) {
            style = entry.style;
            return TRUE;
        }
    }
    return FALSE;
}

// The reverse search: 7 gives pencil, and 1, which no row uses, gives FALSE.
BOOL DezavirArovudFilterType::StyleToType(int style, Type& type)
{
    for (const PainterlyStyle& entry : kStyles) {
        if (entry.style == style) {
            type = entry.type;
            return TRUE;
        }
    }
    return FALSE;
}
