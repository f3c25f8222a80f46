/*
 * Binds a target to its mode's view, or to no window when the mode is null.
 */
#include "src/commandtargets/AlbumViewModeCT.h"

#include "src/views/AlbumViewMode.h"

IMPLEMENT_DYNAMIC(AlbumViewModeCT, BaseCT)

AlbumViewModeCT::AlbumViewModeCT(AlbumViewMode* mode)
    : BaseCT(mode != nullptr ? mode->GetView() : nullptr), m_mode(mode)
{
}

int AlbumViewModeCT::OnHint(Hint*)
{
    return 1;
}
