#pragma once
// CmdDezavirArovudFilter: one change in the effects studio. Besides the values of its own
// effect it always installs the effect shown, so undoing a change also brings back the effect
// that was selected before it; a run of changes of one effect merges into one undo step.
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"

class CmdDezavirArovudFilter : public CmdFixPhotoFilter {
    DECLARE_DYNAMIC(CmdDezavirArovudFilter)

public:
    using CmdFixPhotoFilter::CmdFixPhotoFilter;

    BOOL MergeWith(Cmd* newer) override;
    // The effect shown, then the values of the command's effect, from source into target.
    void CopyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source) override;
    // The values of the command's painterly style; nothing for a type without one.
    virtual void CopyPainterlyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source);
};
