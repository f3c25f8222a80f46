#pragma once
// FacebookAlbumChoice: the album an upload to the photo service goes to. Without an album id
// the service puts the photos into the program's default album.
#include "platform/core/CString.h"

struct FacebookAlbumChoice {
    BOOL useAlbumId = FALSE;
    CString albumId;
};
