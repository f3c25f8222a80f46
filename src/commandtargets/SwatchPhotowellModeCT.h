#pragma once
// SwatchPhotowellModeCT: the command target of the album view inside a PhotowellSwatch. It answers
// the photowell's commands, but only those that come through the swatch's own command group: it
// leaves the main frame's groups, so the main window's commands never reach a swatch and a
// swatch's commands never reach the main album view. It still gets every hint of the album.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

class PhotowellSwatch;

class SwatchPhotowellModeCT : public AlbumPhotowellModeCT {
    DECLARE_DYNAMIC(SwatchPhotowellModeCT)
public:
    SwatchPhotowellModeCT(PhotowellSwatch* swatch, PhotowellMode* mode);

    // The maker the swatches use, filled in at start-up.
    static OUICmdTarget* Make(PhotowellSwatch* swatch, PhotowellMode* mode);
};
