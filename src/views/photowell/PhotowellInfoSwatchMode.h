#pragma once
// PhotowellInfoSwatchMode: the photowell of the information view, which shows the album's items
// by its tag search and, after an import, switches the view to its import area showing just the
// imported ones, as one step of the Back and Forward history.
#include "src/views/photowell/PhotowellMode.h"

class PhotowellInfoSwatchMode : public PhotowellMode {
public:
    PhotowellInfoSwatchMode();

    void OnAlbumItemsAdded(const CPtrArray& albumItems, Hint* hint) override;
};
