#pragma once
// AlbumViewModeCT: the base of a view mode's command targets. It works for the mode's view and
// serves the mode, which makes and deletes it; which hints concern the mode is for the concrete
// targets to say.
#include "src/commandtargets/BaseCT.h"

class AlbumViewMode;

class AlbumViewModeCT : public BaseCT {
    DECLARE_DYNAMIC(AlbumViewModeCT)
public:
    explicit AlbumViewModeCT(AlbumViewMode* mode);
    // The plain mode target, for the modes that have no target of their own.
    static OUICmdTarget* MakeForMode(AlbumViewMode* mode) { return new AlbumViewModeCT(mode); }

    int OnHint(Hint* hint) override;

    AlbumViewMode* GetMode() const { return m_mode; }

protected:
    AlbumViewMode* m_mode;
};
