/*
 * Replays one group of photo settings onto the studio's filter. The constructor clones the filter
 * before and after the change; Do and Redo pass the after clone to Apply, Undo the before clone.
 * Apply installs the result and broadcasts a hint, leaving the choice of values to the virtual
 * CopyParameters.
 */
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"

#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"

IMPLEMENT_DYNAMIC(CmdFixPhotoFilter, CmdFixPhoto)

CmdFixPhotoFilter::CmdFixPhotoFilter(FixPhotoDlg* dlg, UINT textId, BOOL modifies,
                                     Kernel::CPtr<FixPhotoFilter> filter, FixPhotoFilterType::Type type)
    : CmdFixPhoto(dlg, textId, modifies), m_type(type)
{
    // The before state is read from the dialog here, so the command must be made before the new
    // settings are installed. Cloning keeps later changes to either filter out of the command.
    if (dlg != nullptr) {
        if (const Kernel::CPtr<FixPhotoFilter> current = dlg->GetFilter())
            m_before = current->Clone();
    }
    if (filter)
        m_after = filter->Clone();
}

void CmdFixPhotoFilter::Do()
{
    CmdFixPhoto::Do();
    Apply(m_after, HintStepDo);
}

void CmdFixPhotoFilter::Undo()
{
    Apply(m_before, HintStepUndo);
}

void CmdFixPhotoFilter::Redo()
{
    Apply(m_after, HintStepRedo);
}

void CmdFixPhotoFilter::Apply(const Kernel::CPtr<FixPhotoFilter>& stored, int step)
{
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    // The values go into a clone, so the installed filter stays untouched until SetFilter replaces
    // it. With nothing stored, the clone is installed unchanged and the hint still goes out.
    const Kernel::CPtr<FixPhotoFilter> current = dlg->GetFilter();
    if (!current)
        return;
    Kernel::CPtr<FixPhotoFilter> copy = current->Clone();
    if (stored)
        CopyParameters(copy, stored);
    // The crop shows through the crop tool, not in the composed picture.
    dlg->SetFilter(copy, m_type != FixPhotoFilterType::TypeCrop);
    FixPhotoHint hint(dlg, HintFixPhotoFilter, step);
    Broadcast(hint);
}

BOOL CmdFixPhotoFilter::MergeWith(Cmd* newer)
{
    // GetRuntimeClass gives the actual class of this command, so a derived command takes in only
    // its own class or one derived from it. Brightness moved from 0 to 10 and then from 10 to 25
    // becomes one step from 0 to 25.
    if (newer == nullptr || !newer->IsKindOf(GetRuntimeClass()))
        return FALSE;
    auto* other = static_cast<CmdFixPhotoFilter*>(newer);
    if (other->m_type != m_type)
        return FALSE;
    ReleaseWorker();
    // The before filter stays the run's first, so one Undo goes back to before the run.
    m_after = other->m_after ? other->m_after->Clone() : Kernel::CPtr<FixPhotoFilter>();
    return TRUE;
}

void CmdFixPhotoFilter::CopyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source)
{
    if (!target || !source)
        return;
    switch (m_type) {
    case FixPhotoFilterType::TypeCrop: target->SetCrop(source->GetCrop()); break;
    case FixPhotoFilterType::TypeAuto:
        target->SetAutoContrast(source->GetAutoContrast());
        target->SetAutoLevels(source->GetAutoLevels());
        target->SetEqualize(source->GetEqualize());
        break;
    case FixPhotoFilterType::TypeBrightnessContrast:
        target->SetBrightness(source->GetBrightness());
        target->SetContrast(source->GetContrast());
        break;
    case FixPhotoFilterType::TypeDarkenLighten:
        target->SetHighlightIntensity(source->GetHighlightIntensity());
        target->SetShadowIntensity(source->GetShadowIntensity());
        break;
    case FixPhotoFilterType::TypeColourCast:
        target->SetMagentaGreenLevel(source->GetMagentaGreenLevel());
        target->SetCyanRedLevel(source->GetCyanRedLevel());
        target->SetYellowBlueLevel(source->GetYellowBlueLevel());
        break;
    case FixPhotoFilterType::TypeSaturation: target->SetSaturation(source->GetSaturation()); break;
    case FixPhotoFilterType::TypeSharpen: target->SetSharpenAmount(source->GetSharpenAmount()); break;
    case FixPhotoFilterType::TypeRedEye: {
        // The list is replaced as a whole: with three areas in the target and two in the source,
        // two remain. Without the clearing, undoing an added area would leave it in place.
        target->RemoveAllRedEyeAreas();
        RedEyeArea area;
        for (int i = 0; i < source->GetRedEyeAreaCount(); ++i) {
            if (source->GetRedEyeArea(i, area))
                target->AddRedEyeArea(area);
        }
        break;
    }
    default: break;
    }
}
