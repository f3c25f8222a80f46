#pragma once
// CmdRadaDodiFilter: one change of a Radadodi brush's settings. It installs only the values of
// its own brush into the studio's filter, and the studio runs it without its history, so a
// settings change is never an undo step of its own.
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"

class CmdRadaDodiFilter : public CmdFixPhotoFilter {
    DECLARE_DYNAMIC(CmdRadaDodiFilter)

public:
    using CmdFixPhotoFilter::CmdFixPhotoFilter;

    // The brush values of the command's type; none of the base settings. Nothing for a filter
    // that is not a Radadodi one.
    void CopyParameters(Kernel::CPtr<FixPhotoFilter> target, Kernel::CPtr<FixPhotoFilter> source) override;
};
