/*
 * Lets the effect commands merge and copy effect values. The inherited Do, Undo and Redo hand a
 * clone of the studio's filter and a stored filter to CopyParameters, which first sets the shown
 * effect and then copies the values belonging to the command's own type. Types without a case
 * there go on to CopyPainterlyParameters, which picks the values by style number.
 */
#include "src/fixphoto/commands/CmdDezavirArovudFilter.h"

#include "src/fixphoto/filters/DezavirArovudFilter.h"

IMPLEMENT_DYNAMIC(CmdDezavirArovudFilter, CmdFixPhotoFilter)

namespace {

// Null for a filter of another class, so callers test the result before using it.
DezavirArovudFilter* Effects(const Kernel::CPtr<FixPhotoFilter>& filter)
{
    return dynamic_cast<DezavirArovudFilter*>(filter.GetPtr());
}

} // namespace

// The copy is built as a DezavirArovudFilter. A newer after filter of another class leaves this
// command without one, and Apply then installs the studio's filter with no values changed.
BOOL CmdDezavirArovudFilter::MergeWith(Cmd* newer)
{
    if (newer == nullptr || !newer->IsKindOf(RUNTIME_CLASS(CmdDezavirArovudFilter)))
        return FALSE;
    auto* other = static_cast<CmdDezavirArovudFilter*>(newer);
    if (other->GetType() != GetType())
        return FALSE;
    ReleaseWorker();
    // The before filter stays the run's first, so one Undo goes back to before the run.
    const DezavirArovudFilter* after = Effects(other->GetAfterFilter());
    SetAfterFilter(after != nullptr ? Kernel::CPtr<FixPhotoFilter>(new DezavirArovudFilter(*after))
                                    : Kernel::CPtr<FixPhotoFilter>());
    return TRUE;
}

void CmdDezavirArovudFilter::CopyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source)
{
    DezavirArovudFilter* to = Effects(target);
    const DezavirArovudFilter* from = Effects(source);
    if (to == nullptr || from == nullptr)
        return;
    // The shown type comes from the stored filter, the switch below from the command. If a comic
    // book command replaced stained glass, its Undo reads the before filter: stained glass is
    // shown again, and the comic book levels return to what they were.
    to->SetType(from->GetType());
    switch (GetType()) {
    case FixPhotoFilterType::TypeStainedGlass:
        to->SetStainGlassBorderThickness(from->GetStainGlassBorderThickness());
        to->SetStainGlassCellSize(from->GetStainGlassCellSize());
        break;
    case FixPhotoFilterType::TypeComicBook: to->SetComicBookLevels(from->GetComicBookLevels()); break;
    case FixPhotoFilterType::TypeBlackAndWhite:
        to->SetBlackWhiteType(from->GetBlackWhiteType());
        to->SetBlackWhiteBWContrast(from->GetBlackWhiteBWContrast());
        to->SetBlackWhiteColourSaturation(from->GetBlackWhiteColourSaturation());
        to->SetBlackWhiteSepiaHue(from->GetBlackWhiteSepiaHue());
        break;
    default: CopyPainterlyParameters(target, source); break;
    }
}

void CmdDezavirArovudFilter::CopyPainterlyParameters(Kernel::CPtr<FixPhotoFilter> target,
                                                     Kernel::CPtr<FixPhotoFilter> source)
{
    DezavirArovudFilter* to = Effects(target);
    const DezavirArovudFilter* from = Effects(source);
    int style = 0;
    // TypeToStyle tells whether the type has a style and fills in its number. A style without a
    // case copies nothing, though CopyParameters has already set the shown effect by then.
    if (to == nullptr || from == nullptr || !DezavirArovudFilterType::TypeToStyle(GetType(), style))
        return;
    switch (style) {
    case 0:
        to->SetExpressionistBrushSize(from->GetExpressionistBrushSize());
        to->SetExpressionistColourJitter(from->GetExpressionistColourJitter());
        break;
    case 2:
        to->SetImpressionistColourStrength(from->GetImpressionistColourStrength());
        to->SetImpressionistScale(from->GetImpressionistScale());
        break;
    case 3:
        to->SetSwirlistColourStrength(from->GetSwirlistColourStrength());
        to->SetSwirlistBrushSize(from->GetSwirlistBrushSize());
        break;
    case 4:
        to->SetOilAccuracy(from->GetOilAccuracy());
        to->SetOilBrushSize(from->GetOilBrushSize());
        break;
    case 7:
        to->SetPencilEdgeStrength(from->GetPencilEdgeStrength());
        to->SetPencilContrast(from->GetPencilContrast());
        to->SetPencilLeaveGaps(from->GetPencilLeaveGaps());
        break;
    case 8:
        to->SetPointillistDotSize(from->GetPointillistDotSize());
        to->SetPointillistColourJitter(from->GetPointillistColourJitter());
        break;
    case 10: to->SetWaterColour1Detail(from->GetWaterColour1Detail()); break;
    default: break;
    }
}
