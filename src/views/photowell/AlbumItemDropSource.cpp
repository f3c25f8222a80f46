/*
 * Passes drag feedback straight to COleDropSource, which shows the standard cursors.
 */
#include "src/views/photowell/AlbumItemDropSource.h"

SCODE AlbumItemDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    return COleDropSource::GiveFeedback(dropEffect);
}
