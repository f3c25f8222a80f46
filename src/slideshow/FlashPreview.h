#pragma once
// The hover preview of a Flash slideshow item: a folder of its own under the temporary folder
// with at most three of the members' pictures (at most 800 x 800) and their thumbnails, cycled
// over one slide a member, and the show's style set to play by itself.
#include "outside/2d/O2DLt.h"
#include "src/slideshow/FlashSlideShowFolder.h"

class FlashSlideShowItem;

constexpr int FlashPreviewPictureSide = 800;
constexpr int FlashPreviewMaxPictures = 3;

// Writes the preview folder (made now; its path goes to folder, empty when none could be made)
// and gives the movie that plays it; empty when no picture could be made or a copy failed.
Kernel::CPtr<ShockObject> BuildFlashPreview(const FlashSlideShowItem* item, CString& folder);
// One slide of source (its pixel size and display transform) as a JPEG picture and thumbnail
// in folder; 1 when both were written.
int MakeFlashSlide(const CString& source, CSize pixelSize, const O2DLtGeneral& transform, const CString& folder,
                   CString& picture, CString& thumbnail);
