#pragma once
// PhotowellInfoSwatchMode: the photowell of the information view, which shows the album's items
// by its tag search and, after an import, shows just the imported ones. Until the information
// view itself joins the program, the main album view shows this mode where that view is asked for.
#include "src/views/photowell/PhotowellMode.h"

class PhotowellInfoSwatchMode : public PhotowellMode {
public:
    PhotowellInfoSwatchMode();

    void OnAlbumItemsAdded(const CPtrArray& albumItems, Hint* hint) override;
};
